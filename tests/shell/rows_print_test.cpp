// Printing the rows: the page layout (columns and rows per page, whole leads, the page count)
// and what a page of the diagram holds in each style.

#include <gtest/gtest.h>

#include <algorithm>

#include "../ringing/doc_fixture.h"
#include "platform/recording_canvas.h"
#include "shell/rows_print.h"

namespace {

class RowsPrintTest : public DocTest {
 protected:
  // A touch rung silently into the row lines.
  void Ring(const std::string& text, std::vector<int> methods = {}, int methodID = -1,
            const std::string& name = "Touch") {
    Choose(AddComp(text, std::move(methods), 0, name), methodID);
    ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));
  }
  static RowsPage Page(int width, int height, int margin = 50) {
    return {width, height, margin, margin, margin, margin, 1440, 1440};
  }
};

int CountText(const RecordingCanvas& canvas, const std::string& text) {
  const auto texts = canvas.Texts();
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

}  // namespace

TEST_F(RowsPrintTest, LayoutNeverHasFewerThanOneColumnOfOneRow) {
  Ring("p", {}, kPB, "Plain Course");
  struct Case {
    int width, height, style, charWidth, lineHeight;
    int columns, rowsPerColumn;
    bool aligned;
  };
  // Columns: (width - margins) / (12 characters); rows: (height - margins - header of two
  // lines) / pitch, cut to whole leads of 12 when a lead fits.
  for (const Case c : {Case{1000, 1400, 0, 8, 16, 9, 72, true},    // a tall page: 81 rows
                       Case{1400, 1000, 0, 8, 16, 13, 48, true},   // landscape: 56 rows
                       Case{1000, 1400, 1, 8, 16, 9, 156, true},   // half pitch: 162 rows
                       Case{1000, 400, 0, 8, 16, 9, 12, true},     // 16 rows
                       Case{1000, 300, 0, 8, 16, 9, 10, false},    // 10 rows: less than a lead
                       Case{1000, 1400, 0, 80, 160, 1, 6, false},  // a huge font
                       Case{60, 60, 0, 8, 16, 1, 1, false},        // nothing fits
                       Case{120, 140, 3, 8, 16, 1, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " style " << c.style);
    RecordingCanvas canvas(c.charWidth, c.lineHeight);
    CRowsPrinter printer(*doc, c.style, true, true);
    const RowsLayout lay = printer.Layout(canvas, Page(c.width, c.height), 1);
    EXPECT_EQ(lay.nColumns, c.columns);
    EXPECT_EQ(lay.nRowsPerColumn, c.rowsPerColumn);
    EXPECT_EQ(lay.bLeadAligned, c.aligned);
    EXPECT_EQ(lay.nLeadLength, 12);
    EXPECT_GE(lay.nPages, 1);
  }
}

TEST_F(RowsPrintTest, ASingleLastRowJoinsTheLastColumnInsteadOfAPageOfItsOwn) {
  Ring("p", {}, kPB, "Plain Course");  // rounds, 60 changes: 61 rows
  RecordingCanvas canvas(8, 16);
  // One column of 12 rows a page (16 rows fit; the header takes two lines).
  const RowsPage page = Page(150, 18 * 16 + 100);
  CRowsPrinter printer(*doc, PRINT_LINE_AND_ROWS, false, false);
  const RowsLayout lay = printer.Layout(canvas, page, 1);
  ASSERT_EQ(lay.nRowsPerPage, 12);
  EXPECT_EQ(lay.range.nCount, 61);
  EXPECT_EQ(lay.nPages, 5);
  RecordingCanvas last(8, 16);
  ASSERT_TRUE(printer.PrintPage(last, page, 5));
  EXPECT_FALSE(printer.PrintPage(last, page, 6));
  // The last page holds 13 rows: 12 and the closing rounds, each row's six bells.
  EXPECT_EQ(CountText(last, "6"), 13);
  EXPECT_EQ(last.Texts().front(), "Plain Bob Minor");
  EXPECT_EQ(last.Texts()[1], "(Page 5)");
}

TEST_F(RowsPrintTest, RowsStyleShowsCallsAndRulesAtLeadEnds) {
  Ring("-sp", {}, kPB);  // a Bob, a Single and a plain lead, until rounds
  const int rows = doc->m_nRows;
  int leadEnds = 0, bobs = 0, singles = 0;
  for (int i = 0; i < rows; ++i) {
    const std::string& line = doc->m_rows[static_cast<std::size_t>(i)];
    leadEnds += line.substr(7, 1) == "_";
    bobs += line[0] == '-';
    singles += line[0] == 's';
  }
  ASSERT_GE(leadEnds, 3);
  ASSERT_GE(bobs, 1);
  ASSERT_GE(singles, 1);
  RecordingCanvas canvas(8, 16);
  CRowsPrinter printer(*doc, PRINT_LINE_AND_ROWS, true, true);
  const RowsPage page = Page(5000, 5000);
  ASSERT_EQ(printer.Layout(canvas, page, 1).nPages, 1);
  ASSERT_TRUE(printer.PrintPage(canvas, page, 1));
  EXPECT_EQ(CountText(canvas, "-"), bobs);
  EXPECT_EQ(CountText(canvas, "s"), singles);
  EXPECT_EQ(CountText(canvas, "_"), 0);  // a rule stands for the mark
  // The rules run under the bells, one a lead end.
  int rules = 0;
  for (const CanvasCall& call : canvas.Of(CanvasCall::Line))
    if (call.rc.top == call.rc.bottom && call.rc.right - call.rc.left == 6 * 8) ++rules;
  EXPECT_EQ(rules, leadEnds);
  // The treble's line and the traced tenor's: one segment a row after the first, each.
  const int segments = static_cast<int>(canvas.Of(CanvasCall::Line).size()) - rules;
  EXPECT_EQ(segments, 2 * (rows - 1));
  // Bell figures are coloured, the call marks black.
  const CanvasCall* mark = canvas.FindText("-");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->colour, kColourBlack);
}

TEST_F(RowsPrintTest, FrameStylesShowMethodNamesAndLinesOnly) {
  Ring(Code(0) + "p" + Code(1) + "p", {kPB, kLB});  // spliced: a lead of each
  for (const int style : {PRINT_LINE_AND_FRAME, PRINT_LINE_AND_MINIFRAME}) {
    SCOPED_TRACE(style);
    RecordingCanvas canvas(8, 16);
    CRowsPrinter printer(*doc, style, false, false);
    ASSERT_TRUE(printer.PrintPage(canvas, Page(5000, 5000), 1));
    EXPECT_EQ(CountText(canvas, "123456"), 0);
    EXPECT_EQ(CountText(canvas, "LBM"), 1);
    EXPECT_EQ(CountText(canvas, "PBM"), 2);  // the first lead and the lead home
    // The frame: seven lines between and around the six bells, or those after bells 1, 3, 5,
    // drawn with a dotted black pen one device pixel wide; the bells' lines are solid.
    int frame = 0;
    CanvasCall pen;
    for (const CanvasCall& call : canvas.calls) {
      if (call.kind == CanvasCall::Pen) pen = call;
      if (call.kind != CanvasCall::Line) continue;
      const bool isFrame = call.rc.left == call.rc.right && call.rc.top == 50 + 2 * 16;
      frame += isFrame;
      EXPECT_EQ(pen.dotted, isFrame);
      EXPECT_EQ(pen.colour, kColourBlack);
      if (isFrame) {
        EXPECT_EQ(pen.key, 1);  // the width
      }
    }
    EXPECT_EQ(frame, style == PRINT_LINE_AND_FRAME ? 7 : 3);
  }
}

TEST_F(RowsPrintTest, OneLeadOnlyPrintsALeadAndEveryBellsLine) {
  Ring("p", {}, kPB, "Plain Course");
  RecordingCanvas canvas(8, 16);
  CRowsPrinter printer(*doc, PRINT_ONE_LEAD_ONLY, false, true);
  const RowsLayout lay = printer.Layout(canvas, Page(5000, 5000), 1);
  EXPECT_EQ(lay.range.nCount, 13);
  ASSERT_TRUE(printer.PrintPage(canvas, Page(5000, 5000), 1));
  // Six lines of twelve segments, all black, no rules and no row text.
  EXPECT_EQ(canvas.Of(CanvasCall::Line).size(), 6u * 12u);
  for (const CanvasCall& pen : canvas.Of(CanvasCall::Pen)) EXPECT_EQ(pen.colour, kColourBlack);
  EXPECT_EQ(CountText(canvas, "2"), 0);
}

TEST_F(RowsPrintTest, NoHeaderWithoutAComposition) {
  doc->m_rows = {" 123456", " 214365", " 123456"};
  doc->m_nRows = 3;
  RecordingCanvas canvas(8, 16);
  CRowsPrinter printer(*doc, PRINT_LINE_AND_ROWS, false, false);
  ASSERT_TRUE(printer.PrintPage(canvas, Page(1000, 1000), 1));
  EXPECT_EQ(canvas.Of(CanvasCall::Text).front().rc.top, 50);  // the rows start at the margin
  EXPECT_EQ(CountText(canvas, "1"), 3);
}
