#pragma once
// Starting the real program for a test, as a user would, and looking at it through the display
// server: the staged program beside the test programs, shell commands (xdotool), the main
// window found once start-up has shown it, screenshots, closing windows as their close box
// would, and waiting for the program to end.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace program {

namespace fs = std::filesystem;

inline fs::path TestFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }
inline std::string StagedProgram() { return (TestFolder() / "stage/vesk").string(); }

inline bool HaveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

// Runs a shell command and gives what it printed.
inline std::string Shell(const std::string& command) {
  std::string out;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    std::array<char, 256> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
  }
  return out;
}

// Starts the staged program with these environment variables set (and VESK_INSTALL_DIR
// unset), in startDir when one is given; the process id, or -1.
inline pid_t Launch(const std::vector<std::pair<std::string, std::string>>& env,
                    const std::string& startDir = "") {
  const std::string path = StagedProgram();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (!startDir.empty() && chdir(startDir.c_str()) != 0) _exit(126);
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  unsetenv("VESK_INSTALL_DIR");
  execl(path.c_str(), "vesk", static_cast<char*>(nullptr));
  _exit(127);
}

// The first visible window of the process whose title matches the pattern, waiting up to
// `seconds`; 0 when none came.
inline unsigned long FindWindow(pid_t pid, const std::string& pattern, int seconds) {
  const std::string found = Shell("timeout " + std::to_string(seconds) +
                                  " xdotool search --sync --all --onlyvisible --pid " +
                                  std::to_string(pid) + " --name '" + pattern +
                                  "' 2>/dev/null | head -1");
  return std::strtoul(found.c_str(), nullptr, 10);
}

// What the close box of the title bar sends.
inline void CloseWindow(unsigned long window) {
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

// The main window, titled "Vesk: ..."; a tip of the day shown to a new user is closed first
// and the keyboard handed back to the main window (with no window manager nobody else does).
inline unsigned long MainWindowAfterTip(pid_t pid, bool expectTip = true) {
  const unsigned long window = FindWindow(pid, "^Vesk: ", 60);
  if (window == 0 || !expectTip) return window;
  if (const unsigned long tip = FindWindow(pid, "^Tip of the Day$", 30)) {
    CloseWindow(tip);
    for (int i = 0; i < 100 && !Shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                                      " --name '^Tip of the Day$' 2>/dev/null").empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Shell("xdotool windowfocus --sync " + std::to_string(window) + " 2>/dev/null");
  }
  return window;
}

inline std::optional<int> WaitForExit(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

// Closes the main window and waits for the program to end (killing it when it does not); its
// exit status, or nullopt.
inline std::optional<int> CloseAndWait(pid_t pid, unsigned long mainWindow) {
  CloseWindow(mainWindow);
  const auto status = WaitForExit(pid, std::chrono::seconds(30));
  if (!status) kill(pid, SIGKILL);
  return status;
}

// A window's pixels as 0xRRGGBB, row by row; empty when it cannot be read.
struct Shot {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline Shot Capture(unsigned long window) {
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

inline void SavePpm(const Shot& shot, const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
  for (uint32_t p : shot.pixels)
    out.put(static_cast<char>(p >> 16)).put(static_cast<char>(p >> 8)).put(static_cast<char>(p));
}

}  // namespace program
