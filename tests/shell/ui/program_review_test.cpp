// The real program, started as a new user would start it: a short touch is rung with the
// treble taken from the keyboard (keys sent by xdotool through the display server), then the
// striking review opens over the main window and shows the rows (backstroke rows shaded, the
// figures in them) and the treble's histograms above them. The screenshot is kept beside the
// test program, in artefacts/, as review.ppm.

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

// The window's pixels as 0xRRGGBB, row by row.
struct Shot {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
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
  for (uint32_t p : shot.pixels)
    out.put(static_cast<char>(p >> 16)).put(static_cast<char>(p >> 8)).put(static_cast<char>(p));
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

// The review's colours as the screen shows them (0xRRGGBB).
constexpr uint32_t kBackstrokeShade = 0xD2FFFF;
constexpr uint32_t kErrorColours[] = {0x00D200, 0xA0FF00, 0xFFDC00, 0xFF8C32, 0xC80000};

bool IsErrorColour(uint32_t p) {
  for (uint32_t c : kErrorColours)
    if (p == c) return true;
  return false;
}

}  // namespace

TEST(ProgramReview, ATouchRungFromTheKeyboardIsReviewedWithItsRowsAndHistograms) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  const fs::path program = TestFolder() / "stage/vesk";
  ASSERT_TRUE(fs::exists(program));
  TempDir home, out;
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_DATA_HOME", home.File("data").c_str(), 1);
    setenv("VESK_AUDIO_CAPTURE", out.File("sound.wav").c_str(), 1);
    unsetenv("VESK_INSTALL_DIR");
    execl(program.c_str(), "vesk", static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string id = std::to_string(pid);
  const std::string found = Shell("timeout 60 xdotool search --sync --onlyvisible --pid " + id +
                                  " --name '^Vesk: ' 2>/dev/null | head -1");
  const unsigned long window = std::strtoul(found.c_str(), nullptr, 10);
  if (window == 0) kill(pid, SIGKILL);
  ASSERT_NE(window, 0u) << "no main window";
  const std::string w = std::to_string(window);
  const std::string tip = Shell("timeout 30 xdotool search --sync --all --onlyvisible --pid " + id +
                                " --name '^Tip of the Day$' 2>/dev/null | head -1");
  if (const unsigned long tipWindow = std::strtoul(tip.c_str(), nullptr, 10)) {
    CloseWindow(tipWindow);
    for (int i = 0; i < 100 && !Shell("xdotool search --all --onlyvisible --pid " + id +
                                      " --name '^Tip of the Day$' 2>/dev/null").empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  Shell("xdotool windowmove --sync " + w + " 0 0 windowsize --sync " + w + " 1280 800 2>/dev/null");
  Shell("xdotool windowfocus --sync " + w + " 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));

  // F9 starts the bells in rounds; "j", the first keyboard bell, takes the treble and rings it
  // about once a row; F9 again stops. One xdotool run times the keys by its own sleeps.
  Shell("xdotool key --window " + w + " F9 2>/dev/null");
  std::string keys = "xdotool sleep 3";
  for (int i = 0; i < 10; ++i) keys += " key --delay 0 --window " + w + " j sleep 1.81";
  Shell(keys + " key --window " + w + " F9 >/dev/null 2>&1");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  // "s" opens the striking review while nothing rings.
  Shell("xdotool key --window " + w + " s 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  const Shot shot = Capture(window);
  SavePpm(shot, TestFolder() / "artefacts/review.ppm");

  // The first close ends the review, the second the program.
  CloseWindow(window);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  const bool stillThere = waitpid(pid, nullptr, WNOHANG) == 0;
  CloseWindow(window);
  const auto status = WaitForExit(pid, std::chrono::seconds(30));
  if (!status) kill(pid, SIGKILL);
  EXPECT_TRUE(stillThere) << "closing the review closed the program";
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  ASSERT_FALSE(shot.pixels.empty());

  // Rows: many lines with the backstroke shading, and dark figures drawn on them.
  int shadedLines = 0, firstShaded = -1;
  bool figures = false;
  for (int y = 0; y < shot.height; ++y) {
    int shade = 0, dark = 0;
    for (int x = 0; x < shot.width; ++x) {
      const uint32_t p = shot.At(x, y);
      shade += p == kBackstrokeShade;
      dark += (p >> 16) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
    }
    if (shade > shot.width / 3) {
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
