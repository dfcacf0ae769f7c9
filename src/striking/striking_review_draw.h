#pragma once
// How the striking review draws its lines. With measured errors, twelve lines of histograms
// of the analysed bell come first (handstrokes left, backstrokes right); then the header line
// with the filtered error summary and the colour key of the error bands; then one line per
// row: its number and stroke, each blow's figure where it actually fell, lines joining each
// bell's blows from row to row against the grey ideal path, and the analysed bell's error bar
// with its figure as far left or right of the centre as it was early or late.
//
// Places 0 to N-1 take the columns 1 to N after a margin of six characters; the error bar
// stands two columns right of the last place. The view works out what is shown (filter,
// current row, replay) and hands it over in StrikingReviewPaint; this draws one line at a
// time on the canvas, as the scrolling view asks for them.

#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "striking/striking_review_filter.h"
#include "striking/striking_stats.h"

// Each bell's trace index (-1 none) and the colour of its figures and path in the review:
// worked out when the review opens on a live record, else read from the striking file.
extern int32_t g_BellLineIndex[24];
extern uint32_t g_BellLineColour[24];

// The two fonts of the review: the view's own, and a smaller one for texts that would not fit.
class IStrikingReviewFonts {
 public:
  virtual ~IStrikingReviewFonts() = default;
  virtual void UseSmallFont(bool small) = 0;
};

// Colours of the review.
inline constexpr uint32_t kBackstrokeShade = 0xFFFFD2;  // RGB(210, 255, 255)
inline constexpr uint32_t kIdealPathGrey = 0xC8C8C8;    // RGB(200, 200, 200)

// Lines of the histogram band at the top, when errors were measured.
inline constexpr int kHistogramLines = 12;
// The farthest an error stands from the centre of the error bar, percent.
inline constexpr int kErrorBarLimit = 140;
// How far below a row line's top its column marks stand.
inline constexpr int kColumnMarkDrop = 17;

// What the view shows, as the drawing needs it.
struct StrikingReviewPaint {
  const CStrikingStats* pStats = nullptr;
  const StrikingFilter* pFilter = nullptr;
  int nCharWidth = 10;
  int nLineHeight = 18;
  int nClientWidth = 0;
  int nClientHeight = 0;
  int nBottomLineTop = 0;  // top of the bottom line of the window
  bool bSummary = false;   // the histogram band comes first
  int nBell = -1;          // the bell being analysed
  int nStrokeFilter = STROKE_FILTER_BOTH;
  int nCurrentRow = 0;
  bool bReplaying = false;
  int nReplayBlow = 0;  // the blow being replayed; later ones are not drawn on the bottom line
};

// "Error 12%, 3% Late " and the like: the mean absolute error, the size of the mean error and
// whether it is early or late, over `count` blows (nothing counted divides by a million).
std::string ErrorFigures(int64_t absSum, int64_t sum, int64_t count);

class CStrikingReviewDrawing {
 public:
  CStrikingReviewDrawing(const StrikingReviewPaint& paint, Canvas& dc, IStrikingReviewFonts& fonts);

  // Line `line` of the view with its top at y.
  void DrawLine(int y, int line);
  // The paths of the k-th blow of row r to its bell's blows in the rows above and below.
  void DrawBellPath(int r, int k, int y);
  // The histogram band, drawn whole for whichever of its lines is asked for.
  void DrawHistogramPair(int y, int line);
  void DrawHistogram(int l, int t, int r, int b, int stroke);

  // Geometry.
  int Margin() const { return 6 * m_p.nCharWidth; }
  int Column() const;
  int ErrorBarCentre() const;
  int BlowCentreX(float place) const;
  int BlowTextX(float place) const;
  int PlaceCentreX(int place) const { return Column() * (place + 1) + Margin(); }

 private:
  void DrawHeader(int y);
  void DrawRow(int y, int r);
  void DrawErrorBar(int y, const CStrikingData& blow);
  void DrawPathTo(int fromBlow, int fromMid, int toBlow, int toMid, uint32_t colour, bool ideal);
  int Bells() const;

  const StrikingReviewPaint& m_p;
  const CStrikingStats& m_stats;
  Canvas& m_dc;
  IStrikingReviewFonts& m_fonts;
};
