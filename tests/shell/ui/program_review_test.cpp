// The real program, started as a new user would start it: a short touch is rung with the
// treble taken from the keyboard (keys sent by xdotool through the display server), then the
// striking review opens over the main window and shows the rows (backstroke rows shaded, the
// figures in them) and the treble's histograms above them; closing it brings the chamber back,
// where a right click on a bell opens the Striking Controls. The screenshot of the review is
// kept beside the test program, in artefacts/, as review.ppm. Keys sent straight after the
// Escape that closes the review open none of its dialogs.

#include <gtest/gtest.h>

#include "program_fixture.h"
#include "review_screen.h"

using namespace program;

namespace {

// The review's colours of the errors as the screen shows them (0xRRGGBB).
constexpr uint32_t kErrorColours[] = {0x00D200, 0xA0FF00, 0xFFDC00, 0xFF8C32, 0xC80000};

bool IsErrorColour(uint32_t p) {
  for (uint32_t c : kErrorColours)
    if (p == c) return true;
  return false;
}

// Lines shaded as a backstroke row right across the window: the review covers it.
bool ReviewShown(unsigned long window) { return ShadedLines(Capture(window)) > 0; }

}  // namespace

using ProgramReview = ProgramTest;

TEST_F(ProgramReview, ATouchRungFromTheKeyboardIsReviewedWithItsRowsAndHistograms) {
  const unsigned long window = StartAt1280x800(OnOwnHome());
  ASSERT_NE(window, 0u) << "no main window";
  const std::string w = std::to_string(window);

  RingATouch(w, 10);
  // "s" opens the striking review while nothing rings.
  Shell("xdotool key --window " + w + " s 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  const Shot shot = Capture(window);
  SavePpm(shot, TestFolder() / "artefacts/review.ppm");

  // The first close ends the review and the chamber comes back; a right click on a bell there
  // opens the Striking Controls.
  CloseWindow(window);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  const bool stillThere = IsRunning(pid);
  Shell("xdotool mousemove --window " + w + " 760 600 click 3 2>/dev/null");
  const unsigned long controls = FindWindow(pid, "^Striking Controls$", 10);
  const auto status = CloseAndWait(pid, window);
  EXPECT_TRUE(stillThere) << "closing the review closed the program";
  EXPECT_NE(controls, 0u) << "no Striking Controls from a right click on a bell";
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  ASSERT_FALSE(shot.pixels.empty());
  // Rows: many lines with the backstroke shading, and dark figures drawn on them.
  int shadedLines = 0, firstShaded = -1;
  bool figures = false;
  for (int y = 0; y < shot.height; ++y) {
    int dark = 0;
    for (int x = 0; x < shot.width; ++x) {
      const uint32_t p = shot.At(x, y);
      dark += (p >> 16) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
    }
    if (IsShadedLine(shot, y)) {
      ++shadedLines;
      if (firstShaded < 0) firstShaded = y;
      figures = figures || dark > 10;
    }
  }
  EXPECT_GT(shadedLines, 4 * 16) << "fewer than four backstroke rows";
  EXPECT_TRUE(figures) << "no figures on the rows";

  // Histograms above the rows: bars in the error colours, in both halves of the window.
  ASSERT_GT(firstShaded, 0);
  int left = 0, right = 0;
  for (int y = 0; y < firstShaded - 2 * 18; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (IsErrorColour(shot.At(x, y))) (x < shot.width / 2 ? left : right) += 1;
  EXPECT_GT(left, 2000) << "no handstroke histogram";
  EXPECT_GT(right, 2000) << "no backstroke histogram";
}

// Escape closes the review once its handler has returned; a key sent straight after it must
// not reach the review on its way out: "s" would open Save As and "o" Open, whose own event loop
// ran the close and freed the review under the dialog, and saving then read the freed review.
TEST_F(ProgramReview, AKeySentAsTheReviewClosesOpensNoDialogOverIt) {
  const unsigned long window = StartAt1280x800(OnOwnHome());
  ASSERT_NE(window, 0u) << "no main window";
  const std::string w = std::to_string(window);
  RingATouch(w, 3);

  std::vector<std::string> shown;
  for (int round = 0; round < 6 && IsRunning(pid); ++round) {
    // "s" in the chamber opens the review (unless the last round's key came after the close
    // and opened it again); a click gives its rows the keyboard.
    if (!ReviewShown(window)) Shell("xdotool key --window " + w + " s sleep 1.2 2>/dev/null");
    const std::string key = round % 2 == 0 ? "s" : "o";
    Shell("xdotool mousemove --window " + w + " 640 600 click 1 sleep 0.3 key --delay 0 --window " +
          w + " Escape " + key + " 2>/dev/null");
    const unsigned long dialog = FindWindow(pid, "^(Save As|Open|Warning)$", 2);
    if (dialog != 0) {
      std::string title = Shell("xdotool getwindowname " + std::to_string(dialog) + " 2>/dev/null");
      if (!title.empty() && title.back() == '\n') title.pop_back();
      shown.push_back(title);
      // Saving is what read the freed review.
      Shell("xdotool key --window " + std::to_string(dialog) + " " +
            (title == "Save As" ? "Return" : "Escape") + " 2>/dev/null");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
  }
  const bool running = IsRunning(pid);
  const auto status = running ? CloseAndWait(pid, window) : std::nullopt;
  EXPECT_TRUE(running) << "the program died";
  EXPECT_TRUE(shown.empty()) << "a dialog opened over the closing review: " << shown.front();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0);
}
