// The real program's main window as a user meets it: every part of the window is drawn (menu
// bar, toolbars, the three panes, status bar), Start clicked on the toolbar starts the bells,
// F1 on the main window does nothing while Help Topics opens the help (which does not keep the
// program running once the main window closes), the About box holds the window until it is
// closed, and the window comes back where it was left.
// The screenshots are kept beside the test program, in artefacts/, as frame-*.ppm.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/profile.h"
#include "program_fixture.h"
#include "program_steps.h"

using namespace program;

namespace {

struct Region {
  int left, top, right, bottom;
};

// The colours in a part of a window, and how many pixels are dark (text, outlines).
struct RegionLook {
  std::size_t colours = 0, dark = 0;
};

RegionLook Look(const Shot& shot, Region r) {
  std::set<uint32_t> colours;
  RegionLook look;
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, shot.height); ++y)
    for (int x = std::max(r.left, 0); x < std::min(r.right, shot.width); ++x) {
      const uint32_t p = shot.At(x, y);
      colours.insert(p);
      look.dark += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 240;
    }
  look.colours = colours.size();
  return look;
}

// The middle of the pixels in a band of the toolbar row below the menu bar that pass a test.
std::optional<std::pair<int, int>> Centre(const Shot& shot, int fromX, int toX,
                                          bool (*wanted)(int r, int g, int b)) {
  long sx = 0, sy = 0, n = 0;
  for (int y = 25; y < std::min(80, shot.height); ++y)
    for (int x = std::max(fromX, 0); x < std::min(toX, shot.width); ++x) {
      const uint32_t p = shot.At(x, y);
      if (wanted((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  if (n < 10) return std::nullopt;
  return std::make_pair(static_cast<int>(sx / n), static_cast<int>(sy / n));
}

// The Start button: the bell just left of Go's green arrow on the Ringing bar.
std::optional<std::pair<int, int>> StartButton(const Shot& shot) {
  const auto go = Centre(shot, 0, shot.width, [](int r, int g, int b) { return g > 150 && g - r > 40 && g - b > 30; });
  if (!go) return std::nullopt;
  return Centre(shot, go->first - 55, go->first - 18, [](int r, int g, int b) { return r > g && g > b && r - b > 60; });
}

struct Geometry {
  int x = -1, y = -1, width = -1, height = -1;
};

Geometry GeometryOf(unsigned long window) {
  Geometry g;
  std::istringstream out(Shell("xdotool getwindowgeometry --shell " + std::to_string(window) + " 2>/dev/null"));
  std::string line;
  while (std::getline(out, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") g.x = value;
    if (key == "Y") g.y = value;
    if (key == "WIDTH") g.width = value;
    if (key == "HEIGHT") g.height = value;
  }
  return g;
}

// The least width the window asks of the window manager; -1 when it asks none.
int MinWidthOf(unsigned long window) {
  int width = -1;
  if (::Display* d = XOpenDisplay(nullptr)) {
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(d, window, &hints, &supplied) && (hints.flags & PMinSize))
      width = hints.min_width;
    XCloseDisplay(d);
  }
  return width;
}

std::vector<std::string> OtherWindowTitles(pid_t pid, unsigned long mainWindow) {
  std::vector<std::string> titles;
  std::istringstream ids(Shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                               " --name '.' 2>/dev/null"));
  std::string id;
  while (std::getline(ids, id))
    if (std::strtoul(id.c_str(), nullptr, 10) != mainWindow)
      titles.push_back(Shell("xdotool getwindowname " + id + " 2>/dev/null"));
  return titles;
}

class ProgramFrame : public ProgramTest {
 protected:
  // Starts the program on the test's data folder; the main window, with the tip of a first
  // start closed, given the keyboard.
  unsigned long Start() {
    const unsigned long window = StartProgram(OnDataFolder());
    if (window == 0) return 0;
    Shell("xdotool windowfocus --sync " + std::to_string(window) + " 2>/dev/null");
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    return window;
  }
};

}  // namespace

TEST_F(ProgramFrame, EveryPartIsDrawnAndStartOnTheToolbarRingsTheBells) {
  const unsigned long window = Start();
  ASSERT_NE(window, 0u) << "no main window";
  const Shot before = Capture(window);
  SavePpm(before, TestFolder() / "artefacts/frame-start.ppm");
  const std::optional<std::pair<int, int>> start = StartButton(before);
  if (start) {
    const Geometry g = GeometryOf(window);
    // The pointer rests on the button a moment first, as a hand would bring it there.
    const std::string x = std::to_string(g.x + start->first), y = std::to_string(g.y + start->second);
    Shell("xdotool mousemove --sync " + x + " " + y + " sleep 0.3 mousemove_relative --sync 1 0 "
          "sleep 0.3 click 1 2>/dev/null");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));
  const Shot ringing = Capture(window);
  SavePpm(ringing, TestFolder() / "artefacts/frame-ringing.ppm");
  const auto status = CloseAndWait(pid, window);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0);

  ASSERT_TRUE(start.has_value()) << "no Start button on the toolbar";
  ASSERT_GT(before.width, 600);
  ASSERT_GT(before.height, 400);
  const int w = before.width, h = before.height;
  const RegionLook menu = Look(before, {0, 0, w / 2, 22});
  const RegionLook bars = Look(before, {0, 25, w, 100});
  const RegionLook methods = Look(before, {0, 110, 140, h - 30});
  const RegionLook bells = Look(before, {160, 110, w - 200, h - 30});
  const RegionLook statusBar = Look(before, {0, h - 20, w / 2, h});
  EXPECT_GT(menu.dark, 50u) << "menu bar";
  EXPECT_GT(bars.colours, 40u) << "toolbars";
  EXPECT_GT(methods.dark, 100u) << "methods pane";
  EXPECT_GT(bells.colours, 50u) << "bells view";
  EXPECT_GT(statusBar.dark, 20u) << "status bar";
  // Ringing: the rows pane shows rows, and the bells have moved.
  const RegionLook rows = Look(ringing, {w - 110, 110, w, h - 30});
  EXPECT_GT(rows.dark, 30u) << "rows pane while ringing";
  std::size_t moved = 0;
  for (int y = 110; y < h - 30; ++y)
    for (int x = 160; x < w - 200; ++x) moved += before.At(x, y) != ringing.At(x, y);
  EXPECT_GT(moved, 500u) << "the bells did not move";
}

TEST_F(ProgramFrame, F1DoesNothingButHelpTopicsOpensTheHelp) {
  const unsigned long window = Start();
  ASSERT_NE(window, 0u) << "no main window";
  const std::string win = std::to_string(window);
  Shell("xdotool key --window " + win + " F1 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const std::vector<std::string> afterF1 = OtherWindowTitles(pid, window);
  Shell("xdotool key --window " + win + " alt+h h 2>/dev/null");
  std::vector<std::string> afterTopics;
  for (int i = 0; i < 100 && afterTopics.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    afterTopics = OtherWindowTitles(pid, window);
  }
  Shell("import -window root " + (TestFolder() / "artefacts/frame-help.png").string() + " 2>/dev/null");
  // The help viewer stays open; closing the main window still ends the program.
  const auto status = CloseAndWait(pid, window);
  ASSERT_TRUE(status.has_value()) << "the program did not end with its main window";
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(afterF1.empty()) << afterF1.front();
  EXPECT_FALSE(afterTopics.empty()) << "no help window";
}

// Under Help/About the main window takes no input: its menus do not open from the keyboard it
// is given, and F1 in the box opens no help. Once the box is closed the menus open again.
TEST_F(ProgramFrame, TheAboutBoxHoldsTheWindowUntilItIsClosed) {
  const unsigned long window = Start();
  ASSERT_NE(window, 0u) << "no main window";
  const std::string win = std::to_string(window);
  const auto shown = [&] {
    return Shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                 " --name '' 2>/dev/null");
  };
  // The File menu from the keyboard, with the main window given it as a click on it would;
  // the windows on show then.
  const auto fileMenu = [&] {
    Shell("xdotool windowfocus --sync " + win + " 2>/dev/null");
    Pause(300);
    Shell("xdotool key alt+f 2>/dev/null");
    Pause(1000);
    return shown();
  };
  ChooseFromMenu(window, "alt+h", "a");
  const unsigned long about = FindWindow(pid, "^About Vesk$", 15);
  ASSERT_NE(about, 0u) << "no About box";
  const std::string withAbout = shown();
  const std::string menuUnderAbout = fileMenu();
  Shell("xdotool windowfocus --sync " + std::to_string(about) + " key F1 2>/dev/null");
  Pause(1500);
  const bool helpUnderAbout = IsShown(pid, "^Help: ");
  Shell("import -window root " + (TestFolder() / "artefacts/frame-about.png").string() +
        " 2>/dev/null");
  const bool closed = AnswerWindow(pid, "About Vesk", "Escape");
  const std::string withoutAbout = shown();
  const std::string menuAfter = fileMenu();
  Shell("xdotool key Escape 2>/dev/null");
  Pause(300);
  const auto status = CloseAndWait(pid, window);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(menuUnderAbout, withAbout) << "a menu opened under the About box";
  EXPECT_FALSE(helpUnderAbout) << "F1 in the About box opened the help";
  EXPECT_TRUE(closed);
  EXPECT_FALSE(IsShown(pid, "^About Vesk$"));
  EXPECT_NE(menuAfter, withoutAbout) << "no menu opened once the About box had gone";
}

TEST_F(ProgramFrame, TheWindowComesBackWhereItWasLeft) {
  unsigned long window = Start();
  ASSERT_NE(window, 0u) << "no main window";
  const std::string win = std::to_string(window);
  Shell("xdotool windowmove --sync " + win + " 60 40 2>/dev/null");
  Shell("xdotool windowsize --sync " + win + " 900 640 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Geometry left = GeometryOf(window);
  auto status = CloseAndWait(pid, window);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  CProfile profile(UserFile("vesk.ini"));
  EXPECT_EQ(profile.GetProfileString("Window size", "Rect"), "0060 0040 0960 0680");

  window = Start();
  ASSERT_NE(window, 0u) << "no main window the second time";
  const Geometry back = GeometryOf(window);
  status = CloseAndWait(pid, window);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(left.width, 900);
  EXPECT_EQ(left.height, 640);
  EXPECT_EQ(back.x, left.x);
  EXPECT_EQ(back.y, left.y);
  EXPECT_EQ(back.width, left.width);
  EXPECT_EQ(back.height, left.height);
}

// The window asks for the width of its columns from its first show, as after any resize. A
// squeeze below it (a window manager that ignores it) and a widening give the columns back as
// they were: the methods pane keeps the width the profile had for it.
TEST_F(ProgramFrame, TheColumnsSetTheLeastWidthFromTheStartAndASqueezeChoosesNoWidth) {
  unsigned long window = Start();
  ASSERT_NE(window, 0u) << "no main window";
  std::string win = std::to_string(window);
  const int atStart = MinWidthOf(window);
  Shell("xdotool windowsize --sync " + win + " 1000 700 sleep 0.5 2>/dev/null");
  const int afterResize = MinWidthOf(window);
  auto status = CloseAndWait(pid, window);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  const int chosen = CProfile(UserFile("vesk.ini")).GetProfileInt("Settings", "MethodWinWidth", -1);

  window = Start();
  ASSERT_NE(window, 0u) << "no main window the second time";
  win = std::to_string(window);
  Shell("xdotool windowsize --sync " + win + " 150 400 sleep 0.5 windowsize --sync " + win +
        " 1000 700 sleep 0.5 2>/dev/null");
  const int afterSqueeze = MinWidthOf(window);
  status = CloseAndWait(pid, window);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(atStart, afterResize);
  EXPECT_EQ(afterSqueeze, afterResize);
  EXPECT_GT(chosen, 0);
  EXPECT_EQ(CProfile(UserFile("vesk.ini")).GetProfileInt("Settings", "MethodWinWidth", -1), chosen);
}
