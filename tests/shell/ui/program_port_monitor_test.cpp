// The real program with a bell sensor on a serial port (a pseudo-terminal stands in for the
// interface): View/Port Monitor opens the port monitor over the bells view, the bytes the
// sensor sends appear in it as they arrive while the main window keeps the keyboard, and the
// same menu item closes it. The screenshot is kept beside the test program, in artefacts/, as
// port-monitor.ppm.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>

#include "options/options.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "program_fixture.h"

using namespace program;

namespace {

// Dark pixels (text) in a window's picture.
std::size_t DarkPixels(const Shot& shot) {
  std::size_t n = 0;
  for (uint32_t p : shot.pixels) n += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 200;
  return n;
}

}  // namespace

using ProgramPortMonitor = ProgramTest;

TEST_F(ProgramPortMonitor, ViewPortMonitorShowsTheSensorsBytesWithoutTakingTheKeyboard) {
  int master = -1, slave = -1;
  char name[128] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);

  // A user who has set up one bell sensor on COM1, which is this pseudo-terminal; tips and the
  // first-run help are done with.
  const std::string data = UserFolder();
  fs::create_directories(data + "/Options");
  fs::copy_file(TestFolder() / "stage/vesk.ini", data + "/vesk.ini");
  RecordingPrompts quiet;  // this process has no option file of its own
  COptions options;
  options.SetExtBell(0, 1, 4, 1);  // COM1, data byte, the first bell
  options.SetApplyDelays(true);    // a plain interface, not a concentrator
  ASSERT_TRUE(options.SaveAs(data + "/Options/sensor.opf"));
  {
    CProfile profile(data + "/vesk.ini");
    profile.WriteProfileString("Files", "OptionFile", data + "/Options/sensor.opf");
    profile.WriteProfileString("Ports", "COM1", name);
    profile.WriteProfileInt("Settings", "TipOfTheDayOn", 0);
    profile.WriteProfileInt("Settings", "FirstEverRun", 7);
  }

  ASSERT_GE(LaunchProgram(OnDataFolder()), 0);
  const unsigned long window = FindWindow(pid, "^Vesk: ", 20);
  if (window == 0)
    Shell("import -window root " + (TestFolder() / "artefacts/port-monitor.png").string() + " 2>/dev/null");
  ASSERT_NE(window, 0u) << "no main window";
  const std::string win = std::to_string(window);
  Shell("xdotool windowfocus --sync " + win + " 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));

  Shell("xdotool key --window " + win + " alt+v m 2>/dev/null");
  const unsigned long monitor = FindWindow(pid, "^Port Monitor$", 10);
  EXPECT_NE(monitor, 0u) << "no port monitor window";
  if (!monitor) Shell("xdotool key --window " + win + " Escape 2>/dev/null");  // the menu
  // The sensor strikes: bytes at the interface's speed, a little apart.
  for (const char* bytes : {"1", "2", "3", "4"}) {
    EXPECT_EQ(write(master, bytes, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  const std::string focus = Shell("xdotool getwindowfocus 2>/dev/null");
  Shell("import -window root " + (TestFolder() / "artefacts/port-monitor.png").string() + " 2>/dev/null");
  const Shot shot = monitor ? Capture(monitor) : Shot{};
  SavePpm(shot, TestFolder() / "artefacts/port-monitor.ppm");

  // The same menu item closes it.
  Shell("xdotool key --window " + win + " alt+v m 2>/dev/null");
  bool closed = false;
  for (int i = 0; i < 40 && !closed; ++i) {
    closed = Shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                   " --name '^Port Monitor$' 2>/dev/null").empty();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const auto status = CloseAndWait(pid, window);
  close(master);
  close(slave);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0);

  EXPECT_EQ(std::strtoul(focus.c_str(), nullptr, 10), window) << "the port monitor took the keyboard";
  ASSERT_FALSE(shot.pixels.empty());
  // Four lines of text ("0000 1 1" and so on) in the window.
  EXPECT_GT(DarkPixels(shot), 100u);
  EXPECT_TRUE(closed) << "View/Port Monitor did not close the window";
}
