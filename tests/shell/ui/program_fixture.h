#pragma once
// Starting the real program for a test, as a user would, and looking at it through the display
// server: the staged program beside the test programs, shell commands (xdotool), the main
// window found once start-up has shown it (with what a new user is shown first, the tip of the
// day and the help, closed), screenshots, closing windows as their close box would, and
// waiting for the program to end. ProgramTest, at the end, is the fixture of a test that starts
// the program on a data folder of its own.

#include <gtest/gtest.h>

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
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../../platform/test_temp_dir.h"
#include "platform/profile.h"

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

using Environment = std::vector<std::pair<std::string, std::string>>;

// Whether a start on this environment opens the help by itself: the first two starts of a
// profile do (the main page, then What's New), later ones do not.
inline bool OpensHelpAtStart(const Environment& env) {
  auto value = [&env](const char* name) {
    for (const auto& [n, v] : env)
      if (n == name) return v;
    const char* inherited = std::getenv(name);
    return std::string(inherited ? inherited : "");
  };
  std::string data = value("XDG_DATA_HOME");
  if (data.empty() || data[0] != '/') data = value("HOME") + "/.local/share";
  const fs::path profile = fs::path(data) / "Vesk/vesk.ini";
  if (!fs::is_regular_file(profile)) return true;
  return CProfile(profile.string()).GetProfileInt("Settings", "FirstEverRun", 1) != 7;
}

// The processes started here that are to open the help by themselves.
inline std::map<pid_t, bool>& HelpAtStart() {
  static std::map<pid_t, bool> started;
  return started;
}

// Starts the staged program with these environment variables set (and VESK_INSTALL_DIR
// unset), in startDir when one is given, with these parameters; the process id, or -1.
inline pid_t Launch(const Environment& env, const std::string& startDir = "",
                    const std::vector<std::string>& args = {}) {
  const std::string path = StagedProgram();
  const bool help = OpensHelpAtStart(env);
  const pid_t pid = fork();
  if (pid != 0) {
    if (pid > 0) HelpAtStart()[pid] = help;
    return pid;
  }
  if (!startDir.empty() && chdir(startDir.c_str()) != 0) _exit(126);
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  unsetenv("VESK_INSTALL_DIR");
  std::vector<char*> argv{const_cast<char*>("vesk")};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(path.c_str(), argv.data());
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

// A window's title as the toolkit set it, in UTF-8 (_NET_WM_NAME); empty when it has none.
inline std::string WindowTitle(unsigned long window) {
  ::Display* d = XOpenDisplay(nullptr);
  if (!d) return {};
  Atom actual;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &actual, &format, &count, &after,
                         &data) == Success &&
      data)
    title.assign(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  XCloseDisplay(d);
  return title;
}

// The window's title once it is `expected`, waiting up to `seconds`; else the last one seen.
inline std::string WaitForTitle(unsigned long window, const std::string& expected, int seconds) {
  std::string title;
  for (int i = 0; i < seconds * 20; ++i) {
    title = WindowTitle(window);
    if (title == expected) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return title;
}

// Whether the process shows a window whose title matches the pattern.
inline bool IsShown(pid_t pid, const std::string& pattern) {
  return !Shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name '" +
                pattern + "' 2>/dev/null")
              .empty();
}

// Waits until no window of that title is shown, looking `tries` times 50 ms apart; whether
// none is.
inline bool WaitGone(pid_t pid, const std::string& pattern, int tries = 100) {
  for (int i = 0; i < tries && IsShown(pid, pattern); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return !IsShown(pid, pattern);
}

// Closes the window as its close box would, and waits until no window of that title is shown.
inline void CloseAndWaitGone(pid_t pid, unsigned long window, const std::string& pattern) {
  CloseWindow(window);
  WaitGone(pid, pattern);
}

// The help window that start-up opens by itself, closed; its title ("" when none came within
// `seconds`). It is the program's own help viewer, titled "Help: " and the page's title.
inline std::string CloseStartHelp(pid_t pid, int seconds) {
  const unsigned long help = FindWindow(pid, "^Help: ", seconds);
  if (help == 0) return {};
  std::string title = Shell("xdotool getwindowname " + std::to_string(help) + " 2>/dev/null");
  while (!title.empty() && title.back() == '\n') title.pop_back();
  CloseAndWaitGone(pid, help, "^Help: ");
  return title;
}

// The main window, titled "Vesk: ..."; what start-up shows a new user over it is closed first
// (the tip of the day, then the help page of a first or second start) and the keyboard handed
// back to the main window (with no window manager nobody else does).
inline unsigned long MainWindowAfterTip(pid_t pid, bool expectTip = true) {
  const unsigned long window = FindWindow(pid, "^Vesk: ", 60);
  if (window == 0) return window;
  bool closed = false;
  if (expectTip) {
    if (const unsigned long tip = FindWindow(pid, "^Tip of the Day$", 30)) {
      CloseAndWaitGone(pid, tip, "^Tip of the Day$");
      closed = true;
    }
  }
  if (const auto help = HelpAtStart().find(pid); help != HelpAtStart().end() && help->second) {
    help->second = false;
    closed |= !CloseStartHelp(pid, 30).empty();
  }
  if (closed) Shell("xdotool windowfocus --sync " + std::to_string(window) + " 2>/dev/null");
  return window;
}

// The main window as MainWindowAfterTip gives it, moved to the top left at 1280x800, the size
// the window tests look at, and given the keyboard; 0, with the program killed, when it never
// showed.
inline unsigned long MainWindowAt1280x800(pid_t pid) {
  const unsigned long window = MainWindowAfterTip(pid);
  if (window == 0) {
    kill(pid, SIGKILL);
    return 0;
  }
  const std::string w = std::to_string(window);
  Shell("xdotool windowmove --sync " + w + " 0 0 windowsize --sync " + w + " 1280 800 2>/dev/null");
  Shell("xdotool windowfocus --sync " + w + " 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  return window;
}

// Whether the process is a child of this test that has not ended.
inline bool IsRunning(pid_t pid) { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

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

// Ends the program as the desktop session would (SIGTERM), killing it when it is still there
// after ten seconds.
inline void Terminate(pid_t pid) {
  kill(pid, SIGTERM);
  if (!WaitForExit(pid, std::chrono::seconds(10))) kill(pid, SIGKILL);
}

// Kills the program and reaps it, when it is still running.
inline void KillIfRunning(pid_t pid) {
  if (!IsRunning(pid)) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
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

// The staged program run on a data folder of its own (XDG_DATA_HOME), where it keeps the
// user's profile and options; a run still going when this goes (a check failed on the way) is
// killed, so that no program is left on the display.
class ProgramRun {
 public:
  ProgramRun() = default;
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;
  ~ProgramRun() { KillIfRunning(pid); }

  // The data folder, and the sound the program plays captured into a file there; `more` is set
  // after them.
  Environment OnDataFolder(const Environment& more = {}) const {
    Environment env{{"XDG_DATA_HOME", home.Path()}, {"VESK_AUDIO_CAPTURE", SoundFile()}};
    env.insert(env.end(), more.begin(), more.end());
    return env;
  }
  // As OnDataFolder, with a home folder of its own too, for what the toolkit keeps there.
  Environment OnOwnHome() const { return OnDataFolder({{"HOME", ownHome.Path()}}); }

  // The file the sound is captured into (a WAVE file, its start time in SoundFile() + ".start").
  std::string SoundFile() const { return home.File("sound.wav"); }

  // The user's folder the program keeps in the data folder, and a file of it ("vesk.ini").
  std::string UserFolder() const { return home.File("Vesk"); }
  std::string UserFile(const std::string& name) const { return UserFolder() + "/" + name; }

  // The profile of someone who has run the program before (no tip, no help at start), with
  // the shipped option file in place and these files in the recent list.
  void ReturningUser(const std::vector<std::string>& recentFiles = {}) const {
    fs::create_directories(UserFile("Options"));
    fs::copy_file(fs::path(StagedProgram()).parent_path() / "Options/tower.opf",
                  UserFile("Options/tower.opf"));
    CProfile profile(UserFile("vesk.ini"));
    profile.WriteProfileInt("Settings", "TipOfTheDayOn", 0);
    profile.WriteProfileInt("Settings", "FirstEverRun", 7);
    for (std::size_t i = 0; i < recentFiles.size(); ++i)
      profile.WriteProfileString("Recent File List", "File" + std::to_string(i + 1),
                                 recentFiles[i]);
  }

  // Starts the program (killing a run of this one still going); its process id, or -1.
  pid_t LaunchProgram(const Environment& env, const std::vector<std::string>& args = {}) {
    KillIfRunning(pid);
    pid = Launch(env, "", args);
    return pid;
  }

  // Starts the program; its main window as MainWindowAfterTip gives it, or 0, with the program
  // killed, when it never showed.
  unsigned long StartProgram(const Environment& env, const std::vector<std::string>& args = {},
                             bool expectTip = true) {
    if (LaunchProgram(env, args) < 0) return 0;
    const unsigned long window = MainWindowAfterTip(pid, expectTip);
    if (window == 0) KillIfRunning(pid);
    return window;
  }

  // Starts the program; its main window as MainWindowAt1280x800 gives it, or 0.
  unsigned long StartAt1280x800(const Environment& env) {
    if (LaunchProgram(env) < 0) return 0;
    return MainWindowAt1280x800(pid);
  }

  TempDir home;
  pid_t pid = -1;

 private:
  TempDir ownHome;
};

// A test that drives the staged program through the display server: skipped where there is no
// xdotool, failed where the program was not staged.
class ProgramTest : public ::testing::Test, public ProgramRun {
 protected:
  void SetUp() override {
    if (!HaveXdotool()) GTEST_SKIP() << "no xdotool";
    ASSERT_TRUE(fs::exists(StagedProgram()));
  }
  // Before the fixture's folders go, so that none goes from under a running program.
  void TearDown() override { KillIfRunning(pid); }
};

}  // namespace program
