// The real program, started as a new user would start it: its main window shows the ringing
// chamber (the bells drawn in their places, not a blank window), and the picture changes while
// the bells ring. The screenshots are kept beside the test program, in artefacts/, as
// chamber-start.ppm and chamber-ringing.ppm.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../../platform/test_temp_dir.h"

namespace fs = std::filesystem;

namespace {

fs::path TestFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string Shell(const std::string& command) {
  std::string out;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    std::array<char, 256> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
  }
  return out;
}

// The window's pixels as 0xRRGGBB, row by row; empty when it cannot be read.
struct Shot {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

Shot Capture(unsigned long window) {
  Shot shot;
  ::Display* d = XOpenDisplay(nullptr);
  if (!d) return shot;
  XWindowAttributes attrs{};
  if (XGetWindowAttributes(d, window, &attrs) && attrs.width > 0 && attrs.height > 0) {
    if (XImage* image = XGetImage(d, window, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap)) {
      shot.width = attrs.width;
      shot.height = attrs.height;
      for (int y = 0; y < attrs.height; ++y)
        for (int x = 0; x < attrs.width; ++x)
          shot.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
      XDestroyImage(image);
    }
  }
  XCloseDisplay(d);
  return shot;
}

void SavePpm(const Shot& shot, const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
  for (uint32_t p : shot.pixels) out.put(static_cast<char>(p >> 16)).put(static_cast<char>(p >> 8)).put(static_cast<char>(p));
}

void CloseWindow(unsigned long window) {
  ::Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &ev);
  XCloseDisplay(d);
}

std::optional<int> WaitForExit(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

}  // namespace

TEST(ProgramChamber, TheMainWindowShowsTheBellsAndTheyMoveWhileRinging) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  const fs::path program = TestFolder() / "stage/vesk";
  ASSERT_TRUE(fs::exists(program));
  TempDir home, out;
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    setenv("VESK_AUDIO_CAPTURE", out.File("sound.wav").c_str(), 1);
    unsetenv("VESK_INSTALL_DIR");
    execl(program.c_str(), "vesk", static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string found = Shell("timeout 60 xdotool search --sync --onlyvisible --pid " +
                                  std::to_string(pid) + " --name '^Vesk: ' 2>/dev/null | head -1");
  const unsigned long window = std::strtoul(found.c_str(), nullptr, 10);
  if (window == 0) kill(pid, SIGKILL);
  ASSERT_NE(window, 0u) << "no main window";
  // A new user is first shown the tip of the day: it is closed as its close box would.
  const std::string tip = Shell("timeout 30 xdotool search --sync --all --onlyvisible --pid " +
                                std::to_string(pid) + " --name '^Tip of the Day$' 2>/dev/null | head -1");
  if (const unsigned long tipWindow = std::strtoul(tip.c_str(), nullptr, 10)) {
    CloseWindow(tipWindow);
    for (int i = 0; i < 100 && !Shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                                      " --name '^Tip of the Day$' 2>/dev/null").empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // With no window manager nobody hands the keyboard back to the main window.
    Shell("xdotool windowfocus --sync " + std::to_string(window) + " 2>/dev/null");
  }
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
  CloseWindow(window);
  const auto status = WaitForExit(pid, std::chrono::seconds(30));
  if (!status) kill(pid, SIGKILL);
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
