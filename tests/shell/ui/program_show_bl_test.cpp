// The real program, started for a ringer who rings bell 2: Ctrl+L opens the blue line of the
// chosen method over the whole main window (the treble's line red, bell 2's blue, the Bob's
// and Single's rows beside it); Up makes it larger, Right scrolls it, a double click changes
// the style; closing brings the panes back, the Ringing menu opens it again, and a second
// close after the last ends the program. The screenshots are kept beside the test program, in
// artefacts/, as show_bl*.ppm.

#include <gtest/gtest.h>

#include "program_steps.h"

using namespace program;

namespace {

struct Colours {
  int red = 0, blue = 0, dark = 0, white = 0;
};

Colours Count(const Shot& shot) {
  Colours c;
  for (uint32_t p : shot.pixels) {
    const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF),
              b = static_cast<int>(p & 0xFF);
    c.red += r > 180 && g < 80 && b < 80;
    c.blue += b > 180 && r < 80 && g < 80;
    c.dark += r < 90 && g < 90 && b < 90;
    c.white += p == 0xFFFFFF;
  }
  return c;
}

}  // namespace

using ProgramShowBlueLine = ProgramTest;

TEST_F(ProgramShowBlueLine, OpensOverTheWindowChangesWithKeysAndMouseAndClosesBackToThePanes) {
  // The user's files as a first start makes them, the ringer on bell 2.
  const fs::path stage = TestFolder() / "stage";
  const fs::path data = UserFolder();
  fs::create_directories(data / "Options");
  for (const auto& entry : fs::directory_iterator(stage / "Options"))
    fs::copy_file(entry.path(), data / "Options" / entry.path().filename());
  fs::copy_file(stage / "vesk.ini", data / "vesk.ini");
  std::ofstream(data / "vesk.ini", std::ios::app) << "\r\n[Settings]\r\nLeadManualBell=1\r\n";

  const unsigned long window = StartAt1280x800(OnOwnHome());
  ASSERT_NE(window, 0u) << "no main window";
  const std::string w = std::to_string(window);
  const Colours panes = Count(Capture(window));

  // Ctrl+L asks which line: the method, second in the list. The help comes the first time.
  Shell("xdotool key --window " + w + " ctrl+l 2>/dev/null");
  const bool chose = AnswerWindow(pid, "Select one \\.\\.\\.", "Down Return");
  const bool helped = AnswerWindow(pid, "Help", "Return");
  Shell("xdotool windowfocus --sync " + w + " 2>/dev/null");
  Pause(1000);
  const Shot shot = Capture(window);
  SavePpm(shot, TestFolder() / "artefacts/show_bl.ppm");
  const Colours diagram = Count(shot);

  // Up to the largest size: the lines longer, the diagram wider than the window; Right twice
  // scrolls it; a double click leaves the rows' figures out (style 1).
  const auto key = [&](const std::string& k) {
    Shell("xdotool key --window " + w + " " + k + " 2>/dev/null");
    Pause(600);
  };
  key("Up Up Up Up");
  const Shot largest = Capture(window);
  const Colours larger = Count(largest);
  SavePpm(largest, TestFolder() / "artefacts/show_bl_largest.ppm");
  Shell("xdotool windowsize --sync " + w + " 500 800 2>/dev/null");
  Pause(800);
  const Shot narrow = Capture(window);
  key("Right Right");
  const Shot scrolled = Capture(window);
  SavePpm(scrolled, TestFolder() / "artefacts/show_bl_scrolled.ppm");
  Shell("xdotool windowsize --sync " + w + " 1280 800 2>/dev/null");
  Pause(800);
  Shell("xdotool mousemove --window " + w + " 640 400 click --repeat 2 --delay 80 1 2>/dev/null");
  Pause(800);
  const Shot grid = Capture(window);
  SavePpm(grid, TestFolder() / "artefacts/show_bl_grid.ppm");

  // Closing ends the blue line only; the Ringing menu opens it again, on the composition.
  CloseWindow(window);
  Pause(1000);
  const bool stillThere = IsRunning(pid);
  const Colours back = Count(Capture(window));
  Shell("xdotool windowfocus --sync " + w + " key alt+r 2>/dev/null");
  Pause(500);
  Shell("xdotool key l 2>/dev/null");
  const bool choseAgain = AnswerWindow(pid, "Select one \\.\\.\\.", "Return");
  const bool helpedAgain = AnswerWindow(pid, "Help", "Return");
  Pause(1000);
  const Colours again = Count(Capture(window));
  CloseWindow(window);
  Pause(1000);
  const bool stillThereAgain = IsRunning(pid);
  const auto status = CloseAndWait(pid, window);

  EXPECT_TRUE(chose) << "Ctrl+L asked nothing";
  EXPECT_TRUE(helped) << "no help the first time";
  ASSERT_FALSE(shot.pixels.empty());
  // Over the whole window: a white diagram where the chamber and bars were.
  const int area = shot.width * shot.height;
  EXPECT_GT(diagram.white, area * 82 / 100);
  EXPECT_LT(panes.white, area * 78 / 100);
  EXPECT_GT(diagram.red, 400) << "no treble's line";
  EXPECT_GT(diagram.blue, 400) << "no blue line of bell 2";
  EXPECT_GT(diagram.dark, 5000) << "no rows";
  EXPECT_GT(larger.red, diagram.red) << "Up made nothing larger";
  EXPECT_NE(scrolled.pixels, narrow.pixels) << "Right did not scroll";
  EXPECT_LT(Count(grid).dark, Count(scrolled).dark) << "the double click left the figures";
  EXPECT_TRUE(stillThere) << "closing the blue line closed the program";
  EXPECT_LT(back.white, area * 78 / 100) << "the panes did not come back";
  EXPECT_TRUE(choseAgain) << "the Ringing menu's Show Blue Line asked nothing";
  EXPECT_TRUE(helpedAgain) << "no help the second time";
  EXPECT_GT(again.white, area * 82 / 100);
  EXPECT_TRUE(stillThereAgain);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
}
