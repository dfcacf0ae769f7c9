// The main window's rules that need no window: the three columns, the stored placement, the
// band order, the progress time and the order in which help is tried.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/test_temp_dir.h"
#include "platform/profile.h"
#include "shell/frame_commands.h"
#include "shell/help_topics.h"
#include "shell/splitter3.h"
#include "shell/vesk3_app.h"
#include "shell/window_placement.h"

using Widths = CSplitter3::Widths;
using Moved = CSplitter3::Moved;

// Before anything is recorded, the minimum width is 0 and the layout returns the widths it was
// given, even when a bar was moved.
TEST(Splitter3, BehavesAsAnySplitterUntilTheRowsPaneSetsItsWidth) {
  CSplitter3 s;
  EXPECT_EQ(s.GetMinWidth(), 0);
  EXPECT_EQ(s.RecalcLayout(900, {150, 500, 180}, Moved::FirstBar), (Widths{150, 500, 180}));
  EXPECT_FALSE(s.IsRecorded());
}

// The record is 150 | 500 | 180 at 830. At 930 the middle takes the extra 100, giving 600. At 200
// the two outer panes alone need 330, so the middle drops to 0. Dragging the first bar to 200
// takes 50 from the middle (450). Dragging the second bar to 560 takes 60 from the right pane
// (120).
TEST(Splitter3, EachLayoutMovesWidthByTheRules) {
  struct Case {
    const char* what;
    int client;
    Widths columns;  // as they stand when laid out
    Moved moved;
    Widths expected;
  };
  // Recorded at client 830 with 150 | 500 | 180.
  const Case cases[] = {
      {"nothing changed", 830, {150, 500, 180}, Moved::Nothing, {150, 500, 180}},
      {"window 100 wider: the bells view takes it", 930, {150, 500, 180}, Moved::Nothing,
       {150, 600, 180}},
      {"window narrower than the outer panes: bells view at 0", 200, {150, 500, 180},
       Moved::Nothing, {150, 0, 180}},
      {"first bar dragged right", 830, {200, 500, 180}, Moved::FirstBar, {200, 450, 180}},
      {"second bar dragged right", 830, {150, 560, 180}, Moved::SecondBar, {150, 560, 120}},
      {"the splitter squeezed the methods pane: the record stands", 830, {94, 556, 180},
       Moved::Nothing, {150, 500, 180}},
      {"the splitter moved the second bar itself: the record stands", 830, {150, 400, 280},
       Moved::Nothing, {150, 500, 180}},
  };
  // A fresh splitter for each case keeps one case's record out of the next.
  for (const Case& c : cases) {
    CSplitter3 s;
    s.RecordSizes(830, {150, 500, 180});
    EXPECT_EQ(s.RecalcLayout(c.client, c.columns, c.moved), c.expected) << c.what;
  }
}

// A window squeezed below its minimum (a window manager that ignores it) and widened again
// gets the columns back as they were; the methods pane keeps its width for the profile.
TEST(Splitter3, ARecordBelowZeroIsKeptSoTheBellsViewComesBackWhenTheWindowWidens) {
  CSplitter3 s;
  s.RecordSizes(830, {150, 500, 180});
  // 830 to 230 is 600 less, so the middle's record becomes 500 - 600 = -100, and it is shown at 0.
  s.RecalcLayout(230, {150, 500, 180}, Moved::Nothing);  // 600 narrower: record -100, pane 0
  EXPECT_EQ(s.m_nRecordedCol[1], -100);
  s.RecalcLayout(230, {40, 1, 180}, Moved::Nothing);  // the splitter fits what it can
  // Widening by 200 brings the record to -100 + 200 = 100, and the outer panes return to 150 and
  // 180, not the 40 the splitter had fitted.
  EXPECT_EQ(s.RecalcLayout(430, {40, 1, 180}, Moved::Nothing), (Widths{150, 100, 180}));
  // The minimum is the two outer widths plus 50 for the bells view.
  EXPECT_EQ(s.GetMinWidth(), 150 + 50 + 180);
}

TEST(Splitter3, TheRowsPaneWidthRecordsOnceAndComesFromTheBellsView) {
  CSplitter3 s;
  // A rows-pane width of 250 takes its extra 70 from the bells view (500 to 430) and leaves the
  // first pane alone. Once this first call has recorded the sizes, IsRecorded is true.
  EXPECT_EQ(s.SetBlueLineWidth(830, {150, 500, 180}, 250), (Widths{150, 430, 250}));
  EXPECT_TRUE(s.IsRecorded());
  EXPECT_EQ(s.GetMinWidth(), 150 + 50 + 250);
  // Narrowing the rows pane to 200 gives its 50 back to the bells view (480), and the recorded
  // window width stays at 830.
  EXPECT_EQ(s.SetBlueLineWidth(830, {150, 430, 250}, 200), (Widths{150, 480, 200}));
  EXPECT_EQ(s.m_nRecordedWidth, 830);
}

// There must be exactly four integers, with surrounding spaces and CR LF allowed. The text is
// rejected when the right edge is left of the left edge, the rectangle is only 40 wide, a value
// overflows, or it is 200000; 13000 is still accepted.
TEST(WindowPlacement, StoredRectIsFourCheckedNumbers) {
  struct Case {
    const char* text;
    bool ok;
    PlacementRect rect;
  };
  const Case cases[] = {
      {"0010 0010 0640 0512", true, {10, 10, 640, 512}},
      {"-008 -008 1288 0808", true, {-8, -8, 1288, 808}},
      {"12345 0010 13000 0700", true, {12345, 10, 13000, 700}},  // wider than the fixed fields
      {"  10 10 640 512 \r\n", true, {10, 10, 640, 512}},
      {"", false, {}},
      {"0010 0010 0640", false, {}},                 // three numbers
      {"0010 0010 0640 0512 9", false, {}},          // five
      {"0010 0010 06x0 0512", false, {}},            // not a number
      {"0640 0010 0010 0512", false, {}},            // right left of left
      {"0010 0010 0050 0512", false, {}},            // too narrow to use
      {"0 0 99999999999 500", false, {}},            // overflows
      {"0 0 200000 500", false, {}},                 // beyond any desktop
  };
  for (const Case& c : cases) {
    const auto rect = ParsePlacementRect(c.text);
    EXPECT_EQ(rect.has_value(), c.ok) << c.text;
    // The rectangle is compared only when both sides report success; a wrong result on a case that
    // should fail is already caught by the has_value check.
    if (rect && c.ok) {
      EXPECT_EQ(*rect, c.rect) << c.text;
    }
  }
  // Each field is zero-padded to four characters, and a minus sign uses one of them, as in "-008".
  EXPECT_EQ(FormatPlacementRect({10, 10, 640, 512}), "0010 0010 0640 0512");
  EXPECT_EQ(FormatPlacementRect({-8, 5, 1288, 808}), "-008 0005 1288 0808");
}

// On 1024 by 768 the default ends at 640, 512; on 800 by 600 it ends at 720, 540; on 1280 by 800
// it ends at 666, 533. All start at 10, 10.
TEST(WindowPlacement, DefaultFollowsTheScreenSize) {
  EXPECT_EQ(DefaultPlacementRect(1024, 768), (PlacementRect{10, 10, 640, 512}));
  EXPECT_EQ(DefaultPlacementRect(800, 600), (PlacementRect{10, 10, 720, 540}));
  EXPECT_EQ(DefaultPlacementRect(1280, 800), (PlacementRect{10, 10, 666, 533}));
}

// A rectangle that overhangs is moved, keeping its size, to end at the display edge (2800 on a
// 1366 display gives 566..1366). One far off goes to 0, 0, and one too large is cut to the
// display. A rectangle with 680 of its 800 width on the second display is moved onto that display
// (1920), not the first.
TEST(WindowPlacement, ARectOffEveryDisplayComesBackOntoOne) {
  const std::vector<PlacementRect> laptop{{0, 0, 1366, 740}};
  const std::vector<PlacementRect> two{{0, 0, 1920, 1050}, {1920, 0, 3200, 1024}};
  struct Case {
    const char* what;
    PlacementRect rect;
    const std::vector<PlacementRect>* displays;
    PlacementRect expected;
  };
  const Case cases[] = {
      {"on the display: unchanged", {100, 100, 900, 700}, &laptop, {100, 100, 900, 700}},
      {"was on the second monitor", {2000, 100, 2800, 700}, &laptop, {566, 100, 1366, 700}},
      {"far off to the left", {-5000, -900, -4200, -300}, &laptop, {0, 0, 800, 600}},
      {"larger than the display", {0, 0, 2500, 1600}, &laptop, {0, 0, 1366, 740}},
      {"mostly on the second display", {1800, 50, 2600, 650}, &two, {1920, 50, 2720, 650}},
      {"still on the second display", {2000, 100, 2800, 700}, &two, {2000, 100, 2800, 700}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClampOntoDisplays(c.rect, *c.displays), c.expected) << c.what;
}

// The placement is stored under "Window size": the rectangle as "Rect" in the fixed format, plus
// an "icon" flag. A minimised save with its flag true loads as maximised; with false it loads as
// normal and writes icon 0, where the default 9 would show its absence.
TEST(WindowPlacement, ProfileRoundTripAndDamagedValues) {
  TempDir dir;
  CProfile profile(dir.File("vesk.ini"));
  const std::vector<PlacementRect> screen{{0, 0, 1024, 768}};
  // Nothing stored: the default.
  EXPECT_EQ(LoadWindowPlacement(profile, screen).rect, (PlacementRect{10, 10, 640, 512}));

  // Closed maximised: comes back maximised, with the normal rectangle kept.
  SaveWindowPlacement(profile, {{20, 30, 700, 600}, PlacementShow::Maximised, false});
  EXPECT_EQ(profile.GetProfileString("Window size", "Rect"), "0020 0030 0700 0600");
  WindowPlacement p = LoadWindowPlacement(profile, screen);
  EXPECT_EQ(p.show, PlacementShow::Maximised);
  EXPECT_EQ(p.rect, (PlacementRect{20, 30, 700, 600}));

  // Closed minimised: maximised again only when it was maximised before.
  SaveWindowPlacement(profile, {{20, 30, 700, 600}, PlacementShow::Minimised, true});
  EXPECT_EQ(LoadWindowPlacement(profile, screen).show, PlacementShow::Maximised);
  SaveWindowPlacement(profile, {{20, 30, 700, 600}, PlacementShow::Minimised, false});
  EXPECT_EQ(LoadWindowPlacement(profile, screen).show, PlacementShow::Normal);
  EXPECT_EQ(profile.GetProfileInt("Window size", "icon", 9), 0);

  // "icon" set by other means is honoured.
  profile.WriteProfileInt("Window size", "icon", 1);
  EXPECT_EQ(LoadWindowPlacement(profile, screen).show, PlacementShow::Minimised);

  // A damaged value gives the default placement.
  profile.WriteProfileString("Window size", "Rect", "0020 00#0 0700 0600");
  EXPECT_EQ(LoadWindowPlacement(profile, screen).rect, (PlacementRect{10, 10, 640, 512}));
}

// MoveBand puts band id at the given position. Applying the stored list index by index, 5 to 0
// gives 5 0 1 2 3 4 and the later moves walk 0 to the end. Ids outside 0..5 leave the order
// unchanged. Moving 1 to 4 gives 0 2 3 4 1 5.
TEST(FrameBands, StoredOrderMovesBandsAndIgnoresUnknownIds) {
  using Order = std::array<int, 6>;
  const Order start{0, 1, 2, 3, 4, 5};
  // "Band 0" = 5 and "Band 5" = 0: Help first, File last.
  Order order = start;
  const int stored[6] = {5, 1, 2, 3, 4, 0};
  for (int i = 0; i < 6; ++i) order = MoveBand(order, stored[i], i);
  EXPECT_EQ(order, (Order{5, 1, 2, 3, 4, 0}));
  EXPECT_EQ(MoveBand(start, 9, 0), start);
  EXPECT_EQ(MoveBand(start, -1, 2), start);
  EXPECT_EQ(MoveBand(start, 1, 4), (Order{0, 2, 3, 4, 1, 5}));
}

// Seconds are dropped (59 gives 00:00), and hours wrap at a day: 25 h 5 min shows as 01:05.
TEST(FrameProgress, TimeShowsHoursWithinTheDayAndMinutes) {
  EXPECT_EQ(FormatElapsedTime(0), "00:00");
  EXPECT_EQ(FormatElapsedTime(59), "00:00");
  EXPECT_EQ(FormatElapsedTime(3 * 3600 + 7 * 60 + 30), "03:07");
  EXPECT_EQ(FormatElapsedTime(25 * 3600 + 5 * 60), "01:05");
}

namespace {

// Each attempt is noted in order in tried. The viewer finds a page only when its name occurs in
// viewerHas; the browser succeeds only when browserWorks is set.
class FakeHelpViewer : public IHelpViewer {
 public:
  bool DisplayPage(const std::string& page) override {
    tried.push_back("viewer " + page);
    return viewerHas.find(page) != std::string::npos;
  }
  bool OpenInBrowser(const std::string& page) override {
    tried.push_back("browser " + page);
    return browserWorks;
  }
  void ShowFailure(const std::string& text) override { tried.push_back("message " + text); }
  std::string viewerHas;  // pages the viewer finds, run together
  bool browserWorks = false;
  std::vector<std::string> tried;
};

}  // namespace

// The order is: the topic's page in the viewer, then main_index.html in the viewer, then the
// browser with the main page, then the failure message. A topic with no page of its own starts at
// the main page, and false is returned only after the message.
TEST(Help, TopicThenMainTopicThenBrowserThenMessage) {
  FakeHelpViewer all;
  all.viewerHas = "main_index.html whats_new.html";
  EXPECT_TRUE(ShowHelpTopic(kHelpWhatsNewTopic, all));
  EXPECT_EQ(all.tried, (std::vector<std::string>{"viewer whats_new.html"}));

  FakeHelpViewer mainOnly;
  mainOnly.viewerHas = "main_index.html";
  EXPECT_TRUE(ShowHelpTopic(kHelpWhatsNewTopic, mainOnly));
  EXPECT_EQ(mainOnly.tried,
            (std::vector<std::string>{"viewer whats_new.html", "viewer main_index.html"}));

  FakeHelpViewer browser;
  browser.browserWorks = true;
  EXPECT_TRUE(ShowHelpTopic(12345, browser));  // a topic without a page goes to the main one
  EXPECT_EQ(browser.tried,
            (std::vector<std::string>{"viewer main_index.html", "browser main_index.html"}));

  FakeHelpViewer none;
  EXPECT_FALSE(ShowHelpTopic(kHelpMainTopic, none));
  EXPECT_EQ(none.tried.back(), "message Failed to launch help.");
}
