// The real program's File/Page Setup: the page setup dialog opens over the main window, and
// closing it leaves the program running, to end normally with its main window.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "../../platform/test_temp_dir.h"
#include "program_fixture.h"

using namespace program;

TEST(ProgramPageSetup, OpensFromTheFileMenuAndClosesLeavingTheProgramRunning) {
  if (!HaveXdotool()) GTEST_SKIP() << "no xdotool";
  TempDir home, scratch;
  const pid_t pid = Launch({{"XDG_DATA_HOME", home.Path()},
                            {"VESK_AUDIO_CAPTURE", scratch.Path() + "/sound.wav"}});
  ASSERT_GE(pid, 0);
  const unsigned long window = MainWindowAfterTip(pid);
  if (window == 0) kill(pid, SIGKILL);
  ASSERT_NE(window, 0u) << "no main window";

  Shell("xdotool windowfocus --sync " + std::to_string(window) + " 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Shell("xdotool key alt+f 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  Shell("xdotool key u 2>/dev/null");
  const unsigned long dialog = FindWindow(pid, "^Page Setup$", 20);
  EXPECT_NE(dialog, 0u) << "Page Setup did not open";
  if (dialog != 0) CloseAndWaitGone(pid, dialog, "^Page Setup$");
  EXPECT_FALSE(IsShown(pid, "^Page Setup$"));

  EXPECT_EQ(CloseAndWait(pid, window), std::optional<int>(0)) << "the program did not end normally";
}
