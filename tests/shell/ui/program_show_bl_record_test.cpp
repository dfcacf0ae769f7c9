// The real program, started as a new user would start it: the bells are rung on eight, then
// the blue line of a method on another number of bells is shown and closed. That was a look:
// the striking review shows the rows rung before it, and its Open still asks about the unsaved
// record. The screenshot of the review is kept beside the test program, in
// artefacts/, as show_bl_record.ppm.

#include <gtest/gtest.h>

#include "program_steps.h"
#include "review_screen.h"

using namespace program;

using ProgramShowBlueLine = ProgramTest;

TEST_F(ProgramShowBlueLine, AMethodOnAnotherNumberOfBellsLeavesTheStrikingRecord) {
  const unsigned long window = StartAt1280x800(OnOwnHome());
  ASSERT_NE(window, 0u) << "no main window";
  const std::string w = std::to_string(window);

  // The methods pane's Bells + twice: six to eight. F9 starts, F11 goes into changes, a few
  // rows ring, F9 stops.
  Shell("xdotool mousemove --window " + w + " 99 150 click 1 sleep 0.5 click 1 2>/dev/null");
  Pause(800);
  Shell("xdotool key --window " + w + " F9 sleep 3 key --window " + w + " F11 sleep 8 key --window " +
        w + " F9 2>/dev/null");
  Pause(3000);
  // Ctrl+L: the composition's method, Plain Bob Doubles, second in the list; the help comes
  // the first time; the close box closes the blue line.
  Shell("xdotool key --window " + w + " ctrl+l 2>/dev/null");
  const bool chose = AnswerWindow(pid, "Select one \\.\\.\\.", "Down Return");
  const bool helped = AnswerWindow(pid, "Help", "Return");
  Pause(1000);
  CloseWindow(window);  // the close box ends the blue line only
  Pause(2500);
  // "s" opens the striking review.
  Shell("xdotool key --window " + w + " s 2>/dev/null");
  Pause(2000);
  const Shot review = Capture(window);
  SavePpm(review, TestFolder() / "artefacts/show_bl_record.ppm");
  // The review's Open first asks about the record that was never saved; Cancel leaves it.
  Shell("xdotool mousemove --window " + w + " 48 22 click 1 2>/dev/null");
  const bool asked = AnswerWindow(pid, "Warning", "Escape");
  if (!asked) AnswerWindow(pid, "Open", "Escape");
  // The first close ends the review, the second the program.
  CloseWindow(window);
  Pause(1000);
  const auto status = CloseAndWait(pid, window);

  EXPECT_TRUE(chose) << "Ctrl+L asked nothing";
  EXPECT_TRUE(helped) << "no help the first time";
  ASSERT_FALSE(review.pixels.empty());
  EXPECT_GT(ShadedLines(review), 16) << "the review lost the rows rung";  // a row or more
  EXPECT_TRUE(asked) << "Open asked nothing about the unsaved record";
  ASSERT_TRUE(status.has_value()) << "the program did not end";
}
