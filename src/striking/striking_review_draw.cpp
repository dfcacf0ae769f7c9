/*
 * Paints the striking review one text line at a time. In summary mode the first kHistogramLines
 * lines belong to the histogram band, and the header and rows follow below it. The layout is
 * Bells() + 5 equal columns after the margin: place p is centred at (p + 1) columns, and the error
 * bar sits further right. DrawRow writes each blow's bell at its measured place and joins it to
 * the same bell in the rows above and below through DrawBellPath. It also draws the selected
 * bell's error bar. g_BellLineIndex and g_BellLineColour hold each bell's trace setting and
 * colour.
 */
#include "striking/striking_review_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "options/trace_colours.h"
#include "platform/bell_chars.h"

// -1 throughout means no bell is traced at start, so summary mode draws no paths until indices are
// set.
int32_t g_BellLineIndex[24] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                               -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
uint32_t g_BellLineColour[24] = {};

namespace {

// Far enough off screen for any window, near enough that no toolkit's coordinates wrap: a
// place read from a damaged file must not become a wild pixel position.
constexpr double kMaxCoordinate = 30000.0;

// The nearest pixel: a place of 0.8 is 0.8 whatever the float's last bit says.
int ClampToPixels(double x) {
  // Clamping before lround keeps the rounded value inside int even for huge or infinite places.
  return static_cast<int>(std::lround(std::clamp(x, -kMaxCoordinate, kMaxCoordinate)));
}

// The error each histogram bin stands for, early on the left: its colour is that error's.
constexpr int kBinErrors[STRIKE_HIST_BINS] = {-90, -50, -20, -8, 0, 8, 20, 50, 90};

// The bands of the colour key, widest first so the narrower ones lie on top: each as its
// half width in hundredths of a column (150: one and a half columns) and an error in it.
constexpr struct {
  int halfWidth;
  int error;
} kKeyBands[] = {{150, 90}, {89, 50}, {49, 20}, {19, 8}, {7, 0}};

// The last blow of bell `bellChar` in [from, to], or -1.
int LastBlowOf(const CStrikingStats& stats, char bellChar, int from, int to) {
  // Both ends are inclusive; from > to finds nothing and gives -1.
  for (int i = to; i >= from; --i)
    if (stats.m_Blows[static_cast<std::size_t>(i)].bell == bellChar) return i;
  return -1;
}

int FirstBlowOf(const CStrikingStats& stats, char bellChar, int from, int to) {
  for (int i = from; i <= to; ++i)
    if (stats.m_Blows[static_cast<std::size_t>(i)].bell == bellChar) return i;
  return -1;
}

}  // namespace

// Integer division truncates toward zero. Example: absSum 250, sum -90, count 10 gives "Error 25%,
// 9% Early". With no count the sums are divided by 1000000 instead. "Early" and "Late " are both
// five characters.
std::string ErrorFigures(int64_t absSum, int64_t sum, int64_t count) {
  const int64_t divisor = count < 1 ? 1000000 : count;
  const long long meanAbs = absSum / divisor;
  const long long mean = sum / divisor;
  char text[96];
  std::snprintf(text, sizeof text, "Error %lld%%, %lld%% %s", meanAbs, std::llabs(mean),
                mean < 1 ? "Early" : "Late ");
  return text;
}

CStrikingReviewDrawing::CStrikingReviewDrawing(const StrikingReviewPaint& paint, Canvas& dc,
                                               IStrikingReviewFonts& fonts)
    : m_p(paint), m_stats(*paint.pStats), m_dc(dc), m_fonts(fonts) {}

// Clamping to at least 1 keeps Column's divisor positive even for a record with no bells.
int CStrikingReviewDrawing::Bells() const { return std::clamp(m_stats.m_nBells, 1, kMaxBells); }

int CStrikingReviewDrawing::Column() const {
  // Example: 880 pixels after the margin and 6 bells give 880 / 11 = 80 per column. A very narrow
  // window still gets 1.
  return std::max(1, (m_p.nClientWidth - Margin()) / (Bells() + 5));
}

int CStrikingReviewDrawing::ErrorBarCentre() const {
  const int c = Column();
  // Example: with 80-pixel columns and 6 bells the centre is 40 + 9 × 80 = 760 past the margin.
  // That is three and a half columns beyond the last bell's centre.
  return c / 2 + (Bells() + 3) * c + Margin();
}

int CStrikingReviewDrawing::BlowCentreX(float place) const {
  return ClampToPixels(static_cast<double>(Column()) * (static_cast<double>(place) + 1.0) + Margin());
}

int CStrikingReviewDrawing::BlowTextX(float place) const {
  const int c = Column();
  // The same x as BlowCentreX, moved half a character left so the letter is centred there.
  return ClampToPixels(static_cast<double>(c) * place + c + Margin() - m_p.nCharWidth / 2);
}

void CStrikingReviewDrawing::DrawLine(int y, int line) {
  m_dc.SetTextColour(kColourBlack);
  if (m_p.bSummary) {
    if (line < kHistogramLines) {
      DrawHistogramPair(y, line);
      return;
    }
    line -= kHistogramLines;
  }
  if (line == 0) {
    DrawHeader(y);
    return;
  }
  const int index = line - 1;
  int r = index;
  if (m_p.pFilter && m_p.pFilter->bFiltered) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_p.pFilter->rows.size()) return;
    r = m_p.pFilter->rows[static_cast<std::size_t>(index)];
  }
  // Lines past the last row, or filter entries outside the record, draw nothing.
  if (r < 0 || r >= m_stats.m_nRows) return;
  DrawRow(y, r);
}

void CStrikingReviewDrawing::DrawHeader(int y) {
  const int lh = m_p.nLineHeight;
  // The filtered summary appears only while a bell is chosen and at least one of its strokes has a
  // count.
  if (m_p.pFilter && m_p.pFilter->bFiltered && m_p.nBell >= 0) {
    const int64_t* s = m_p.pFilter->sums;
    if (s[FILTER_HAND_COUNT] >= 1 || s[FILTER_BACK_COUNT] >= 1) {
      const std::string hand =
          "Hand " + ErrorFigures(s[FILTER_HAND_ABS_SUM], s[FILTER_HAND_SUM], s[FILTER_HAND_COUNT]);
      const std::string back =
          "Back " + ErrorFigures(s[FILTER_BACK_ABS_SUM], s[FILTER_BACK_SUM], s[FILTER_BACK_COUNT]);
      std::string text = "Filtered blows, bell " + std::to_string(m_p.nBell + 1) + ": ";
      if (m_p.nStrokeFilter == STROKE_FILTER_HAND)
        text += hand;
      else if (m_p.nStrokeFilter == STROKE_FILTER_BACK)
        text += back;
      else
        text += hand + "; " + back;
      m_fonts.UseSmallFont(true);
      m_dc.TextOut(Margin(), y, text);
      m_fonts.UseSmallFont(false);
    }
  }
  if (m_p.nBell >= 0) {
    const int b = ErrorBarCentre();
    const int c = Column();
    // Bands are drawn widest first so the narrower ones land on top. With 80-pixel columns the
    // half widths are 120, 71, 39, 15 and 5.
    for (const auto& band : kKeyBands) {
      const int half = c * band.halfWidth / 100;
      m_dc.FillRect({b - half, y + 1, b + half, y + lh}, m_stats.GetErrorColour(band.error));
    }
  }
}

void CStrikingReviewDrawing::DrawRow(int y, int r) {
  const int lh = m_p.nLineHeight;
  const int cw = m_p.nCharWidth;
  const int n = Bells();
  const int c = Column();
  const int m = Margin();
  const bool hand = IsHandstrokeRow(m_stats, r);

  char number[16];
  // Row numbers are 1-based and zero-padded: row 0 is shown as "0001".
  std::snprintf(number, sizeof number, "%04d", r + 1);
  if (r == m_p.nCurrentRow) {
    const CanvasSize size = m_dc.GetTextExtent(number);
    m_dc.FillRect({0, y, size.cx, y + std::max(size.cy, lh)}, kColourBlack);
    m_dc.SetTextColour(kColourWhite);
    m_dc.TextOut(0, y, number);
    m_dc.SetTextColour(kColourBlack);
  } else {
    m_dc.TextOut(0, y, number);
  }
  m_dc.TextOut(4 * cw, y, hand ? " H" : " B");

  const int first = RowFirstBlow(m_stats, r);
  int last = RowLastBlow(m_stats, r);
  // During a replay the bottom line shows only blows up to the one just rung.
  if (m_p.bReplaying && y == m_p.nBottomLineTop) last = std::min(last, m_p.nReplayBlow);
  // Backstroke rows are shaded from the margin to the end of column n + 2, beneath the bell
  // letters.
  if (!hand) m_dc.FillRect({m, y + 1, (n + 2) * c + m, y + lh}, kBackstrokeShade);

  const bool filtered = m_p.pFilter && m_p.pFilter->bFiltered;
  for (int i = first; i <= last; ++i) {
    const CStrikingData& blow = m_stats.m_Blows[static_cast<std::size_t>(i)];
    const int bell = BellIndex(blow.bell);
    // A character that is no bell of the stage (a damaged file) is shown, in black.
    const bool ofStage = bell >= 0 && bell < n;
    m_dc.SetTextColour(ofStage ? g_BellLineColour[bell] : kColourBlack);
    m_dc.TextOut(BlowTextX(blow.fplace), y, std::string(1, blow.bell));
    m_dc.SetTextColour(kColourBlack);
    // Filtered lines are not neighbouring rows, so paths running to the line above or below would
    // join the wrong rows.
    if (!filtered && ofStage) DrawBellPath(r, i - first, y);
    if (ofStage && bell == m_p.nBell && blow.error != STRIKE_ERROR_NONE) DrawErrorBar(y, blow);
  }

  // The column marks take whichever pen the row's paths left.
  for (int i = 0; i < n; ++i) {
    const int x = m + c - cw / 2 + i * c;
    m_dc.Line(x, y + kColumnMarkDrop, x + cw - 1, y + kColumnMarkDrop);
  }
}

void CStrikingReviewDrawing::DrawErrorBar(int y, const CStrikingData& blow) {
  const int lh = m_p.nLineHeight;
  const int b = ErrorBarCentre();
  const int c = Column();
  const uint32_t colour = m_stats.GetErrorColour(blow.error);
  // Two halves each one and a half columns wide leave a 2-pixel gap at the centre, which the grey
  // mark then fills.
  m_dc.FillRect({b - 3 * c / 2, y + 1, b - 1, y + lh}, colour);
  m_dc.FillRect({b + 1, y + 1, b + 3 * c / 2 + 1, y + lh}, colour);
  m_dc.FillRect({b - 1, y, b + 1, y + lh}, kIdealPathGrey);
  const int e = std::clamp(blow.error, -kErrorBarLimit, kErrorBarLimit);
  m_dc.SetTextColour(g_TraceColours[6]);
  // The error is measured in hundredths of a column: an error of 50 with 80-pixel columns puts the
  // letter 40 pixels right of centre.
  m_dc.TextOut(b + e * c / 100 - m_p.nCharWidth / 2, y, std::string(1, blow.bell));
  m_dc.SetTextColour(kColourBlack);
}

// The ideal path is drawn first, two pixels wide in grey, so the measured path in the bell's
// colour lies over it.
void CStrikingReviewDrawing::DrawPathTo(int fromBlow, int fromMid, int toBlow, int toMid,
                                        uint32_t colour, bool ideal) {
  const CStrikingData& a = m_stats.m_Blows[static_cast<std::size_t>(fromBlow)];
  const CStrikingData& b = m_stats.m_Blows[static_cast<std::size_t>(toBlow)];
  if (ideal) {
    m_dc.SetPen(kIdealPathGrey, 2);
    m_dc.Line(PlaceCentreX(a.iplace), fromMid, PlaceCentreX(b.iplace), toMid);
  }
  m_dc.SetPen(colour, 1);
  m_dc.Line(BlowCentreX(a.fplace), fromMid, BlowCentreX(b.fplace), toMid);
}

// k is the blow's offset within row r. A link up is drawn only from the bell's first blow in the
// row and a link down only from its last, and each only while the neighbouring line is inside the
// window.
void CStrikingReviewDrawing::DrawBellPath(int r, int k, int y) {
  const int lh = m_p.nLineHeight;
  const int first = RowFirstBlow(m_stats, r);
  const int last = RowLastBlow(m_stats, r);
  const int i = first + k;
  if (i > last) return;
  const char bellChar = m_stats.m_Blows[static_cast<std::size_t>(i)].bell;
  const int bell = BellIndex(bellChar);
  if (bell < 0) return;
  // With measured errors only the traced bells get paths.
  if (m_p.bSummary && g_BellLineIndex[bell] == -1) return;
  const uint32_t colour = g_BellLineColour[bell];
  const int mid = y + lh / 2;
  // Blows rebuilt from free ringing have no place in a row: from them no ideal path is drawn.
  // A segment is drawn from both its rows, so it has one when either end has a place.
  const bool ideal = m_stats.m_Blows[static_cast<std::size_t>(i)].iplace >= 0;

  if (r > 0 && LastBlowOf(m_stats, bellChar, first, i - 1) < 0 && y - lh >= 0) {
    const int j =
        LastBlowOf(m_stats, bellChar, RowFirstBlow(m_stats, r - 1), RowLastBlow(m_stats, r - 1));
    if (j >= 0) DrawPathTo(j, mid - lh, i, mid, colour, ideal);
  }
  if (r < m_stats.m_nRows - 1 && FirstBlowOf(m_stats, bellChar, i + 1, last) < 0 &&
      y + lh < m_p.nClientHeight) {
    int nextLast = RowLastBlow(m_stats, r + 1);
    // During a replay the link down stops at blows already rung.
    if (m_p.bReplaying) nextLast = std::min(nextLast, m_p.nReplayBlow);
    const int j = FirstBlowOf(m_stats, bellChar, RowFirstBlow(m_stats, r + 1), nextLast);
    if (j >= 0) DrawPathTo(i, mid, j, mid + lh, colour, ideal);
  }
}

void CStrikingReviewDrawing::DrawHistogramPair(int y, int line) {
  // Every histogram line draws the whole band from its top, whichever of its lines is being
  // painted. Hand is on the left and back on the right.
  const int top = y - m_p.nLineHeight * line;
  const int bottom = top + kHistogramLines * m_p.nLineHeight;
  const int half = m_p.nClientWidth / 2;
  DrawHistogram(0, top, half, bottom, 1);
  DrawHistogram(half, top, m_p.nClientWidth, bottom, 0);
}

void CStrikingReviewDrawing::DrawHistogram(int l, int t, int r, int b, int stroke) {
  const int bell = m_p.nBell;
  if (bell < 0 || bell >= kMaxBells) return;
  const int lh = m_p.nLineHeight;
  // Width is split into 11 parts; bars start one part in from l.
  const int w = (r - l) / 11;
  // Bars stand on a base two lines above the band's bottom, with the figures on that base. The
  // height keeps one more line at the top for the title.
  const int yb = b - 2 * lh;
  const int h = b - t - 3 * lh;
  for (int i = 0; i < STRIKE_HIST_BINS; ++i) {
    // A damaged file's largest count may be below a bin's: the bar stops at the band's top.
    const float fraction = std::clamp(m_stats.GetHistFraction(bell, stroke, i), 0.0f, 1.0f);
    // At least 1 pixel, so an empty bin still shows its colour.
    const int height = std::max(1, static_cast<int>(fraction * static_cast<float>(h)));
    const int x = l + (i + 1) * w;
    m_dc.FillRect({x, yb - height, x + w, yb}, m_stats.GetErrorColour(kBinErrors[i]));
  }

  const std::string title = "Bell " + std::to_string(bell + 1) + (stroke ? " Hand" : " Back");
  const CanvasSize titleSize = m_dc.GetTextExtent(title);
  const int titleX = l + ((r - l) - titleSize.cx) / 2;
  m_dc.FillRect({titleX, t, titleX + titleSize.cx, t + titleSize.cy}, kColourWhite);
  m_dc.SetTextColour(kColourBlack);
  m_dc.TextOut(titleX, t, title);

  const std::string figures =
      stroke ? ErrorFigures(m_stats.m_HandAbsErrSum[bell], m_stats.m_HandErrSum[bell],
                            m_stats.m_HandCount[bell])
             : ErrorFigures(m_stats.m_BackAbsErrSum[bell], m_stats.m_BackErrSum[bell],
                            m_stats.m_BackCount[bell]);
  CanvasSize size = m_dc.GetTextExtent(figures);
  // The small font is used only when the figures would be wider than the band less one bar width;
  // the normal font is restored afterwards.
  const bool small = size.cx > (r - l) - w;
  if (small) {
    m_fonts.UseSmallFont(true);
    size = m_dc.GetTextExtent(figures);
  }
  m_dc.TextOut(l + ((r - l) - size.cx) / 2, yb, figures);
  if (small) m_fonts.UseSmallFont(false);
}
