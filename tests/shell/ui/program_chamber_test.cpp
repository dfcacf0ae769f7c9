// The real program, started as a new user would start it: its main window shows the ringing
// chamber (the bells drawn in their places, not a blank window), and the picture changes while
// the bells ring. The screenshots are kept beside the test program, in artefacts/, as
// chamber-start.ppm and chamber-ringing.ppm.

#include <gtest/gtest.h>

#include <set>

#include "program_fixture.h"

using namespace program;

using ProgramChamber = ProgramTest;

TEST_F(ProgramChamber, TheMainWindowShowsTheBellsAndTheyMoveWhileRinging) {
  const unsigned long window = StartProgram(OnDataFolder());
  ASSERT_NE(window, 0u) << "no main window";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));

  const Shot start = Capture(window);
  SavePpm(start, TestFolder() / "artefacts/chamber-start.ppm");
  // G is Start/Go/Bob on the default key map: here, Start.
  Shell("xdotool key --window " + std::to_string(window) + " g 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  // Two shots a little apart while ringing: a bell changes stroke between them or since start.
  const Shot ringing = Capture(window);
  std::this_thread::sleep_for(std::chrono::milliseconds(170));
  const Shot later = Capture(window);
  SavePpm(ringing, TestFolder() / "artefacts/chamber-ringing.ppm");
  const auto status = CloseAndWait(pid, window);
  ASSERT_TRUE(status.has_value()) << "the program did not end";

  ASSERT_FALSE(start.pixels.empty());
  // Not blank: the bells' pictures bring many colours, and much of the window is not white.
  std::set<uint32_t> colours(start.pixels.begin(), start.pixels.end());
  size_t notWhite = 0;
  for (uint32_t p : start.pixels) notWhite += p != 0xFFFFFF;
  EXPECT_GT(colours.size(), 50u);
  EXPECT_GT(notWhite, start.pixels.size() / 20);
  ASSERT_EQ(ringing.pixels.size(), start.pixels.size());
  EXPECT_TRUE(ringing.pixels != start.pixels || later.pixels != ringing.pixels)
      << "nothing moved while ringing";
}
