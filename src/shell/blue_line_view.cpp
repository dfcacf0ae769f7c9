/*
 * Draws the document's rows in a scrolling text view and, while ringing, adds each struck bell and
 * its trace segment without redrawing the whole bottom row. Document hints arrive through
 * OnUpdate. OnPlaceStruck and OnNewRow record a marker in m_nLastStruckPlace and invalidate a
 * small rectangle kept in m_rcStruck. The next Paint draws only that part and then resets the
 * marker to -2. Paint holds m_pCanvas for its duration so that the base view's DrawLine and
 * DrawLineText callbacks can reach the canvas. LayoutForBells sizes the pane through the frame or
 * places the floating window, depending on m_bFloating.
 */
#include "shell/blue_line_view.h"

#include <algorithm>

#include "platform/bell_chars.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "ringing/bells_view.h"
#include "ringing/doc_links.h"
#include "ringing/hints.h"
#include "ringing/line_colour.h"
#include "ringing/vesk3_doc.h"

const LineFont g_fontSmall{"", 9, false};
const LineFont g_fontMedium{"", 11, false};
const LineFont g_fontLargeBold{"", 17, true};

// Each view sets this in its first OnInitialUpdate, and only the destructor of the view it points
// to clears it.
CBlueLineView* g_pBlueLineView = nullptr;

namespace {

constexpr uint32_t kRewoundGrey = 0xC8C8C8;  // rows after the chosen rewind row
constexpr int kSmallRowHeight = 15, kSmallColumnWidth = 10;
constexpr int kLargeRowHeight = 30, kLargeColumnWidth = 20;
constexpr int kTailColumns = 4;  // separator and method short name after the bells
constexpr const char* kSettings = "Settings";
constexpr const char* kFloatHeightKey = "FloatBLHeight";

// The striking strip of the bells view ends where the floating window begins.
void NarrowStrikingStrip(int pixels) {
  // LayoutForBells passes 0 when it hides the floating window and the window's width when it shows
  // it; with no bells view nothing happens.
  if (g_pBellsView != nullptr) g_pBellsView->SetStripNarrowing(pixels);
}

// The base view writes its lines through this: straight onto the canvas, in the font the
// window selected for the view.
class CanvasLineDC : public ITextScrollDC {
 public:
  explicit CanvasLineDC(Canvas& canvas) : m_canvas(canvas) {}
  void TextOut(int x, int y, const std::string& text) override { m_canvas.TextOut(x, y, text); }
  // Hands back the requested font without selecting anything on the canvas.
  const LineFont* SelectFont(const LineFont* font) override { return font; }
  void SetTransparentBackground() override {}
  Canvas* GetCanvas() override { return &m_canvas; }

 private:
  Canvas& m_canvas;
};

// Truncating halving: Half(15) is 7.
int Half(int v) { return v / 2; }

}  // namespace

CBlueLineView::CBlueLineView(ITextScrollWindow& scroll, IBlueLineWindow& window,
                             IBlueLineFrame* frame, bool floating)
    : CTextScrollView(scroll), m_wnd(window), m_pFrame(frame), m_bFloating(floating) {}

CBlueLineView::~CBlueLineView() {
  // Only a pointer to this view is cleared, so destroying the other view leaves the global alone.
  if (g_pBlueLineView == this) g_pBlueLineView = nullptr;
}

CVesk3Doc* CBlueLineView::Doc() const { return static_cast<CVesk3Doc*>(GetDocument()); }

int CBlueLineView::Bells() const {
  const CVesk3Doc* doc = Doc();
  // Clamped to 0..kMaxBells, so loops over places stay in range; 0 when there is no document.
  return doc ? std::clamp(doc->m_nBells, 0, kMaxBells) : 0;
}

const std::string* CBlueLineView::RowLine(int row) const {
  const CVesk3Doc* doc = Doc();
  // The row must be below both the document's row count and the stored lines, so a count larger
  // than m_rows gives nullptr and no read.
  if (!doc || row < 0 || row >= doc->m_nRows || static_cast<std::size_t>(row) >= doc->m_rows.size())
    return nullptr;
  return &doc->m_rows[static_cast<std::size_t>(row)];
}

std::vector<std::string> CBlueLineView::ShownLines() const {
  std::vector<std::string> lines;
  // Lines that RowLine rejects are skipped, so the result can be shorter than m_nShownRows.
  for (int i = 0; i < m_nShownRows; ++i)
    if (const std::string* line = RowLine(i)) lines.push_back(*line);
  return lines;
}

// --- drawing

void CBlueLineView::DrawBellChar(Canvas& dc, int x, int y, char ch) {
  const int n = Bells();
  // Only bell columns get bell colours. x = 0 is the call-mark column and x beyond n columns is
  // the tail; both are drawn black. With 8 bells and 10-pixel columns, x from 10 to 80 is
  // coloured.
  if (x > 0 && x <= n * m_nColumnWidth) {
    CLineColour(Doc()).SetTextColour(dc, ch);
  } else {
    dc.SetTextColour(kColourBlack);
  }
  dc.TextOut(x, y, std::string(1, ch));
}

void CBlueLineView::DrawLineText(ITextScrollDC&, int y, const std::string& text) {
  if (!m_pCanvas) return;
  // Character i goes to x = i times the column width on the canvas that Paint stored; the DC
  // passed in is not used.
  for (std::size_t i = 0; i < text.size(); ++i)
    DrawBellChar(*m_pCanvas, static_cast<int>(i) * m_nColumnWidth, y, text[i]);
}

void CBlueLineView::DrawTraceSegment(Canvas& dc, int row, int place, int y) {
  // Row 0 has no row above it, and places outside 0..n-1 hold no bell.
  if (row <= 0 || place < 0 || place >= Bells()) return;
  const std::string* line = RowLine(row);
  const std::string* above = RowLine(row - 1);
  if (!line || !above || static_cast<std::size_t>(place) + 1 >= line->size()) return;
  // Place p is character p + 1 of the line, because character 0 is the call-mark column.
  const char c = (*line)[static_cast<std::size_t>(place) + 1];
  CLineColour colours(Doc());
  const int trace = colours.TraceBellIndex(c);
  if (trace < 0) return;
  const std::size_t found = above->find(c);
  // A bell absent from the row above gives j = -1, so the segment starts left of the first column.
  const int j = found == std::string::npos ? -1 : static_cast<int>(found);
  const int w = m_nColumnWidth, h = m_nRowHeight;
  // The segment's upper end lies half a row above y, so nothing is drawn when that row is above
  // the top margin.
  if (y - h < GetTopMargin(0)) return;
  // The treble takes the options' treble colour; other traced bells take their colour by trace
  // index.
  const uint32_t colour = c == g_BellChars[0]
                              ? TraceColourAt(Doc()->m_options.GetTrebleColour())
                              : colours.TraceColour(trace);
  dc.SetPen(colour, h == kLargeRowHeight ? 2 : 1);
  // Runs from the middle of the bell's cell in the row above to the middle of its cell in this
  // row. For example, with w 10, h 15, y 100 and a move from index 3 to place 4, the line goes
  // from (33, 92) to (53, 107).
  dc.Line(j * w + Half(w) - 2, y - h + Half(h), (place + 1) * w + Half(w) - 2, y + Half(h));
}

void CBlueLineView::DrawLine(ITextScrollDC& dc, int y, int row) {
  if (!m_pCanvas) return;
  Canvas& canvas = *m_pCanvas;
  const int n = Bells();
  const int h = m_nRowHeight;
  const std::string* line = RowLine(row);
  if (!line) return;
  // The grey background goes down first, under the text and trace. A mark of -1 greys nothing.
  if (m_nRewindMark >= 0 && row > m_nRewindMark)
    canvas.FillRect({0, y, static_cast<int>(line->size()) * m_nColumnWidth, y + h}, kRewoundGrey);
  CTextScrollView::DrawLine(dc, y, row);
  for (int p = 0; p < n; ++p) DrawTraceSegment(canvas, row, p, y);
  // The segments leading into the next row start in this line's band. During unpaused ringing the
  // newest row is drawn only up to the last struck place: a value of 2 draws places 0 to 2, and -1
  // (the call mark) draws none.
  if (y < BottomLine() && row + 1 < m_nShownRows) {
    int k = n - 1;
    if (row + 1 >= m_nShownRows - 1 && m_bRinging && !m_bPaused) {
      if (m_nLastStruckPlace >= -1 && m_nLastStruckPlace <= n - 1) {
        k = m_nLastStruckPlace;
      } else if (m_nPrevStruckPlace >= -1 && m_nPrevStruckPlace <= n - 1) {
        k = m_nPrevStruckPlace;
      }
    }
    for (int p = 0; p <= k; ++p) DrawTraceSegment(canvas, row + 1, p, y + h);
  }
}

void CBlueLineView::Paint(Canvas& dc, const CanvasRect& clip, bool contentsKept) {
  // The pane paints only while the Blue Line switch is on, and the floating window only while it
  // is off.
  if (!IsShownInstance()) return;
  const CVesk3Doc* doc = Doc();
  if (!doc || doc->m_nRows <= 0 || m_nShownRows <= 0) return;
  // Held only for this call, so that DrawLine and DrawLineText, called back from the base, draw
  // onto it.
  m_pCanvas = &dc;
  CanvasLineDC lineDC(dc);
  const int w = m_nColumnWidth;
  const int B = BottomLine();
  const int n = Bells();
  // The clip is drawn whole unless it is exactly the struck rectangle on kept contents; in that
  // case only the bell is added below.
  if (!contentsKept || !(clip == m_rcStruck)) {
    CTextScrollView::OnDraw(lineDC, clip.top, clip.bottom);
    // If the repaint overlaps the bottom row's part struck so far during unpaused ringing,
    // m_bRedrawDue makes the code below draw that part again.
    const CanvasRect struckStrip{0, B, (m_nPrevStruckPlace + 2) * w, m_window.GetClientHeight()};
    if (m_bRinging && !m_bPaused && !m_bRedrawDue && clip.Intersects(struckStrip))
      m_bRedrawDue = true;
  }
  // Cleared after use, so a later paint of the same area is not taken for a struck-bell paint.
  m_rcStruck = {};
  // The empty fallback lets the size checks below fail harmlessly when the bottom row is missing.
  static const std::string kNoLine;
  const std::string* bottomLine = RowLine(m_nShownRows - 1);
  const std::string& bottom = bottomLine ? *bottomLine : kNoLine;
  const int row = m_nShownRows - 1;
  // A value above n is OnNewRow's tail marker: up to four tail characters from index n + 1 are
  // drawn.
  if (m_nLastStruckPlace > n) {
    if (!m_bRedrawDue)
      for (int k = 0; k < kTailColumns; ++k) {
        const std::size_t at = static_cast<std::size_t>(m_nLastStruckPlace + k);
        if (at >= bottom.size()) break;
        DrawBellChar(dc, (m_nLastStruckPlace + k) * w, B, bottom[at]);
      }
    m_nPrevStruckPlace = m_nLastStruckPlace + 1;
    m_nLastStruckPlace = -2;
  } else if (m_nLastStruckPlace >= -1) {
    if (!m_bRedrawDue) {
      const std::size_t at = static_cast<std::size_t>(m_nLastStruckPlace + 1);
      if (at < bottom.size()) DrawBellChar(dc, (m_nLastStruckPlace + 1) * w, B, bottom[at]);
      if (m_nLastStruckPlace >= 0) DrawTraceSegment(dc, row, m_nLastStruckPlace, B);
    }
    m_nPrevStruckPlace = m_nLastStruckPlace;
    // Dropping the marker to -2 keeps a later paint from drawing the same bell again.
    m_nLastStruckPlace = -2;
  }
  // A due redraw draws characters 0..prev + 1 and segments for places 0..prev. For example, prev 3
  // draws 5 characters and 4 segments, and prev -2 draws nothing.
  if (m_bRedrawDue) {
    const std::size_t count =
        std::min(bottom.size(), static_cast<std::size_t>(std::max(m_nPrevStruckPlace + 2, 0)));
    DrawLineText(lineDC, B, bottom.substr(0, count));
    for (int p = 0; p <= std::min(m_nPrevStruckPlace, n - 1); ++p) DrawTraceSegment(dc, row, p, B);
    m_bRedrawDue = false;
  }
  m_pCanvas = nullptr;
}

// --- ringing, bell by bell

void CBlueLineView::InvalidateAll() { m_wnd.InvalidateRect({0, 0, 1 << 20, 1 << 20}, true); }

void CBlueLineView::OnPlaceStruck(int place) {
  CVesk3Doc* doc = Doc();
  // A strike that has not been painted yet still becomes the previous place; after a paint, Paint
  // has already set it.
  if (m_nLastStruckPlace >= -1) m_nPrevStruckPlace = m_nLastStruckPlace;
  m_nLastStruckPlace = place;
  const int w = m_nColumnWidth, h = m_nRowHeight;
  const int B = BottomLine();
  // While the person bells and the bells needed are unchanged, only the struck area is
  // invalidated. Otherwise the whole view is, and the new values are remembered.
  if (m_nLowestPersonBell == doc->m_nLowestPersonBell && m_nBellsNeeded == doc->m_nBellsNeeded) {
    const std::string* line = RowLine(m_nShownRows - 1);
    const char c = line && static_cast<std::size_t>(place) + 1 < line->size()
                       ? (*line)[static_cast<std::size_t>(place) + 1]
                       : '\0';
    const bool traced = c != '\0' && CLineColour(doc).TraceBellIndex(c) >= 0;
    // An untraced bell, or a first row with nothing above, needs only its cell. A traced bell
    // needs the box from its column in the row above. For example, w 10, h 15, B 200, place 4 and
    // j 2 give (23, 192) to (60, 215).
    if (m_nShownRows == 1 || !traced) {
      m_rcStruck = {(place + 1) * w, B, (place + 2) * w, B + h};
    } else {
      const std::string* above = RowLine(m_nShownRows - 2);
      const std::size_t found = above ? above->find(c) : std::string::npos;
      const int j = found == std::string::npos ? -1 : static_cast<int>(found);
      const int jx = j * w + Half(w) - 2;
      m_rcStruck = {std::min(jx, (place + 1) * w), B - h + Half(h), std::max((place + 2) * w, jx),
                    B + h};
    }
    // No erase, so what is on screen stays and Paint adds only the bell.
    m_wnd.InvalidateRect(m_rcStruck, false);
  } else {
    InvalidateAll();
    m_nLowestPersonBell = doc->m_nLowestPersonBell;
    m_nBellsNeeded = doc->m_nBellsNeeded;
  }
  // After the row's last bell the window is painted at once.
  if (place == Bells() - 1) m_wnd.UpdateWindow();
}

void CBlueLineView::OnNewRow() {
  const int n = Bells();
  const int w = m_nColumnWidth;
  // The tail marker lets a paint made before the scroll draw the finished row's tail columns.
  m_nLastStruckPlace = n + 1;
  const std::string* line = RowLine(m_nShownRows - 1);
  const std::string tail =
      line && line->size() > static_cast<std::size_t>(n) + 1 ? line->substr(static_cast<std::size_t>(n) + 1)
                                                             : std::string();
  // A tail that is empty or four spaces needs no paint. Otherwise the four columns after the bells
  // are erased and painted before the view moves on.
  if (tail != "    " && !tail.empty()) {
    const int B = BottomLine();
    m_rcStruck = {(n + 1) * w, B, (n + 5) * w, B + m_nRowHeight};
    m_wnd.InvalidateRect(m_rcStruck, true);
    m_wnd.UpdateWindow();
  }
  ++m_nShownRows;
  OnVScroll(SB_LINEDOWN, 0);
  // The markers are reset for the new row: -1 for the call-mark position, -2 for the previous
  // place.
  m_nLastStruckPlace = -1;
  m_nPrevStruckPlace = -2;
  m_wnd.UpdateWindow();
}

// --- scrolling, keys, wheel and the rewind row

void CBlueLineView::OnVScroll(int code, int pos) {
  // Scroll end carries no movement.
  if (code == SB_ENDSCROLL) return;
  CTextScrollView::OnVScroll(code, pos);
  const int h = m_nRowHeight;
  const int width = m_wnd.GetClientWidth();
  // Only the band a one-line scroll uncovers is invalidated: the top line after moving up, and the
  // band above the bottom line after moving down. During unpaused ringing that band is left,
  // because bell-by-bell drawing covers it.
  const int moved = GetLastScrollCode();
  if (moved == SB_LINEUP) {
    const int top = GetTopMargin(0) + Half(h);
    m_wnd.InvalidateRect({0, top, width, top + h}, true);
  } else if (moved == SB_LINEDOWN && !(m_bRinging && !m_bPaused)) {
    const int B = BottomLine();
    m_wnd.InvalidateRect({0, B - h + Half(h), width, B}, true);
  }
}

bool CBlueLineView::OnKeyDown(ScrollKey key) {
  const CVesk3Doc* doc = Doc();
  // During unpaused ringing the key is left unhandled.
  if (doc && doc->m_actions.m_bRinging && !doc->m_actions.m_bPause) return false;
  switch (key) {
    case ScrollKey::Up: OnVScroll(SB_LINEUP, 0); return true;
    case ScrollKey::Down: OnVScroll(SB_LINEDOWN, 0); return true;
    default: return false;
  }
}

bool CBlueLineView::OnMouseWheel(int delta) {
  const CVesk3Doc* doc = Doc();
  // During unpaused ringing the wheel moves focus to the bells view instead of scrolling; either
  // way the event counts as handled.
  if (doc && doc->m_actions.m_bRinging && !doc->m_actions.m_bPause) {
    GetDocFrame().FocusBellsView();
  } else {
    OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  }
  return true;
}

void CBlueLineView::OnLButtonDblClk(int x, int y) {
  CVesk3Doc* doc = Doc();
  if (m_bRinging || !doc) return;
  const int line = LineFromPoint(x, y);
  int row = -1;
  if (line != 0) row = (line & 1) == doc->m_nRowParity ? line : line - 1;
  if (row < -1) return;
  if (row >= kMaxRewindRow) {
    ShowPrompt("Vesk cannot rewind beyond 60,000 rows!", PromptIcon::Error, PromptButtons::Ok,
               kDefaultCaption);
    return;
  }
  // Stored in the document for the next Start, and in the view so that later rows draw grey.
  doc->m_nRewindRow = row;
  m_nRewindMark = row;
  InvalidateAll();
}

// --- size and layout

void CBlueLineView::LayoutForBells(int nBells) {
  const CanvasSize frame = m_wnd.GetNonClientSize();
  // The width holds the bells, five more columns (the call mark and four tail) and the frame. For
  // example, 8 bells at 10 pixels with a 20-pixel frame give 150.
  const int width = (nBells + 5) * m_nColumnWidth + frame.cx;
  if (!m_bFloating) {
    // The pane asks for the width plus 5 while the switch is on, and for 0, which hides it, while
    // off.
    if (m_pFrame) m_pFrame->SetBlueLineWidth(m_bBlueLineOn ? width + 5 : 0);
    return;
  }
  // While the pane is the one shown, the floating window hides and the striking strip is not
  // narrowed.
  if (m_bBlueLineOn) {
    m_wnd.ShowWindow(false);
    NarrowStrikingStrip(0);
    return;
  }
  CanvasRect rc = m_wnd.GetWindowRect();
  // A window with no client area yet takes its height from the profile below; otherwise it keeps
  // its present top.
  const bool neverSized = m_wnd.GetClientWidth() <= 0 || m_window.GetClientHeight() <= 0;
  if (rc.right <= 0 && rc.bottom <= 0) {
    // Not placed yet: in the bells view's bottom right corner.
    const CanvasSize parent = m_wnd.GetParentClientSize();
    rc.right = parent.cx;
    rc.bottom = parent.cy;
  }
  // The right edge is fixed, so a change in bell count grows or shrinks the window to the left.
  rc.left = rc.right - width;
  if (neverSized) {
    const int height = GetProfile().GetProfileInt(kSettings, kFloatHeightKey, 10 * m_nRowHeight);
    // The saved height defaults to ten rows and is never less than one row plus the frame.
    rc.top = rc.bottom - std::max(height, m_nRowHeight + frame.cy);
  }
  // The bottom stays put even when the view is not yet as tall as the window: the window
  // keeps its distance from the view's bottom right corner as the view grows.
  m_wnd.MoveWindow(rc);
  m_wnd.ShowWindow(true);
  NarrowStrikingStrip(rc.Width());
}

void CBlueLineView::OnSize() {
  // Only the floating window reacts, and only after its first set-up.
  if (!m_bFloating || m_bFirstUpdate) return;
  const CanvasRect client{0, 0, m_wnd.GetClientWidth(), m_window.GetClientHeight()};
  // A width change makes the other views lay out again. A height change saves the outer height,
  // which LayoutForBells reads when it sizes the window.
  if (client.Width() != m_rcLastSize.Width() && Doc())
    Doc()->UpdateAllViews(this, HINT_LAYOUT_CHANGED);
  if (client.Height() != m_rcLastSize.Height())
    GetProfile().WriteProfileInt(kSettings, kFloatHeightKey,
                                 client.Height() + m_wnd.GetNonClientSize().cy);
  m_rcLastSize = client;
}

// --- set-up and hints

void CBlueLineView::ChooseFont(bool large) {
  // Font, row height and column width change together; HINT_OPTIONS_CHANGED uses the row height to
  // tell which font is in use.
  m_pScreenFont = large ? &g_fontLargeBold : &g_fontSmall;
  m_nRowHeight = large ? kLargeRowHeight : kSmallRowHeight;
  m_nColumnWidth = large ? kLargeColumnWidth : kSmallColumnWidth;
  SetLineFont(m_pScreenFont, m_nRowHeight);
}

void CBlueLineView::OnInitialUpdate() {
  CVesk3Doc* doc = Doc();
  if (!doc) return;
  CTextScrollView::OnInitialUpdate();
  m_nShownRows = doc->m_nRows;
  m_nRewindMark = -1;
  // The line source, font, switch copy and global pointer are set once per view; later calls only
  // reset the rows, the mark and the layout.
  if (m_bFirstUpdate) {
    SetLineSource(&doc->m_rows, &m_nShownRows);
    ChooseFont(doc->m_options.GetLargeBlueLineFont());
    m_bBlueLineOn = doc->m_viewStatus.m_bBlueLineOn;
    g_pBlueLineView = this;
    m_bFirstUpdate = false;
  }
  SetDrawAll(true);
  LayoutForBells(doc->m_nBells);
}

void CBlueLineView::OnUpdate(CView*, long lHint, uintptr_t pHint) {
  CVesk3Doc* doc = Doc();
  if (!doc) return;
  // The document's first update after File New or Open sets the view up anew.
  if (lHint == 0) {
    // Hint 0 repeats the set-up only once the first one has happened.
    if (!m_bFirstUpdate) OnInitialUpdate();
    return;
  }
  if (m_bFirstUpdate) return;
  // A hint that maps to a place is a struck bell.
  if (PlaceOfHint(lHint) >= 0) {
    OnPlaceStruck(PlaceOfHint(lHint));
    return;
  }
  switch (lHint) {
    case HINT_NEW_ROW: OnNewRow(); break;
    case HINT_RINGING_STARTED:
      m_wnd.EnableScrollBar(false);
      m_nLastStruckPlace = m_nPrevStruckPlace = -2;
      m_bRedrawDue = false;
      SetDrawAll(false);
      // Taking these now lets the first strike invalidate only its own cell instead of the whole
      // view.
      m_nLowestPersonBell = doc->m_nLowestPersonBell;
      m_nBellsNeeded = doc->m_nBellsNeeded;
      m_nShownRows = doc->m_nRows;
      m_nRewindMark = -1;
      InvalidateAll();
      SetCurrentLine(m_nShownRows, true);
      m_bRinging = true;
      m_bPaused = false;
      break;
    case HINT_RINGING_STOPPED:
      SetDrawAll(true);
      m_wnd.EnableScrollBar(true);
      m_bRinging = false;
      m_bPaused = false;
      break;
    case HINT_PAUSED:
      SetDrawAll(true);
      m_wnd.EnableScrollBar(true);
      m_bPaused = true;
      break;
    case HINT_RESUMED:
      m_wnd.EnableScrollBar(false);
      SetCurrentLine(m_nShownRows - 1, true);
      SetDrawAll(false);
      // On resume, the bottom row is drawn again up to the last struck place at the next paint.
      m_bRedrawDue = true;
      m_bPaused = false;
      break;
    case HINT_OPTIONS_CHANGED: {
      // The current line is set again in draw-all mode and the old mode is restored. If
      // bell-by-bell drawing was on, the bottom row is marked for redraw.
      const bool wasDrawAll = SetDrawAll(true);
      SetCurrentLine(GetCurrentLine(), true);
      SetDrawAll(wasDrawAll);
      if (!wasDrawAll) m_bRedrawDue = true;
      const bool large = doc->m_options.GetLargeBlueLineFont();
      // The font changes only when the option differs from the font in use, judged by the row
      // height.
      if (large != (m_nRowHeight == kLargeRowHeight)) {
        ChooseFont(large);
        InvalidateAll();
      }
      LayoutForBells(doc->m_nBells);
      break;
    }
    case HINT_BELLS_CHANGED:
      m_nRewindMark = -1;
      m_nShownRows = doc->m_nRows;
      LayoutForBells(doc->m_nBells);
      break;
    case HINT_LAYOUT_CHANGED:
      // Acts only when the switch actually changed; switching off also clears the rewind mark.
      if (doc->m_viewStatus.m_bBlueLineOn != m_bBlueLineOn) {
        InvalidateAll();
        m_bBlueLineOn = doc->m_viewStatus.m_bBlueLineOn;
        if (!m_bBlueLineOn) m_nRewindMark = -1;
        LayoutForBells(doc->m_nBells);
      }
      break;
    case HINT_START_ROW_CHANGED:
      m_nRewindMark = -1;
      InvalidateAll();
      break;
    case HINT_COMPOSITION_EDITED:
      // An edited composition resets the view only if it is the changer's current one; a chosen
      // one always does.
      if (static_cast<int>(pHint) != doc->m_changer.m_nCompID) break;
      [[fallthrough]];
    case HINT_COMPOSITION_CHOSEN:
      OnInitialUpdate();
      m_strSaveTitle.clear();
      break;
    case HINT_SELECTION_CHANGED:
    case HINT_METHOD_EDITED:
      InvalidateAll();
      m_nShownRows = doc->m_nRows;
      m_nRewindMark = -1;
      LayoutForBells(doc->m_nBells);
      // The current line is the last row or the last line of the first page, whichever is lower.
      SetCurrentLine(std::min(GetLinesPerPage() - 1, m_nShownRows - 1), true);
      m_strSaveTitle.clear();
      break;
    case HINT_PERSON_BELLS_CHANGED: InvalidateAll(); break;
    default: break;
  }
}
