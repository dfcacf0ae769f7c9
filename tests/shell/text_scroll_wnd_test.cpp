#include "shell/text_scroll_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class FakeWindow : public ITextScrollWindow, public ITextScrollWndHost {
 public:
  int GetClientHeight() override { return height; }
  void SetScrollRange(int minPos, int maxPos) override { range = {minPos, maxPos}; }
  void SetScrollPos(int p) override { pos = p; }
  void Invalidate(int bottom) override { invalidated.push_back(bottom); }
  void ScrollContents(int dy, int) override { scrolled.push_back(dy); }
  void TakeFocus() override { ++focused; }
  int SetHelpId(int id) override { return std::exchange(helpId, id); }

  int height = 200;
  int pos = -1;
  std::pair<int, int> range{-1, -1};
  std::vector<int> invalidated, scrolled;
  int focused = 0;
  int helpId = 100;
};

class RecordingDC : public ITextScrollDC {
 public:
  void TextOut(int, int y, const std::string& text) override { written.push_back({y, text}); }
  void TextOutSelected(int, int y, const std::string& text) override {
    written.push_back({y, "*" + text});
  }
  const LineFont* SelectFont(const LineFont* font) override { return std::exchange(current, font); }
  void SetTransparentBackground() override {}

  std::vector<std::pair<int, std::string>> written;
  const LineFont* current = nullptr;
};

class TextScrollWndTest : public ::testing::Test {
 protected:
  TextScrollWndTest() : wnd(window, window) { wnd.SetLineSource(&lines, &count); }
  // The owner appends n lines and tells the window, as the port monitor's log does.
  void Add(int n) {
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(lines.size()));
    count += n;
    wnd.OnLinesAdded(n);
  }
  std::vector<std::pair<int, std::string>> Paint(int clipTop, int clipBottom) {
    RecordingDC dc;
    wnd.OnDraw(dc, clipTop, clipBottom);
    return dc.written;
  }

  FakeWindow window;
  CTextScrollWnd wnd;
  std::vector<std::string> lines;
  int count = 0;
};

TEST_F(TextScrollWndTest, GeometryOfTwelveSixteenPixelLinesBelowAnEightPixelStrip) {
  Add(5);
  ASSERT_EQ(wnd.GetCurrentLine(), 4);
  EXPECT_EQ(wnd.GetLinesPerPage(), 12);
  // Lines 0..4 in the bottom five places; the top seven stay empty.
  const auto written = Paint(0, 200);
  ASSERT_EQ(written.size(), 5u);
  EXPECT_EQ(written.front(), std::make_pair(8 + 7 * 16, std::string("line 0")));
  EXPECT_EQ(written.back(), std::make_pair(184, std::string("line 4")));
  for (const auto& [y, line] : {std::pair{0, -1}, {7, -1}, {184, 4}, {199, 4}, {183, 3}, {8, -1}})
    EXPECT_EQ(wnd.LineFromPoint(0, y), line) << "y " << y;
}

TEST_F(TextScrollWndTest, CurrentLineIsKeptWithinTheLinesAndTheBarFollows) {
  EXPECT_EQ(wnd.GetCurrentLine(), -1);
  Add(10);
  struct Case {
    int asked, current, pos;
  };
  for (const Case& c : {Case{-5, 0, 0}, Case{1000, 9, 1000}, Case{3, 3, 333}}) {
    wnd.SetCurrentLine(c.asked, true);
    EXPECT_EQ(wnd.GetCurrentLine(), c.current);
    EXPECT_EQ(window.pos, c.pos);
  }
  lines.resize(1);
  count = 1;
  wnd.SetCurrentLine(5, false);
  EXPECT_EQ(window.pos, 0);
  // A count far beyond what 32 bits hold times the scale.
  count = 3'000'000;
  lines.resize(3'000'000);
  wnd.SetCurrentLine(2'999'999, false);
  EXPECT_EQ(window.pos, 1000);
}

TEST_F(TextScrollWndTest, NewLinesFollowAtTheEndWithoutTakingTheFocus) {
  Add(1);
  Add(1);
  EXPECT_EQ(wnd.GetCurrentLine(), 1);
  EXPECT_EQ(window.scrolled, (std::vector<int>{-16, -16}));  // one line scrolled each time
  Add(3);
  EXPECT_EQ(wnd.GetCurrentLine(), 4);  // several lines: straight to the last
  EXPECT_EQ(window.scrolled.size(), 2u);
  EXPECT_EQ(window.focused, 0) << "the ringers' keys would go to the log";

  // The user scrolls back to read: the window takes the focus, and new lines wait below.
  wnd.OnVScroll(SB_LINEUP, 0);
  EXPECT_EQ(window.focused, 1);
  EXPECT_EQ(wnd.GetCurrentLine(), 3);
  Add(1);
  Add(4);
  EXPECT_EQ(wnd.GetCurrentLine(), 3);
}

TEST_F(TextScrollWndTest, AOneLineScrollPaintsOnlyTheLineThatCameIntoView) {
  Add(30);
  Paint(0, 200);
  // Down one line: the pixels moved up, and only the new bottom line is drawn.
  wnd.SetCurrentLine(28, true);
  Paint(0, 200);
  wnd.OnVScroll(SB_THUMBTRACK, 967);  // the thumb dragged to line 29 (30 x 967 / 1000)
  EXPECT_EQ(wnd.GetCurrentLine(), 29);
  EXPECT_EQ(window.scrolled.back(), -16);
  EXPECT_EQ(Paint(184, 200), (std::vector<std::pair<int, std::string>>{{184, "line 29"}}));
  // Up one line: only the new top line.
  wnd.OnVScroll(SB_LINEUP, 0);
  EXPECT_EQ(Paint(8, 24), (std::vector<std::pair<int, std::string>>{{8, "line 17"}}));
  // Any other damage, or a longer move, repaints every line.
  EXPECT_EQ(Paint(100, 120).size(), 12u);
  wnd.OnVScroll(SB_THUMBTRACK, 500);
  EXPECT_EQ(wnd.GetCurrentLine(), 15);
  EXPECT_EQ(Paint(184, 200).size(), 12u);
}

TEST_F(TextScrollWndTest, SelectingAndChoosingALineIsPostedToTheNotifyWindow) {
  QueuedUiPoster queue;
  SetUiPoster(&queue);
  Add(20);
  // Without a notify window nothing is selected or chosen.
  wnd.OnLButtonUp(0, 184);
  wnd.OnLButtonDblClk();
  wnd.OnChar();
  EXPECT_EQ(wnd.GetSelected(), -1);
  EXPECT_EQ(queue.Size(), 0u);
  EXPECT_EQ(window.focused, 1);  // a click takes the focus

  wnd.SetNotifyWindow(42);
  wnd.OnLButtonUp(0, 5);  // the empty strip
  EXPECT_EQ(wnd.GetSelected(), -1);
  wnd.OnLButtonUp(0, 170);  // the line above the bottom one
  EXPECT_EQ(wnd.GetSelected(), 18);
  const auto written = Paint(0, 200);
  EXPECT_EQ(written[10], std::make_pair(168, std::string("*line 18")));
  wnd.OnLButtonDblClk();
  wnd.OnChar();
  const auto posted = queue.TakeAll();
  ASSERT_EQ(posted.size(), 2u);
  for (const PostedMessage& m : posted) {
    EXPECT_EQ(m.target, 42u);
    EXPECT_EQ(m.msg, WM_TEXTSCROLL_SELECT);
    EXPECT_EQ(m.msg, 0x41Au);
    EXPECT_EQ(m.wParam, 0u);
    EXPECT_EQ(m.lParam, 18);
  }
  SetUiPoster(nullptr);
}

TEST_F(TextScrollWndTest, TheHelpTopicIsTheWindowsWhileItHasTheFocus) {
  wnd.OnSetFocus();
  EXPECT_EQ(window.helpId, kTextScrollWndHelpId);
  wnd.OnSetFocus();  // focus again without leaving
  wnd.OnKillFocus();
  EXPECT_EQ(window.helpId, 100);
  wnd.OnKillFocus();
  EXPECT_EQ(window.helpId, 100);
}

}  // namespace
