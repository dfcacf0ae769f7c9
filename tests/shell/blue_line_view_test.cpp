// The rows view: what it draws for a plain course and a touch (text, colours and the trace
// lines), drawing bell by bell while ringing, scrolling, the rewind row chosen by double
// click, and the pane and floating window sharing the rows.

#include <gtest/gtest.h>

#include <algorithm>

#include "../ringing/doc_fixture.h"
#include "platform/recording_canvas.h"
#include "ringing/bells_view.h"
#include "ringing/line_colour.h"
#include "shell/blue_line_view.h"

namespace {

constexpr int kClientHeight = 15 * 20;  // twenty rows, no empty strip at the top
constexpr int kClientWidth = 200;
constexpr int kNonClientWidth = 16;

class FakeRowsWindow : public ITextScrollWindow, public IBlueLineWindow {
 public:
  int GetClientHeight() override { return height; }
  void SetScrollRange(int, int) override {}
  void SetScrollPos(int) override {}
  void Invalidate(int) override { invalidated.push_back({0, 0, kClientWidth, height}); }
  void ScrollContents(int, int) override {}

  int GetClientWidth() override { return width; }
  void InvalidateRect(const CanvasRect& rc, bool erase) override {
    invalidated.push_back(rc);
    erased.push_back(erase);
  }
  void UpdateWindow() override { ++updates; }
  void EnableScrollBar(bool enable) override { scrollEnabled = enable; }
  CanvasSize GetNonClientSize() override { return {kNonClientWidth, 2}; }
  CanvasRect GetWindowRect() override { return rect; }
  CanvasSize GetParentClientSize() override { return {800, 600}; }
  void MoveWindow(const CanvasRect& rc) override {
    rect = rc;
    width = rc.Width() - kNonClientWidth;
    height = rc.Height() - 2;
  }
  void ShowWindow(bool show) override { shown = show; }

  int height = kClientHeight, width = kClientWidth;
  std::vector<CanvasRect> invalidated;
  std::vector<bool> erased;
  int updates = 0;
  bool scrollEnabled = true, shown = false;
  CanvasRect rect;
};

class FakeFrame : public IBlueLineFrame {
 public:
  void SetBlueLineWidth(int width) override { widths.push_back(width); }
  std::vector<int> widths;
};

class FocusRecorder : public IDocFrame {
 public:
  FocusRecorder() { SetDocFrame(this); }
  ~FocusRecorder() override { SetDocFrame(nullptr); }
  void UpdateProgressTime() override {}
  void UpdateProgressChanges() override {}
  void SuspendPlaceNotation() override {}
  void RestorePlaceNotation() override {}
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void FocusBellsView() override { ++focused; }
  void ResetKeyStates(bool) override {}
  void ShowBlueLineFrame(int) override {}
  int focused = 0;
};

class BlueLineViewTest : public DocTest {
 protected:
  BlueLineViewTest() {
    doc->m_options.SetTraceBellCount(1);  // nobody rings: the tenor of the method is traced
    pane.emplace(window, window, &frame, false);
    doc->AddView(&*pane);
    pane->OnInitialUpdate();
  }

  // The plain course of Plain Bob Minor, rung silently into the row lines.
  void PlainCourse() {
    Choose(AddComp("p", {}, 0, "Plain Course"), kPB);
    ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));
    doc->UpdateAllViews(nullptr, HINT_SELECTION_CHANGED);
  }

  // Row lines as the document keeps them, set by hand for the ringing cases.
  void SetRows(const std::vector<std::string>& lines) {
    doc->m_rows = lines;
    doc->m_rows.resize(lines.size() + 10);
    doc->m_nRows = static_cast<int>(lines.size());
  }

  void StartRinging(const std::vector<std::string>& lines) {
    SetRows(lines);
    doc->m_nBellsNeeded = 6;
    doc->m_actions.m_bRinging = true;
    doc->UpdateAllViews(nullptr, HINT_RINGING_STARTED);
    window.invalidated.clear();
    window.erased.clear();
  }

  RecordingCanvas PaintAll() {
    RecordingCanvas canvas;
    pane->Paint(canvas, {0, 0, window.width, window.height});
    return canvas;
  }

  static int Centre(int column) { return column * 10 + 3; }

  FakeRowsWindow window;
  FakeFrame frame;
  std::optional<CBlueLineView> pane;
};

// The texts drawn at one line top, joined.
std::string TextAt(const RecordingCanvas& canvas, int y) {
  std::string text;
  for (const CanvasCall& call : canvas.Of(CanvasCall::Text))
    if (call.rc.top == y) text += call.text;
  return text;
}

}  // namespace

TEST_F(BlueLineViewTest, PlainCourseShowsItsFirstRowsWithTheTenorsLine) {
  PlainCourse();
  EXPECT_EQ(pane->GetShownRows(), 1 + 60);  // rounds, then the course back to rounds
  // The first rows show from the top of the window.
  EXPECT_EQ(pane->GetCurrentLine(), 19);
  const RecordingCanvas canvas = PaintAll();
  EXPECT_EQ(TextAt(canvas, 0), " 123456 PBM");  // the method that starts
  for (int r = 1; r < 13; ++r)
    EXPECT_EQ(TextAt(canvas, r * 15).substr(1, 6), kPlainBobFirstLead[static_cast<std::size_t>(r - 1)]);
  EXPECT_EQ(TextAt(canvas, 11 * 15), " 132546_   ");  // the change after it ends the lead

  // The treble's figure is in the treble colour, the tenor's in its trace colour, and only
  // the tenor has a line: from its place in each row to its place in the next.
  CLineColour colours(doc.get());
  const uint32_t treble = colours.ColourOf('1'), tenor = colours.ColourOf('6');
  ASSERT_NE(treble, tenor);
  for (const CanvasCall& call : canvas.Of(CanvasCall::Text)) {
    const uint32_t want = call.text == "1" ? treble : call.text == "6" ? tenor : kColourBlack;
    if (call.rc.left > 0 && call.rc.left <= 60) {
      EXPECT_EQ(call.colour, want) << call.text;
    }
  }
  std::vector<std::string> rows = {"123456"};
  rows.insert(rows.end(), kPlainBobFirstLead.begin(), kPlainBobFirstLead.end());
  std::vector<CanvasRect> expected;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const int from = static_cast<int>(rows[r - 1].find('6')) + 1;
    const int to = static_cast<int>(rows[r].find('6')) + 1;
    const int y = static_cast<int>(r) * 15;
    expected.push_back({Centre(from), y - 15 + 7, Centre(to), y + 7});
  }
  std::vector<CanvasRect> drawn;
  for (const CanvasCall& call : canvas.Of(CanvasCall::Line))
    if (call.rc.bottom <= 12 * 15 + 7) drawn.push_back(call.rc);
  std::sort(drawn.begin(), drawn.end(), [](auto& a, auto& b) { return a.top < b.top; });
  drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
  EXPECT_EQ(drawn, expected);
  for (const CanvasCall& pen : canvas.Of(CanvasCall::Pen)) {
    EXPECT_EQ(pen.colour, tenor);
    EXPECT_EQ(pen.key, 1);
  }
}

TEST_F(BlueLineViewTest, TouchShowsItsCallsLeadEndsAndMethodNames) {
  Choose(AddComp(Code(0) + "-" + Code(1) + "p", {kPB, kLB}));
  ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));
  doc->UpdateAllViews(nullptr, HINT_SELECTION_CHANGED);
  const std::vector<std::string> lines = pane->ShownLines();
  ASSERT_GT(lines.size(), 24u);
  // The bob at the first lead end is marked on its row, which names the method that rings
  // from there; the row before it marks the lead end.
  EXPECT_EQ(lines[11], " 132546_   ");
  EXPECT_EQ(lines[12], "-123564 LBM");
  EXPECT_EQ(lines[20], " 145623 PBM");
  const RecordingCanvas canvas = PaintAll();
  std::optional<CanvasCall> mark;
  for (const CanvasCall& call : canvas.Of(CanvasCall::Text))
    if (call.text == "-" && call.rc.left == 0) mark = call;
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ(mark->colour, kColourBlack);
  EXPECT_EQ(TextAt(canvas, 12 * 15), "-123564 LBM");
}

TEST_F(BlueLineViewTest, RowsAreDrawnBellByBellWhileRinging) {
  StartRinging({" 123456    ", " 214365"});
  EXPECT_FALSE(window.scrollEnabled);
  EXPECT_FALSE(pane->GetDrawAll());
  const int B = kClientHeight - 15;

  // A bell that is not traced: its own cell only, drawn alone.
  doc->UpdateAllViews(nullptr, HINT_PLACE_STRUCK + 0);
  ASSERT_EQ(window.invalidated.size(), 1u);
  EXPECT_EQ(window.invalidated[0], (CanvasRect{10, B, 20, B + 15}));
  EXPECT_FALSE(window.erased[0]);
  RecordingCanvas one;
  pane->Paint(one, window.invalidated[0]);
  EXPECT_EQ(one.Texts(), (std::vector<std::string>{"2"}));
  EXPECT_TRUE(one.Of(CanvasCall::Line).empty());

  // The traced tenor: the band from the middle of the line above, and its segment.
  window.invalidated.clear();
  window.erased.clear();
  doc->UpdateAllViews(nullptr, HINT_PLACE_STRUCK + 4);
  ASSERT_EQ(window.invalidated.size(), 1u);
  EXPECT_EQ(window.invalidated[0], (CanvasRect{50, B - 8, Centre(6), B + 15}));
  RecordingCanvas tenor;
  pane->Paint(tenor, window.invalidated[0]);
  EXPECT_EQ(tenor.Texts(), (std::vector<std::string>{"6"}));
  ASSERT_EQ(tenor.Of(CanvasCall::Line).size(), 1u);
  EXPECT_EQ(tenor.Of(CanvasCall::Line)[0].rc, (CanvasRect{Centre(6), B - 8, Centre(5), B + 7}));

  // Two places struck before a paint: the merged box is drawn whole, the bottom row up to
  // and including the second of them.
  doc->UpdateAllViews(nullptr, HINT_PLACE_STRUCK + 1);
  doc->UpdateAllViews(nullptr, HINT_PLACE_STRUCK + 2);
  RecordingCanvas both;
  pane->Paint(both, {10, B, 40, B + 15});
  EXPECT_EQ(TextAt(both, B), " 214");
}

TEST_F(BlueLineViewTest, RowEndDrawsAMarkedTailAtOnceAndABlankOneNot) {
  StartRinging({" 123456", " 214365"});
  const int B = kClientHeight - 15;
  doc->m_rows[1] = " 214365    ";
  doc->m_rows[2] = " 241635";
  doc->m_nRows = 3;
  doc->UpdateAllViews(nullptr, HINT_NEW_ROW);
  EXPECT_TRUE(std::none_of(window.invalidated.begin(), window.invalidated.end(),
                           [&](const CanvasRect& rc) { return rc.left == 70 && rc.top == B; }));
  EXPECT_EQ(pane->GetShownRows(), 3);

  window.invalidated.clear();
  window.erased.clear();
  doc->m_rows[2] = " 241635_PBM";
  doc->UpdateAllViews(nullptr, HINT_NEW_ROW);
  ASSERT_FALSE(window.invalidated.empty());
  EXPECT_EQ(window.invalidated[0], (CanvasRect{70, B, 110, B + 15}));
  EXPECT_TRUE(window.erased[0]);
}

TEST_F(BlueLineViewTest, HiddenInstanceDrawsNothing) {
  PlainCourse();
  FakeRowsWindow floatWindow;
  CBlueLineView floating(floatWindow, floatWindow, nullptr, true);
  doc->AddView(&floating);
  floating.OnInitialUpdate();
  RecordingCanvas canvas;
  floating.Paint(canvas, {0, 0, 200, 300});
  EXPECT_TRUE(canvas.calls.empty());
  EXPECT_FALSE(floatWindow.shown);
  EXPECT_FALSE(PaintAll().calls.empty());
}

TEST_F(BlueLineViewTest, SwitchingToTheFloatingWindowKeepsTheRows) {
  PlainCourse();
  FakeRowsWindow floatWindow;
  floatWindow.width = floatWindow.height = 0;
  CBlueLineView floating(floatWindow, floatWindow, nullptr, true);
  doc->AddView(&floating);
  floating.OnInitialUpdate();
  const int width = (6 + 5) * 10 + kNonClientWidth;
  ASSERT_FALSE(frame.widths.empty());
  EXPECT_EQ(frame.widths.back(), width + 5);

  GetProfile().WriteProfileInt("Settings", "FloatBLHeight", 152);
  doc->m_viewStatus.m_bBlueLineOn = false;
  doc->UpdateAllViews(nullptr, HINT_LAYOUT_CHANGED);
  EXPECT_EQ(frame.widths.back(), 0);  // the pane's column closes
  EXPECT_TRUE(floatWindow.shown);
  // Placed in the bells view's corner at its stored height, as wide as the rows need.
  EXPECT_EQ(floatWindow.rect, (CanvasRect{800 - width, 600 - 152, 800, 600}));
  EXPECT_EQ(floating.ShownLines(), pane->ShownLines());
  RecordingCanvas canvas;
  floating.Paint(canvas, {0, 0, floatWindow.width, floatWindow.height});
  EXPECT_FALSE(canvas.Of(CanvasCall::Text).empty());
  RecordingCanvas hidden;
  pane->Paint(hidden, {0, 0, 200, 300});
  EXPECT_TRUE(hidden.calls.empty());

  doc->m_viewStatus.m_bBlueLineOn = true;
  doc->UpdateAllViews(nullptr, HINT_LAYOUT_CHANGED);
  EXPECT_FALSE(floatWindow.shown);
  EXPECT_EQ(frame.widths.back(), width + 5);
}

// The floating window stands over the right end of the bells view's striking strip, where late
// blows are marked: the strip ends where the window begins, and runs to the view's right edge
// again when the pane shows the rows.
TEST_F(BlueLineViewTest, TheFloatingWindowNarrowsTheStrikingStrip) {
  doc->m_viewStatus.m_bStrikingDisplayOn = true;
  CBellsView bells;
  bells.SetFontMetrics({64, 16, 56, 16, 16, 16, {}});
  doc->AddView(&bells);
  bells.OnInitialUpdate();
  bells.OnSize(800, 600);
  FakeRowsWindow floatWindow;
  floatWindow.width = floatWindow.height = 0;
  CBlueLineView floating(floatWindow, floatWindow, nullptr, true);
  doc->AddView(&floating);
  floating.OnInitialUpdate();
  auto stripRight = [&] { return bells.m_layout.ToDevice(bells.m_layout.m_rcStrikingStrip).right; };
  EXPECT_GE(stripRight(), 799);

  doc->m_viewStatus.m_bBlueLineOn = false;
  doc->UpdateAllViews(nullptr, HINT_LAYOUT_CHANGED);
  ASSERT_TRUE(floatWindow.shown);
  EXPECT_NEAR(stripRight(), floatWindow.rect.left - 1, 1);

  doc->m_viewStatus.m_bBlueLineOn = true;
  doc->UpdateAllViews(nullptr, HINT_LAYOUT_CHANGED);
  EXPECT_GE(stripRight(), 799);
}

TEST_F(BlueLineViewTest, ScrollsByKeysAndWheelOnlyWhenStoppedOrPaused) {
  PlainCourse();
  FocusRecorder focus;
  const int top = pane->GetCurrentLine();
  EXPECT_TRUE(pane->OnKeyDown(ScrollKey::Down));
  EXPECT_EQ(pane->GetCurrentLine(), top + 1);
  EXPECT_TRUE(pane->OnMouseWheel(120));
  EXPECT_EQ(pane->GetCurrentLine(), top);
  EXPECT_FALSE(pane->OnKeyDown(ScrollKey::PageDown));  // left to the main window

  doc->m_actions.m_bRinging = true;
  EXPECT_FALSE(pane->OnKeyDown(ScrollKey::Down));
  EXPECT_TRUE(pane->OnMouseWheel(-120));
  EXPECT_EQ(pane->GetCurrentLine(), top);
  EXPECT_EQ(focus.focused, 1);
  doc->m_actions.m_bPause = true;
  EXPECT_TRUE(pane->OnKeyDown(ScrollKey::Down));
  EXPECT_EQ(pane->GetCurrentLine(), top + 1);
}

TEST_F(BlueLineViewTest, DoubleClickChoosesARewindRowAtEverySecondRow) {
  PlainCourse();
  struct Case {
    int parity, y, row;
  };
  // Line 19 is at the bottom (y 285..299); line 0 at the top.
  for (const Case c : {Case{1, 5, -1}, Case{1, 20, 1}, Case{0, 290, 18}, Case{1, 290, 19},
                       Case{1, 35, 1}, Case{0, 35, 2}}) {
    SCOPED_TRACE(c.y);
    doc->m_nRowParity = c.parity;
    pane->OnLButtonDblClk(0, c.y);
    EXPECT_EQ(doc->m_nRewindRow, c.row);
    EXPECT_EQ(pane->GetRewindMark(), c.row);
  }
  // Rows after the mark are drawn on grey.
  const RecordingCanvas canvas = PaintAll();
  ASSERT_FALSE(canvas.Of(CanvasCall::Fill).empty());
  EXPECT_EQ(canvas.Of(CanvasCall::Fill).front().rc.top, 3 * 15);
  EXPECT_TRUE(prompts.Texts().empty());

  // While ringing, paused or not, a double click does nothing.
  doc->m_actions.m_bRinging = true;
  doc->UpdateAllViews(nullptr, HINT_RINGING_STARTED);
  doc->UpdateAllViews(nullptr, HINT_PAUSED);
  pane->OnLButtonDblClk(0, 20);
  EXPECT_EQ(doc->m_nRewindRow, 2);
}

TEST_F(BlueLineViewTest, RewindBeyondSixtyThousandRowsIsRefused) {
  std::vector<std::string> lines(kMaxRewindRow + 2, " 123456    ");
  SetRows(lines);
  doc->UpdateAllViews(nullptr, HINT_SELECTION_CHANGED);
  pane->SetCurrentLine(kMaxRewindRow + 1, false);
  doc->m_nRewindRow = 7;
  pane->OnLButtonDblClk(0, kClientHeight - 5);
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Vesk cannot rewind beyond 60,000 rows!"}));
  EXPECT_EQ(prompts.Requests()[0].caption, kDefaultCaption);
  EXPECT_EQ(doc->m_nRewindRow, 7);
}

TEST_F(BlueLineViewTest, LargeFontWhileRingingRedrawsTheStruckPartOfTheBottomRow) {
  StartRinging({" 123456    ", " 214365"});
  doc->UpdateAllViews(nullptr, HINT_PLACE_STRUCK + 0);
  doc->UpdateAllViews(nullptr, HINT_PLACE_STRUCK + 1);
  RecordingCanvas before;
  pane->Paint(before, {10, kClientHeight - 15, 30, kClientHeight});

  doc->m_options.SetLargeBlueLineFont(true);
  doc->UpdateAllViews(nullptr, HINT_OPTIONS_CHANGED);
  EXPECT_EQ(pane->GetRowHeight(), 30);
  EXPECT_EQ(pane->GetColumnWidth(), 20);
  EXPECT_EQ(frame.widths.back(), (6 + 5) * 20 + kNonClientWidth + 5);
  RecordingCanvas canvas;
  pane->Paint(canvas, {0, 0, 1, 1});
  EXPECT_EQ(TextAt(canvas, kClientHeight - 30), " 21");
}
