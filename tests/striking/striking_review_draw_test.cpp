// What the striking review draws for a small record: where each blow's figure stands, the
// paths from row to row, the analysed bell's error bar, the header's summary and colour key,
// and the histograms.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "options/trace_colours.h"
#include "platform/recording_canvas.h"
#include "review_record.h"
#include "striking/striking_review_draw.h"

namespace {

class FontLog : public IStrikingReviewFonts {
 public:
  void UseSmallFont(bool small) override { switches.push_back(small); }
  std::vector<bool> switches;
};

// Four bells at a width that gives columns of 40 pixels: margin 60, places 0..3 centred at
// 100, 140, 180, 220; the error bar centred at 20 + 7 x 40 + 60 = 360.
constexpr int kWidth = 60 + 9 * 40;
constexpr int kBarCentre = 360;
constexpr uint32_t kBell2Colour = 0x0000FF;

class ReviewDraw : public ::testing::Test {
 protected:
  ReviewDraw() {
    FillReviewRecord(stats);
    std::fill_n(g_BellLineIndex, 24, -1);
    std::fill_n(g_BellLineColour, 24, kColourBlack);
    g_BellLineIndex[1] = 0;
    g_BellLineColour[1] = kBell2Colour;
    paint.pStats = &stats;
    paint.pFilter = &filter;
    paint.nClientWidth = kWidth;
    paint.nClientHeight = 400;
    paint.nBottomLineTop = 382;
    paint.nBell = 1;
  }

  RecordingCanvas Draw(int y, int line) {
    RecordingCanvas dc(10, 16);
    CStrikingReviewDrawing(paint, dc, fonts).DrawLine(y, line);
    return dc;
  }
  // The texts drawn, with where and in what colour.
  static std::vector<CanvasCall> TextsOf(const RecordingCanvas& dc, const std::string& text) {
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : dc.Of(CanvasCall::Text))
      if (c.text == text) out.push_back(c);
    return out;
  }
  // The lines drawn, each with the pen in force.
  struct PenLine {
    CanvasRect ends;
    uint32_t colour;
    int width;
  };
  static std::vector<PenLine> LinesOf(const RecordingCanvas& dc) {
    std::vector<PenLine> out;
    uint32_t colour = 0;
    int width = 1;
    for (const CanvasCall& c : dc.calls) {
      if (c.kind == CanvasCall::Pen) {
        colour = c.colour;
        width = c.key;
      } else if (c.kind == CanvasCall::Line) {
        out.push_back({c.rc, colour, width});
      }
    }
    return out;
  }
  static bool HasLine(const std::vector<PenLine>& lines, CanvasRect ends, uint32_t colour, int width) {
    return std::any_of(lines.begin(), lines.end(), [&](const PenLine& l) {
      return l.ends == ends && l.colour == colour && l.width == width;
    });
  }

  CStrikingStats stats;
  StrikingFilter filter;
  StrikingReviewPaint paint;
  FontLog fonts;
};

TEST_F(ReviewDraw, EachBlowStandsWhereItFellWithTheRowsNumberAndStroke) {
  // Row 1 ("2143", a backstroke row): bell 2 was 20% early in place 0.
  const RecordingCanvas dc = Draw(36, 2);
  ASSERT_EQ(TextsOf(dc, "0002").size(), 1u);
  EXPECT_EQ(TextsOf(dc, "0002")[0].rc.left, 0);
  EXPECT_EQ(TextsOf(dc, " B")[0].rc.left, 40);
  // trunc(C x place + C + M - cw / 2): bell 2 at place -0.2, bell 1 at 1, 4 at 2, 3 at 3.
  const std::vector<CanvasCall> two = TextsOf(dc, "2");
  ASSERT_EQ(two.size(), 2u);  // its place and its figure on the error bar
  EXPECT_EQ(two[0].rc.left, 87);
  EXPECT_EQ(two[0].colour, kBell2Colour);
  EXPECT_EQ(TextsOf(dc, "1")[0].rc.left, 135);
  EXPECT_EQ(TextsOf(dc, "4")[0].rc.left, 175);
  EXPECT_EQ(TextsOf(dc, "3")[0].rc.left, 215);
  EXPECT_EQ(TextsOf(dc, "3")[0].colour, kColourBlack);
  // The backstroke row is shaded from the margin to two columns past the last place.
  const std::vector<CanvasCall> fills = dc.Of(CanvasCall::Fill);
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](const CanvasCall& c) {
    return c.rc == CanvasRect{60, 37, 300, 54} && c.colour == kBackstrokeShade;
  }));
}

TEST_F(ReviewDraw, TheAnalysedBellsErrorBarShowsItsErrorClampedToTheBar) {
  const RecordingCanvas row0 = Draw(18, 1);  // bell 2 10% late
  const std::vector<CanvasCall> two = TextsOf(row0, "2");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1].rc.left, kBarCentre + 4 - 5);
  EXPECT_EQ(two[1].colour, g_TraceColours[6]);
  const std::vector<CanvasCall> fills = row0.Of(CanvasCall::Fill);
  const uint32_t band = stats.GetErrorColour(10);
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const CanvasCall& c) {
    return c.rc == CanvasRect{kBarCentre - 60, 19, kBarCentre - 1, 36} && c.colour == band;
  }));
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const CanvasCall& c) {
    return c.rc == CanvasRect{kBarCentre + 1, 19, kBarCentre + 61, 36} && c.colour == band;
  }));

  for (int i = 0; i < 4; ++i)
    if (stats.m_Blows[i].bell == '2') stats.m_Blows[i].error = 300;
  EXPECT_EQ(TextsOf(Draw(18, 1), "2")[1].rc.left, kBarCentre + 56 - 5);
  for (int i = 0; i < 4; ++i)
    if (stats.m_Blows[i].bell == '2') stats.m_Blows[i].error = STRIKE_ERROR_NONE;
  EXPECT_EQ(TextsOf(Draw(18, 1), "2").size(), 1u) << "an unmeasured blow has no bar";
}

TEST_F(ReviewDraw, PathsJoinEachBellsBlowsAgainstTheIdealPath) {
  // Bell 2 moves from place 1 (row 0, 10% late) to place 0 (row 1, 20% early).
  const std::vector<PenLine> lines = LinesOf(Draw(36, 2));
  EXPECT_TRUE(HasLine(lines, {140, 27, 100, 45}, kIdealPathGrey, 2));
  EXPECT_TRUE(HasLine(lines, {144, 27, 92, 45}, kBell2Colour, 1));
  // And on to place 0 of row 2, drawn from this line too.
  EXPECT_TRUE(HasLine(lines, {92, 45, 112, 63}, kBell2Colour, 1));

  // With measured errors only traced bells get paths: bell 1 here is not traced.
  paint.bSummary = true;
  const std::vector<PenLine> summary = LinesOf(Draw(36, kHistogramLines + 2));
  EXPECT_TRUE(HasLine(summary, {144, 27, 92, 45}, kBell2Colour, 1));
  EXPECT_FALSE(std::any_of(summary.begin(), summary.end(),
                           [](const PenLine& l) { return l.colour == kColourBlack; }));

  // A filtered view draws no paths: its row lines are no longer neighbours.
  paint.bSummary = false;
  filter = BuildStrikingFilter(stats, 1, STROKE_FILTER_BACK, BLOW_ANY);
  const std::vector<PenLine> filtered = LinesOf(Draw(36, 2));
  EXPECT_FALSE(std::any_of(filtered.begin(), filtered.end(),
                           [](const PenLine& l) { return l.width == 2 || l.colour == kBell2Colour; }));
}

TEST_F(ReviewDraw, FreeRingingBlowsGetOnlyTheirActualPath) {
  for (int i = 0; i < stats.m_nBlows; ++i) stats.m_Blows[i].iplace = -1;
  const std::vector<PenLine> lines = LinesOf(Draw(36, 2));
  EXPECT_TRUE(HasLine(lines, {144, 27, 92, 45}, kBell2Colour, 1));
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const PenLine& l) { return l.width == 2; }));
}

TEST_F(ReviewDraw, ASegmentHasItsIdealPathWhenEitherEndHasAPlace) {
  // Row 2 was rebuilt from free ringing: its blows have no place.
  for (int i = RowFirstBlow(stats, 2); i <= RowLastBlow(stats, 2); ++i) stats.m_Blows[i].iplace = -1;
  // Bell 2's segment from place 0 in row 1 gets its ideal path from row 1's line...
  EXPECT_TRUE(HasLine(LinesOf(Draw(36, 2)), {100, 45, 60, 63}, kIdealPathGrey, 2));
  // ...and none from row 2's, where no blow has a place.
  const std::vector<PenLine> row2 = LinesOf(Draw(54, 3));
  EXPECT_TRUE(HasLine(row2, {92, 45, 112, 63}, kBell2Colour, 1));
  EXPECT_FALSE(std::any_of(row2.begin(), row2.end(), [](const PenLine& l) { return l.width == 2; }));
}

TEST_F(ReviewDraw, ColumnMarksStandUnderEachPlaceInThePenThePathsLeft) {
  paint.nLineHeight = 20;  // the marks keep their height whatever the line's
  g_BellLineColour[2] = 0x00FF00;  // bell 3, the last blow of row 1
  const std::vector<PenLine> lines = LinesOf(Draw(36, 2));
  ASSERT_GE(lines.size(), 5u);
  const PenLine& lastPath = lines[lines.size() - 5];
  EXPECT_EQ(lastPath.colour, 0x00FF00u);
  for (int i = 0; i < 4; ++i) {
    const PenLine& mark = lines[lines.size() - 4 + static_cast<std::size_t>(i)];
    EXPECT_EQ(mark.ends, (CanvasRect{95 + 40 * i, 53, 104 + 40 * i, 53})) << i;
    EXPECT_EQ(mark.colour, lastPath.colour) << i;
    EXPECT_EQ(mark.width, lastPath.width) << i;
  }
}

TEST_F(ReviewDraw, ACharacterThatIsNoBellOfTheStageIsDrawnInBlackWithoutAPath) {
  stats.m_Blows[4].bell = '9';  // bell 9 on four bells
  g_BellLineColour[8] = kBell2Colour;
  const RecordingCanvas dc = Draw(36, 2);
  ASSERT_EQ(TextsOf(dc, "9").size(), 1u);
  EXPECT_EQ(TextsOf(dc, "9")[0].colour, kColourBlack);
}

TEST_F(ReviewDraw, TheCurrentRowsNumberIsWhiteOnBlack) {
  paint.nCurrentRow = 1;
  const RecordingCanvas dc = Draw(36, 2);
  EXPECT_EQ(TextsOf(dc, "0002")[0].colour, kColourWhite);
  EXPECT_EQ(dc.Of(CanvasCall::Fill)[0].rc, (CanvasRect{0, 36, 40, 54}));
  EXPECT_EQ(dc.Of(CanvasCall::Fill)[0].colour, kColourBlack);
}

TEST_F(ReviewDraw, WhileReplayingTheBottomLineStopsAtTheBlowRung) {
  paint.bReplaying = true;
  paint.nReplayBlow = 5;  // the second blow of row 1
  paint.nBottomLineTop = 36;
  const RecordingCanvas dc = Draw(36, 2);
  EXPECT_EQ(TextsOf(dc, "2").size(), 2u);
  EXPECT_EQ(TextsOf(dc, "1").size(), 1u);
  EXPECT_TRUE(TextsOf(dc, "4").empty());
  EXPECT_TRUE(TextsOf(dc, "3").empty());
}

TEST_F(ReviewDraw, TheHeaderShowsTheFilteredSummaryAndTheColourKey) {
  filter = BuildStrikingFilter(stats, 1, STROKE_FILTER_HAND, BLOW_ANY);
  paint.nStrokeFilter = STROKE_FILTER_HAND;
  const RecordingCanvas dc = Draw(0, 0);
  const CanvasCall* text = dc.FindText("Filtered blows, bell 2: Hand Error 30%, 30% Late ");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->rc.left, 60);
  EXPECT_EQ(fonts.switches, (std::vector<bool>{true, false}));
  // The key's bands, widest first, each centred on the bar.
  const std::vector<CanvasCall> fills = dc.Of(CanvasCall::Fill);
  ASSERT_EQ(fills.size(), 5u);
  const int halves[] = {60, 35, 19, 7, 2};
  const int errors[] = {90, 50, 20, 8, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(fills[i].rc, (CanvasRect{kBarCentre - halves[i], 1, kBarCentre + halves[i], 18}));
    EXPECT_EQ(fills[i].colour, stats.GetErrorColour(errors[i]));
  }

  filter = BuildStrikingFilter(stats, 1, STROKE_FILTER_BOTH, BLOW_HUNT_UP);
  paint.nStrokeFilter = STROKE_FILTER_BOTH;
  EXPECT_NE(Draw(0, 0).FindText("Filtered blows, bell 2: Hand Error 50%, 50% Late ; "
                                "Back Error 50%, 50% Early"),
            nullptr);
}

TEST(ReviewFigures, MeansAreIntegerDivisionsAndZeroReadsEarly) {
  EXPECT_EQ(ErrorFigures(90, 90, 3), "Error 30%, 30% Late ");
  EXPECT_EQ(ErrorFigures(120, -120, 3), "Error 40%, 40% Early");
  EXPECT_EQ(ErrorFigures(10, 0, 2), "Error 5%, 0% Early");
  EXPECT_EQ(ErrorFigures(500, 500, 0), "Error 0%, 0% Early");  // nothing counted
}

TEST_F(ReviewDraw, TheHistogramsShowEachBinAsAFractionOfTheLargest) {
  paint.bSummary = true;
  // Any of the band's lines draws the whole band: here line 3, whose top is at 54.
  const RecordingCanvas dc = Draw(54, 3);
  // Left half 0..210: bars 19 wide, base at 216 - 36 = 180, full height 216 - 54 = 162.
  // Hand errors 10, 30, 50 fill bins 5, 6, 7 once; the largest bin (back, bin 2) holds 2.
  std::vector<CanvasCall> bars;
  for (const CanvasCall& c : dc.Of(CanvasCall::Fill))
    if (c.rc.bottom == 180 && c.rc.right <= 210) bars.push_back(c);
  ASSERT_EQ(bars.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const int height = (i >= 5 && i <= 7) ? 81 : 1;
    EXPECT_EQ(bars[i].rc, (CanvasRect{(i + 1) * 19, 180 - height, (i + 2) * 19, 180})) << i;
  }
  EXPECT_EQ(bars[5].colour, stats.GetErrorColour(8));
  EXPECT_EQ(bars[0].colour, stats.GetErrorColour(90));
  EXPECT_NE(dc.FindText("Bell 2 Hand"), nullptr);
  EXPECT_NE(dc.FindText("Bell 2 Back"), nullptr);
  ASSERT_NE(dc.FindText("Error 30%, 30% Late "), nullptr);
  EXPECT_EQ(dc.FindText("Error 30%, 30% Late ")->rc.top, 180);
  // The back histogram: its fullest bin reaches the top of the bars.
  std::vector<CanvasCall> back;
  for (const CanvasCall& c : dc.Of(CanvasCall::Fill))
    if (c.rc.bottom == 180 && c.rc.left >= 210) back.push_back(c);
  ASSERT_EQ(back.size(), 9u);
  EXPECT_EQ(back[2].rc.top, 180 - 162);
  EXPECT_NE(dc.FindText("Error 40%, 40% Early"), nullptr);
}

TEST_F(ReviewDraw, ABinBeyondTheLargestCountOfADamagedFileStaysInTheBand) {
  paint.bSummary = true;
  stats.m_nHistMax = 1;
  stats.m_BackHist[1][2] = 50;
  const RecordingCanvas dc = Draw(0, 0);
  for (const CanvasCall& c : dc.Of(CanvasCall::Fill)) EXPECT_GE(c.rc.top, 0);
}

}  // namespace
