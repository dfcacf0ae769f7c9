// CBellsView::OnDraw: the ringing chamber painted through a Canvas, in this order: what lies
// behind the bells, each bell or ringer in its picture of the moment with its bars, symbol and
// score, the call text, the caption, and the striking strip.
//
// The window keeps nothing of an earlier paint in the area it repaints, so every part that lies
// in that area is drawn again, whether or not it changed.

#include <algorithm>
#include <cstdio>

#include "options/options.h"
#include "options/trace_colours.h"
#include "platform/bell_chars.h"
#include "ringing/bells_picture_cache.h"
#include "ringing/bells_view.h"
#include "ringing/line_colour.h"
#include "ringing/vesk3_doc.h"

namespace {

constexpr uint32_t kBlue = MakeColour(0, 0, 255);
constexpr uint32_t kFollowYellow = MakeColour(255, 255, 50);
constexpr uint32_t kLightGrey = MakeColour(230, 230, 230);

CanvasRect ToCanvas(const DeviceRect& rc) { return {rc.left, rc.top, rc.right, rc.bottom}; }

}  // namespace

// Paints the line or crescent picture from the top of the client area down to the line bottom,
// full client width; the circle layout has none. A cached copy is drawn at its own size, otherwise
// the loaded picture is stretched into that rectangle.
void CBellsView::DrawBackground(Canvas& dc) {
  if (m_layout.m_bCircle) return;
  const bool crescent = m_layout.m_nRingerLayout == kRingerCrescent;
  const bool loaded = crescent ? m_pictures.m_bHasBackground : m_pictures.m_bHasBackgroundL;
  if (!loaded) return;
  const BellPicture kind = crescent ? BellPicture::Background : BellPicture::BackgroundL;
  // The logical line bottom is negated before it becomes pixels, as the caption top and the strip
  // row are in the code below.
  const int height = m_layout.LogicalToPixels(-m_layout.m_nLineBottom);
  if (m_pictureCache.Find(BellPictureKey(kind)) != nullptr) {
    dc.CopyCachedBitmap(m_pictureCache, BellPictureKey(kind), 0, 0);
  } else {
    const CDib& dib = crescent ? m_pictures.m_dibBackground : m_pictures.m_dibBackgroundL;
    dc.StretchBitmap(dib.GetBitmap(), {0, 0, m_layout.m_nClientWidth, height});
  }
}

void CBellsView::OnDraw(Canvas& dc) {
  // Only bells the layout was set up for are drawn, so a stage larger than m_nSetUpBells paints no
  // bell without a rectangle.
  const int n = std::min(GetNumBells(), m_layout.m_nSetUpBells);
  const CanvasRect client{0, 0, m_layout.m_nClientWidth, m_layout.m_nClientHeight};
  // What lies behind: white, but for the picture of the line or crescent where there is one.
  const bool crescent = m_layout.m_nRingerLayout == kRingerCrescent;
  const bool background = !m_layout.m_bCircle &&
                          (crescent ? m_pictures.m_bHasBackground : m_pictures.m_bHasBackgroundL);
  const int backgroundBottom = background ? m_layout.LogicalToPixels(-m_layout.m_nLineBottom) : 0;
  // White goes only below the background picture, which covers the area above it itself; with no
  // picture backgroundBottom is 0 and the whole client turns white.
  dc.FillRect({0, backgroundBottom, client.right, client.bottom}, kColourWhite);
  if (background && dc.RectVisible({0, 0, client.right, backgroundBottom})) DrawBackground(dc);
  m_bRepaintBackground = false;

  // A bell is drawn only when its rectangle meets the area being repainted.
  for (int p = 0; p < n; ++p)
    if (dc.RectVisible(ToCanvas(m_layout.ToDevice(m_layout.m_rcBells[p])))) DrawBell(dc, p);

  dc.SetTextColour(kColourBlack);
  const CanvasRect call = ToCanvas(m_layout.ToDevice(m_layout.m_rcCallText));
  if (dc.RectVisible(call)) {
    const std::string text = CallText(m_nLastCall);
    const CanvasSize size = dc.GetTextExtent(text);
    // Centred on the call rectangle.
    if (!text.empty()) dc.TextOut((call.left + call.right - size.cx) / 2, call.top, text);
  }
  // Recorded whether or not the call area was visible in this paint.
  m_nDrawnCall = m_nLastCall;

  const std::string caption = CaptionText(m_nCaptionCode);
  const CanvasSize size = dc.GetTextExtent(caption);
  const int captionTop = m_layout.LogicalToPixels(-m_layout.m_nCaptionTop);
  // Given at least one pixel of height so the visibility test has an area even when the text
  // extent has no height.
  const CanvasRect captionRect{0, captionTop, client.right, captionTop + std::max(1, size.cy)};
  if (!caption.empty() && dc.RectVisible(captionRect))
    dc.TextOut(std::max(0, (client.right - size.cx) / 2), captionTop, caption);
  m_nDrawnCaption = m_nCaptionCode;

  // Drawn last, over anything painted before it.
  if (m_layout.m_bStrikingDisplay) DrawStrikingStrip(dc);
}

void CBellsView::DrawBell(Canvas& dc, int p) {
  CVesk3Doc* doc = Doc();
  const int n = GetNumBells();
  const int bell = PositionToBell(p);
  if (bell < 0 || bell >= kMaxBells) return;
  const bool person = doc != nullptr && doc->IsPersonBell(bell);
  const bool circle = m_layout.m_bCircle;
  const bool anticlockwise = m_layout.m_bAnticlockwise;
  const bool userMovement = doc == nullptr || doc->m_viewStatus.m_bUserBellMovementOn;
  const bool bellMovement = doc == nullptr || doc->m_viewStatus.m_bBellMovementOn;
  const bool moving = person ? userMovement : bellMovement;

  // Which way the bell faces.
  int side = circle ? (p == 0 || p > (n + 1) / 2 ? 1 : 0) : (bell & 1);
  if (anticlockwise) side = 1 - side;
  // A one-sided picture set uses side 0 for every bell.
  const int pictureSide = m_pictures.m_bTwoSided ? side : 0;

  // Its picture of the moment.
  const bool stroke = m_nBellStroke[p] != 0 || !moving;
  const bool ropes = m_pictures.m_bMovingRingers;
  const int frame = m_nSwingFrame[bell];
  // Off means a person's bell with user movement turned off, or a computer bell that is not one of
  // the view's own.
  const bool off = person ? !userMovement : !IsOwnBell(bell);
  BellPicture kind;
  int keySide = pictureSide, keyFrame = 0;
  // A bell whose movement is not shown never shows a swing frame, even on a repaint mid-swing.
  if (moving && frame >= 0 && frame < m_pictures.FramesOf(bell)) {
    kind = BellPicture::Frame;
    keyFrame = frame;
  } else if (off && m_pictures.m_bHasOffPictures) {
    kind = BellPicture::Off;
    // Off pictures take their side from the bell's parity, not from its position.
    keySide = m_pictures.m_bTwoSided && (bell & 1) ? 1 : 0;
  } else if (off || stroke) {
    kind = BellPicture::Down;
  } else {
    kind = BellPicture::Up;
  }
  const CanvasBitmap* picture = nullptr;
  // Moving ringers have a rope set per bell; a bell without one gets no picture. Up maps to the
  // back picture and down to the hand picture.
  if (ropes) {
    if (m_pictures.HasRope(bell)) {
      const RopePictures& rope = m_pictures.m_ropes[static_cast<std::size_t>(bell)];
      switch (kind) {
        case BellPicture::Frame: picture = &rope.frames[static_cast<std::size_t>(keyFrame)].GetBitmap(); break;
        case BellPicture::Off: picture = &rope.off.GetBitmap(); break;
        case BellPicture::Up: picture = &rope.back.GetBitmap(); break;
        default: picture = &rope.hand.GetBitmap(); break;
      }
    }
  } else if (!m_pictures.m_strLoadedSet.empty()) {
    switch (kind) {
      case BellPicture::Frame: picture = &m_pictures.m_dibFrames[keySide][static_cast<std::size_t>(keyFrame)].GetBitmap(); break;
      case BellPicture::Off: picture = &m_pictures.m_dibOff[keySide].GetBitmap(); break;
      case BellPicture::Up: picture = &m_pictures.m_dibUp[keySide].GetBitmap(); break;
      default: picture = &m_pictures.m_dibDown[keySide].GetBitmap(); break;
    }
  }

  // Where it goes: the rectangle less its line of text (below the picture in the circle, the
  // bar above it in the line and crescent).
  const LogicalRect& lrc = m_layout.m_rcBells[p];
  const CanvasRect rc = ToCanvas(m_layout.ToDevice(lrc));
  const int textPx = m_layout.LogicalToPixels(m_layout.m_nTextHeight);
  CanvasRect area = circle ? CanvasRect{rc.left, rc.top, rc.right, rc.bottom - textPx}
                           : CanvasRect{rc.left, rc.top + textPx, rc.right, rc.bottom};
  CanvasRect textLine = circle ? CanvasRect{rc.left, rc.bottom - textPx, rc.right, rc.bottom}
                               : CanvasRect{rc.left, rc.top, rc.right, rc.top + textPx};
  if (picture != nullptr && !picture->IsEmpty()) {
    int cx = area.Width(), cy = area.Height();
    // Scaled by (bell+24)/(n+23): with 8 bells the treble is drawn at 24/31 of the box and the
    // tenor at full size.
    if (circle && g_pOptions != nullptr && g_pOptions->GetScalePictures()) {
      cx = cx * (bell + 24) / (n + 23);
      cy = cy * (bell + 24) / (n + 23);
    }
    cx = PictureDrawWidth(*picture, cx, cy);
    const int x = area.left + (area.Width() - cx) / 2, y = area.top + (area.Height() - cy) / 2;
    const int key = BellPictureKey(kind, keySide, keyFrame);
    // The cache key holds no bell, so rope pictures, which differ per bell, are always stretched.
    if (m_bUseCache && !ropes && m_pictureCache.Find(key) != nullptr)
      dc.CopyCachedBitmap(m_pictureCache, key, x, y);
    else
      dc.StretchBitmap(*picture, {x, y, x + cx, y + cy});
  }

  // The bars and the text line.
  const bool follow = IsBellToFollow(p);
  const bool ringing = m_bRinging;
  // Striking colours show only on a person's bell, while ringing, with the striking display on.
  // They are not shown when m_bMBellDelay is set and user movement is off.
  const bool strikingColours = person && doc != nullptr && doc->m_viewStatus.m_bStrikingDisplayOn &&
                               ringing && !(m_bMBellDelay && !userMovement);
  const int pad5 = m_layout.LogicalToPixels(5);
  // With striking colours, the left half takes the error colour when the sign is 0 or -1, and the
  // right half when it is 0 or 1. A blow within the first band colours both halves, an early one
  // the left and a late one the right; the other half gets `otherwise`.
  auto fillHalves = [&](const CanvasRect& line, uint32_t plain, uint32_t otherwise) {
    const int mid = (line.left + line.right) / 2;
    if (strikingColours) {
      dc.FillRect({line.left, line.top, mid, line.bottom}, m_nStrikeSign[bell] <= 0 ? m_crStrike[bell] : otherwise);
      dc.FillRect({mid, line.top, line.right, line.bottom}, m_nStrikeSign[bell] >= 0 ? m_crStrike[bell] : otherwise);
    } else {
      dc.FillRect(line, plain);
    }
  };
  if (!circle) {
    uint32_t bottomColour;
    // In the crescent the treble takes the trace colour; bells from m_nBellsNeeded upward are blue
    // when fewer bells are needed than rung.
    if (m_layout.m_nRingerLayout == kRingerCrescent) {
      const int needed = doc != nullptr ? doc->m_nBellsNeeded : n;
      if (bell == 0)
        bottomColour = TraceColourAt(g_pOptions != nullptr ? g_pOptions->GetTrebleColour() : 0);
      else if (bell >= needed && needed < n)
        bottomColour = kBlue;
      else
        bottomColour = kColourBlack;
    } else {
      const int lead = doc != nullptr ? doc->GetLeadManualBell() : 0;
      const int traced = g_pOptions != nullptr ? g_pOptions->GetTraceBellCount() : 1;
      // In the line the lead manual bell is blue, and so is the bell after it when more than one
      // bell is traced.
      bottomColour = bell == lead || (traced > 1 && bell == lead + 1) ? kBlue : kColourBlack;
    }
    const int gapPx = std::max(1, m_layout.LogicalToPixels(m_layout.m_nGap));
    // The gap strip at the bell's foot turns yellow for the bell to follow.
    dc.FillRect({rc.left, rc.bottom - gapPx, rc.right, rc.bottom}, follow ? kFollowYellow : bottomColour);
    fillHalves(textLine, bottomColour, kColourBlack);
    if (follow) {
      const int two = m_layout.LogicalToPixels(2);
      // The yellow follow bar starts past the symbol's width plus 9 logical units and is inset by
      // 2 on the other sides.
      const int start = dc.GetTextExtent(std::string(1, g_BellChars[bell])).cx + m_layout.LogicalToPixels(9);
      dc.FillRect({textLine.left + start, textLine.top + two, textLine.right - two, textLine.bottom - two},
                  kFollowYellow);
    }
  } else if (strikingColours || m_bShowScores) {
    fillHalves(textLine, kLightGrey, kLightGrey);
  }

  // The bell's symbol and, after ringing, its score.
  const std::string symbol(1, g_BellChars[bell]);
  // White text stands on the coloured bar of the line and crescent; the circle's text is black.
  dc.SetTextColour(circle ? kColourBlack : kColourWhite);
  const bool rightSide = circle && side == 1;
  // Bells facing side 1 in the circle mirror the text line: symbol at the right, score at the
  // left.
  if (rightSide)
    dc.TextOut(textLine.right - pad5 - dc.GetTextExtent(symbol).cx, textLine.top, symbol);
  else
    dc.TextOut(textLine.left + pad5, textLine.top, symbol);
  if (m_bShowScores && doc != nullptr) {
    const float score = doc->m_strikingStats.GetScore(bell);
    // A negative score is not drawn.
    if (score >= 0) {
      char text[32];
      std::snprintf(text, sizeof text, "%3.1f", static_cast<double>(score));
      if (rightSide)
        dc.TextOut(textLine.left + pad5, textLine.top, text);
      else
        dc.TextOut(textLine.right - pad5 - dc.GetTextExtent(text).cx, textLine.top, text);
    }
  }
}

// The strip's dashes sit at (i+2)*spacing with spacing = width/(n+3), the same grid OnBellStruck
// uses for marks. A blow exactly on place i therefore centres its character over dash i: width 330
// and 8 bells give spacing 30 and dashes at 60 to 270.
void CBellsView::DrawStrikingStrip(Canvas& dc) {
  const int n = std::min(GetNumBells(), kMaxBells);
  const CanvasRect marker = ToCanvas(m_layout.ToDevice(m_layout.m_rcMarkerLine));
  const CanvasRect strip = ToCanvas(m_layout.ToDevice(m_layout.m_rcStrikingStrip));
  const uint32_t old = dc.SetTextColour(kColourBlack);
  const int width = m_layout.m_rcStrikingStrip.Width();
  if (n > 0 && dc.RectVisible(marker)) {
    // Each dash is centred on its x by half its own width.
    const int dash = dc.GetTextExtent("-").cx;
    for (int i = 0; i < n; ++i) {
      const int x = m_layout.LogicalToPixels((i + 2) * (width / (n + 3)));
      dc.TextOut(x - dash / 2, marker.top, "-");
    }
  }
  if (dc.RectVisible(strip) || dc.RectVisible(marker)) {
    // Every mark and the row marker share the one row at m_nMarkY.
    const int y = m_layout.LogicalToPixels(-m_nMarkY);
    if (!m_strRowMarker.empty()) dc.TextOut(m_layout.LogicalToPixels(m_nRowMarkerX), y, m_strRowMarker);
    CLineColour colours(Doc());
    for (int bell = 0; bell < n; ++bell) {
      const StripMark& mark = m_stripMarks[bell];
      // Only bells with a pending mark are drawn, each in its line colour.
      if (!mark.pending) continue;
      colours.SetTextColour(dc, g_BellChars[bell]);
      dc.TextOut(m_layout.LogicalToPixels(mark.x), y, std::string(1, g_BellChars[bell]));
    }
  }
  // Restores the caller's text colour saved at the start.
  dc.SetTextColour(old);
}
