/*
 * Tests the scrolling text view against a fake window and a drawing context that records what they
 * are asked to do. The view reads its lines and their count through pointers it is given, and
 * keeps a current line that is drawn at the bottom of the client area, with the lines before it
 * stacked above. The window's scroll bar runs from 0 to 1000. Each test sets the current line
 * first, then checks the geometry, the painting or the scroll results that follow from it.
 */
#include "shell/text_scroll_view.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Records each call the view makes on its window; an Invalidate bottom of -1 stands for the whole
// client area, and 85 for everything above the bottom line.
class FakeScrollWindow : public ITextScrollWindow {
 public:
  int GetClientHeight() override { return height; }
  void SetScrollRange(int minPos, int maxPos) override { range = {minPos, maxPos}; }
  void SetScrollPos(int p) override { pos = p; }
  void Invalidate(int bottom) override { invalidated.push_back(bottom); }
  void ScrollContents(int dy, int clipTop) override { scrolled.push_back({dy, clipTop}); }

  int height = 100;
  int pos = -1;
  std::pair<int, int> range{-1, -1};
  std::vector<int> invalidated;
  std::vector<std::pair<int, int>> scrolled;
};

// Keeps every line written with its y, and every font selected, so a test can check both the order
// of drawing and that the old font is put back.
class RecordingDC : public ITextScrollDC {
 public:
  void TextOut(int x, int y, const std::string& text) override {
    EXPECT_EQ(x, 0);
    written.push_back({y, text});
  }
  // Returns the font it replaces, as a device context does, so the view can select that font again
  // when it finishes.
  const LineFont* SelectFont(const LineFont* font) override {
    const LineFont* old = current;
    current = font;
    fonts.push_back(font);
    return old;
  }
  void SetTransparentBackground() override { transparent = true; }

  std::vector<std::pair<int, std::string>> written;
  std::vector<const LineFont*> fonts;
  const LineFont* current = nullptr;
  bool transparent = false;
};

class TextScrollViewTest : public ::testing::Test {
 protected:
  // The view keeps a reference to window, which is declared before it and so is built first.
  TextScrollViewTest() : view(window) { SetLines(20); }
  // The view reads through &lines and &count, so a later change to count is seen without calling
  // SetLineSource again.
  void SetLines(int n) {
    lines.clear();
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    count = n;
    view.SetLineSource(&lines, &count);
  }

  FakeScrollWindow window;
  CTextScrollView view;
  std::vector<std::string> lines;
  int count = 0;
};

TEST_F(TextScrollViewTest, GeometryOfWholeLinesBelowAnEmptyStrip) {
  // 100 pixels of 15-pixel lines: 6 whole lines below a 10-pixel strip.
  view.SetCurrentLine(10, false);
  EXPECT_EQ(view.GetLinesPerPage(), 6);
  EXPECT_EQ(view.GetTopMargin(0), 10);
  EXPECT_EQ(view.GetTopMargin(30), 30);
  EXPECT_EQ(view.GetBottomLineTop(), 85);
  struct Case {
    int y, line;
  };
  for (const Case& c : {Case{0, -1}, Case{9, -1}, Case{10, 5}, Case{24, 5}, Case{25, 6},
                        Case{84, 9}, Case{85, 10}, Case{99, 10}})
    EXPECT_EQ(view.LineFromPoint(0, c.y), c.line) << "y " << c.y;
  // Near the start, places above line 0 are empty.
  view.SetCurrentLine(2, false);
  EXPECT_EQ(view.LineFromPoint(0, 55), 0);
  EXPECT_EQ(view.LineFromPoint(0, 40), -1);
}

TEST_F(TextScrollViewTest, DrawsTheLinesEndingAtTheCurrentOneFromTheBottomUp) {
  view.SetCurrentLine(10, false);
  RecordingDC dc;
  view.OnDraw(dc, 0, 100);
  const std::vector<std::pair<int, std::string>> expected = {
      {10, "line 5"}, {25, "line 6"}, {40, "line 7"}, {55, "line 8"}, {70, "line 9"}, {85, "line 10"}};
  EXPECT_EQ(dc.written, expected);
  EXPECT_TRUE(dc.transparent);
  // A clip band of one line paints that line only.
  RecordingDC band;
  view.OnDraw(band, 40, 55);
  EXPECT_EQ(band.written, (std::vector<std::pair<int, std::string>>{{40, "line 7"}}));
  // DrawLines gives the same places.
  RecordingDC all;
  view.DrawLines(all, 10);
  EXPECT_EQ(all.written, expected);
}

TEST_F(TextScrollViewTest, DrawAllOffLeavesTheLastLineOfTheSourceToTheOwner) {
  view.SetCurrentLine(19, false);
  EXPECT_TRUE(view.SetDrawAll(false));
  RecordingDC dc;
  view.OnDraw(dc, 0, 100);
  ASSERT_EQ(dc.written.size(), 5u);
  EXPECT_EQ(dc.written.back(), (std::pair<int, std::string>{70, "line 18"}));
  RecordingDC lines;
  view.DrawLines(lines, 19);
  EXPECT_EQ(lines.written.size(), 5u);
  // A redraw repaints only above the bottom line.
  view.SetCurrentLine(5, true);
  EXPECT_EQ(window.invalidated.back(), 85);
  EXPECT_FALSE(view.SetDrawAll(true));
  view.SetCurrentLine(5, true);
  EXPECT_EQ(window.invalidated.back(), -1);
}

TEST_F(TextScrollViewTest, TheFontIsSelectedForTheLinesAndPutBack) {
  const LineFont font{"Monospace", 9, true};
  // With 18-pixel lines the first line starts at 100 % 18 = 10, and the font is selected once for
  // the lines and once more to restore the old one (null here).
  view.SetLineFont(&font, 18);
  view.SetCurrentLine(10, false);
  RecordingDC dc;
  view.OnDraw(dc, 0, 100);
  ASSERT_EQ(dc.fonts.size(), 2u);
  EXPECT_EQ(dc.fonts[0], &font);
  EXPECT_EQ(dc.fonts[1], nullptr);
  EXPECT_EQ(dc.written.front().first, 100 % 18);
  // A line height of 0 would divide by zero everywhere: it is kept at 1.
  view.SetLineFont(nullptr, 0);
  EXPECT_EQ(view.GetLineHeight(), 1);
  EXPECT_EQ(view.GetLinesPerPage(), 100);
}

TEST_F(TextScrollViewTest, CurrentLineIsClampedAndTheBarFollowsOnAScaleOf1000) {
  struct Case {
    int lines, asked, current, pos;
  };
  // The bar is current * 1000 / (lines - 1): 5 of 20 gives 5000 / 19 = 263, a single line gives 0
  // without dividing by zero, and an empty list gives line -1.
  for (const Case& c : {Case{20, 5, 5, 263}, Case{20, -4, 0, 0}, Case{20, 99, 19, 1000},
                        Case{1, 7, 0, 0}, Case{0, 3, -1, 0}, Case{2, 1, 1, 1000}}) {
    SetLines(c.lines);
    view.SetCurrentLine(c.asked, false);
    EXPECT_EQ(view.GetCurrentLine(), c.current) << c.lines << " lines, asked " << c.asked;
    EXPECT_EQ(window.pos, c.pos) << c.lines << " lines, asked " << c.asked;
  }
}

TEST_F(TextScrollViewTest, LongRecordsScrollWithoutOverflow) {
  // A line count times the scale that would overflow 32 bits.
  count = 3'000'000;
  view.SetLineSource(nullptr, &count);
  view.SetCurrentLine(2'999'999, false);
  EXPECT_EQ(window.pos, 1000);
  view.SetCurrentLine(1'500'000, false);
  EXPECT_EQ(window.pos, 500);
  // A thumb position maps to pos * count / 1000: 999 * 3,000,000 / 1000 = 2,997,000.
  view.OnVScroll(SB_THUMBPOSITION, 999);
  EXPECT_EQ(view.GetCurrentLine(), 2'997'000);
  // A thumb position outside the scale is taken at its end.
  view.OnVScroll(SB_THUMBPOSITION, -5);
  EXPECT_EQ(view.GetCurrentLine(), 0);
}

TEST_F(TextScrollViewTest, ScrollRequestsAndKeys) {
  struct Case {
    const char* what;
    int start;
    // Key cases are encoded as -1 - key, so they stay negative and apart from any ScrollCode; the
    // loop decodes them the same way.
    int code;  // a ScrollCode, or -1 - key for a key
    int pos;
    int current;
    int lastCode;
    // Positive moves the contents down (line up), negative moves them up.
    int scrolledBy;  // contents moved by one line (0 none), else repainted
  };
  constexpr int kHome = -1 - static_cast<int>(ScrollKey::Home);
  constexpr int kEnd = -1 - static_cast<int>(ScrollKey::End);
  constexpr int kUp = -1 - static_cast<int>(ScrollKey::Up);
  constexpr int kPageDown = -1 - static_cast<int>(ScrollKey::PageDown);
  const Case cases[] = {
      {"line up", 10, SB_LINEUP, 0, 9, SB_LINEUP, 15},
      {"line up at the top", 0, SB_LINEUP, 0, 0, SCROLL_NOTHING_MOVED, 0},
      {"line down", 10, SB_LINEDOWN, 0, 11, SB_LINEDOWN, -15},
      {"line down at the end", 19, SB_LINEDOWN, 0, 19, SCROLL_NOTHING_MOVED, 0},
      {"page up", 10, SB_PAGEUP, 0, 5, SB_PAGEUP, 0},
      {"page down", 10, SB_PAGEDOWN, 0, 15, SB_PAGEDOWN, 0},
      {"page up near the top", 3, SB_PAGEUP, 0, 0, SB_PAGEUP, 0},
      {"thumb to the end", 3, SB_THUMBPOSITION, 1000, 19, SB_THUMBPOSITION, 0},
      {"thumb dragged one line down", 10, SB_THUMBTRACK, 550, 11, SB_LINEDOWN, -15},
      {"thumb dragged one line up", 10, SB_THUMBTRACK, 450, 9, SB_LINEUP, 15},
      {"thumb dragged onto its line", 10, SB_THUMBTRACK, 500, 10, SCROLL_NOTHING_MOVED, 0},
      {"thumb dragged far", 10, SB_THUMBTRACK, 100, 2, SB_THUMBTRACK, 0},
      {"end of scroll", 10, SB_ENDSCROLL, 0, 10, SB_ENDSCROLL, 0},
      {"home key: the first page", 10, kHome, 0, 5, SB_ENDSCROLL, 0},
      {"end key", 3, kEnd, 0, 19, SB_ENDSCROLL, 0},
      {"up key", 10, kUp, 0, 9, SB_LINEUP, 15},
      {"page down key", 10, kPageDown, 0, 15, SB_PAGEDOWN, 0},
  };
  for (const Case& c : cases) {
    view.SetCurrentLine(c.start, false);
    // Ends any drag left by the previous case, so each case starts from the same last scroll code.
    view.OnVScroll(SB_ENDSCROLL, 0);
    // Cleared so that only the case's own movement is counted.
    window.scrolled.clear();
    if (c.code >= 0)
      view.OnVScroll(c.code, c.pos);
    else
      EXPECT_TRUE(view.OnKeyDown(static_cast<ScrollKey>(-1 - c.code)));
    EXPECT_EQ(view.GetCurrentLine(), c.current) << c.what;
    EXPECT_EQ(view.GetLastScrollCode(), c.lastCode) << c.what;
    if (c.scrolledBy) {
      ASSERT_EQ(window.scrolled.size(), 1u) << c.what;
      // Only the lines below the empty strip move.
      EXPECT_EQ(window.scrolled[0], (std::pair<int, int>{c.scrolledBy, 10})) << c.what;
    } else {
      EXPECT_TRUE(window.scrolled.empty()) << c.what;
    }
  }
  EXPECT_FALSE(view.OnKeyDown(ScrollKey::Other));
}

TEST_F(TextScrollViewTest, WheelAndHomeOnAShortList) {
  view.SetCurrentLine(10, false);
  EXPECT_TRUE(view.OnMouseWheel(120));
  EXPECT_EQ(view.GetCurrentLine(), 9);
  // A delta of 0 moves down, like -120, so 9 goes to 10 and then to 11.
  EXPECT_TRUE(view.OnMouseWheel(-120));
  EXPECT_TRUE(view.OnMouseWheel(0));
  EXPECT_EQ(view.GetCurrentLine(), 11);
  // Three lines, fewer than a page: Home shows the last line there is.
  SetLines(3);
  view.SetCurrentLine(0, false);
  view.OnKeyDown(ScrollKey::Home);
  EXPECT_EQ(view.GetCurrentLine(), 2);
  RecordingDC dc;
  view.OnDraw(dc, 0, 100);
  EXPECT_EQ(dc.written, (std::vector<std::pair<int, std::string>>{
                            {55, "line 0"}, {70, "line 1"}, {85, "line 2"}}));
}

TEST_F(TextScrollViewTest, EmptyListAndInitialUpdate) {
  SetLines(0);
  view.SetCurrentLine(0, true);
  EXPECT_EQ(view.GetCurrentLine(), -1);
  RecordingDC dc;
  view.OnDraw(dc, 0, 100);
  EXPECT_TRUE(dc.written.empty());
  view.OnVScroll(SB_LINEDOWN, 0);
  EXPECT_EQ(view.GetLastScrollCode(), SCROLL_NOTHING_MOVED);
  view.OnInitialUpdate();
  // Initial update sets the 0 to 1000 scale and invalidates the whole client area.
  EXPECT_EQ(window.range, (std::pair<int, int>{0, 1000}));
  EXPECT_EQ(window.invalidated.back(), -1);
  // A count that runs ahead of its array draws nothing past the array.
  SetLines(3);
  count = 5;
  // The current line can be 4 because count says 5, but only the three strings the vector holds
  // are drawn.
  view.SetCurrentLine(4, false);
  RecordingDC ahead;
  view.OnDraw(ahead, 0, 100);
  EXPECT_EQ(ahead.written.size(), 3u);
}

}  // namespace
