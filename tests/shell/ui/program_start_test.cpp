// The real program, started as a new user would start it: a fresh data folder, no command
// line. It makes its folders and profile, opens the sample collection, shows its window
// titled with the collection's name, opens its help, and ends cleanly when the window is
// closed. The help opens by itself at the first two starts only: the main page, then what is
// new.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../../platform/test_temp_dir.h"
#include "platform/profile.h"
#include "program_fixture.h"

using namespace program;

namespace {

class Display11 {
 public:
  Display11() : m_display(XOpenDisplay(nullptr)) {}
  ~Display11() {
    if (m_display) XCloseDisplay(m_display);
  }
  ::Display* get() const { return m_display; }

  std::optional<long> Property(Window w, const char* name, Atom type) {
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::optional<long> value;
    if (XGetWindowProperty(m_display, w, XInternAtom(m_display, name, False), 0, 1, False, type,
                           &actual, &format, &count, &after, &data) == Success &&
        data && count == 1)
      value = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return value;
  }

  std::string Title(Window w) {
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    if (XGetWindowProperty(m_display, w, XInternAtom(m_display, "_NET_WM_NAME", False), 0, 256,
                           False, utf8, &actual, &format, &count, &after, &data) == Success &&
        data)
      title.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return title;
  }

  bool IsDialog(Window w) {
    const Atom dialog = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    return Property(w, "_NET_WM_WINDOW_TYPE", XA_ATOM) == static_cast<long>(dialog);
  }

  // The viewable top-level windows of a process.
  std::vector<Window> WindowsOf(pid_t pid) {
    std::vector<Window> found;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    XSync(m_display, False);
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &n)) return found;
    for (unsigned int i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(m_display, children[i], &a) || a.map_state != IsViewable) continue;
      if (Property(children[i], "_NET_WM_PID", XA_CARDINAL) == pid) found.push_back(children[i]);
    }
    if (children) XFree(children);
    return found;
  }

  // The first window of the process with this title, waiting up to `seconds`; 0 when none.
  Window WaitFor(pid_t pid, const std::string& title, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      for (Window w : WindowsOf(pid))
        if (Title(w) == title) return w;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
  }

  // What the close box of the title bar sends.
  void Close(Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, w, False, NoEventMask, &ev);
    XFlush(m_display);
  }

 private:
  ::Display* m_display;
};

}  // namespace

TEST(ProgramStart, ANewUserGetsTheSampleCollectionAndTheProgramEndsCleanly) {
  Display11 x;
  ASSERT_NE(x.get(), nullptr) << "no display";
  ASSERT_TRUE(fs::exists(StagedProgram()));
  TempDir home, startDir;
  // Started from another folder: the program finds its own and works there.
  const pid_t pid = Launch({{"XDG_DATA_HOME", home.Path()}}, startDir.Path());
  ASSERT_GE(pid, 0);

  // Messages shown on the way (a machine without a sound card is told so) are answered; the
  // main window comes up titled with the collection it opened. Opening the collection titles
  // the window with the file's title first; start-up then names the recent file in full.
  std::string title;
  Window main = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!main && std::chrono::steady_clock::now() < end) {
    for (Window w : x.WindowsOf(pid)) {
      const std::string t = x.Title(w);
      if (t.rfind("Vesk: ", 0) == 0) {
        title = t;
        if (t == "Vesk: demo.mcf") main = w;
      } else if (x.IsDialog(w) && t != "Tip of the Day") {
        x.Close(w);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!main) kill(pid, SIGKILL);
  ASSERT_NE(main, 0u) << "no main window titled with the collection; last title: " << title;
  EXPECT_EQ(title, "Vesk: demo.mcf");

  // A new user is shown the tip of the day over the main window; closing it keeps tips on.
  const Window tip = x.WaitFor(pid, "Tip of the Day", 30);
  EXPECT_NE(tip, 0u) << "no tip of the day";
  if (tip) x.Close(tip);
  // Then the help's main page opens in the program's own viewer, and stays open.
  EXPECT_NE(x.WaitFor(pid, "Help: Vesk Help", 30), 0u) << "no help page for a new user";

  const std::string data = home.File("Vesk");
  EXPECT_TRUE(fs::is_regular_file(data + "/vesk.ini"));
  EXPECT_TRUE(fs::is_regular_file(data + "/Options/tower.opf"));
  EXPECT_TRUE(fs::is_regular_file(data + "/Options/handbell.opf"));
  EXPECT_TRUE(fs::is_directory(data + "/Bells/Pictures"));

  x.Close(main);
  const auto status = WaitForExit(pid, std::chrono::seconds(30));
  if (!status) kill(pid, SIGKILL);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0);

  // The end of the run wrote the profile: the first run is noted, the sample is still the
  // latest collection and the page margins are there.
  CProfile profile(data + "/vesk.ini");
  EXPECT_EQ(profile.GetProfileInt("Settings", "FirstEverRun", 1), 0);
  EXPECT_EQ(profile.GetProfileInt("Settings", "TipOfTheDayOn", 0), 1);
  // Tip 1 of the eight for new users was shown.
  EXPECT_EQ(profile.GetProfileInt("Settings", "NextTipOfTheDay", 0), -7);
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), "Methods\\demo.mcf");
  EXPECT_EQ(profile.GetProfileInt("Margins", "Left", 0), 2540);
  EXPECT_EQ(profile.GetProfileString("Files", "OptionFile").empty(), false);
}

// Three starts on one profile: the help opens by itself on its main page at the first, on the
// page of what is new at the second, and not at all afterwards, as the profile records.
TEST(ProgramStart, TheHelpOpensByItselfAtTheFirstTwoStartsOnly) {
  Display11 x;
  ASSERT_NE(x.get(), nullptr) << "no display";
  ASSERT_TRUE(fs::exists(StagedProgram()));
  TempDir home;
  struct Start {
    const char* help;  // the help window's title, "" for none
    int firstEverRun;  // what the profile holds afterwards
  };
  const Start starts[] = {{"Help: Vesk Help", 0}, {"Help: What's New", 7}, {"", 7}};
  for (std::size_t n = 0; n < std::size(starts); ++n) {
    const Start& start = starts[n];
    const pid_t pid = Launch({{"XDG_DATA_HOME", home.Path()}, {"VESK_AUDIO_CAPTURE", home.File("sound.wav")}});
    ASSERT_GE(pid, 0);
    const Window main = x.WaitFor(pid, "Vesk: demo.mcf", 60);
    if (!main) kill(pid, SIGKILL);
    ASSERT_NE(main, 0u) << "start " << n + 1 << ": no main window";
    // The help comes once the tip of the day is closed; none has come within a few seconds.
    if (const Window tip = x.WaitFor(pid, "Tip of the Day", 30)) x.Close(tip);
    std::string help;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(*start.help ? 30 : 4);
    while (help.empty() && std::chrono::steady_clock::now() < end) {
      for (Window w : x.WindowsOf(pid))
        if (x.Title(w).rfind("Help: ", 0) == 0) help = x.Title(w);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    x.Close(main);
    const auto status = WaitForExit(pid, std::chrono::seconds(30));
    if (!status) kill(pid, SIGKILL);
    ASSERT_TRUE(status.has_value()) << "start " << n + 1 << ": the program did not end";
    EXPECT_EQ(*status, 0) << "start " << n + 1;
    EXPECT_EQ(help, start.help) << "start " << n + 1;
    EXPECT_EQ(CProfile(home.File("Vesk/vesk.ini")).GetProfileInt("Settings", "FirstEverRun", 1),
              start.firstEverRun)
        << "start " << n + 1;
  }
}

// Started on the sample collection from the command line by a new user (so the tip of the day
// and then the help come up), a touch rung and File/Exit: the toolkit has nothing to complain
// of on the way, such as a window laid out before it has a size.
TEST(ProgramStart, AStartATouchAndExitBringNoToolkitComplaints) {
  Display11 x;
  ASSERT_NE(x.get(), nullptr) << "no display";
  ASSERT_TRUE(fs::exists(StagedProgram()));
  TempDir home;
  const std::string errors = home.File("stderr.txt");
  // The program's standard error goes to a file of the test's own.
  const int saved = dup(2);
  const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  dup2(file, 2);
  close(file);
  const pid_t pid = Launch({{"XDG_DATA_HOME", home.Path()}, {"VESK_AUDIO_CAPTURE", home.File("sound.wav")}},
                           fs::path(StagedProgram()).parent_path().string(), {"Methods/demo.mcf"});
  dup2(saved, 2);
  close(saved);
  ASSERT_GE(pid, 0);
  const Window main = x.WaitFor(pid, "Vesk: demo", 60);
  if (!main) kill(pid, SIGKILL);
  ASSERT_NE(main, 0u) << "no main window";
  if (const Window tip = x.WaitFor(pid, "Tip of the Day", 30)) x.Close(tip);
  EXPECT_NE(x.WaitFor(pid, "Help: Vesk Help", 30), 0u) << "no help page for a new user";

  // Start, Go, a few seconds of the touch, Start again to stop, then File/Exit.
  const std::string w = std::to_string(main);
  Shell("xdotool windowfocus --sync " + w + " key F9 sleep 1 key F11 sleep 4 key F9 sleep 1 2>/dev/null");
  Shell("xdotool windowfocus --sync " + w + " key alt+f sleep 0.5 key x 2>/dev/null");
  const auto status = WaitForExit(pid, std::chrono::seconds(30));
  if (!status) kill(pid, SIGKILL);
  ASSERT_TRUE(status.has_value()) << "File/Exit did not end the program";
  EXPECT_EQ(*status, 0);

  std::ifstream in(errors);
  const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(printed.find("Gtk-CRITICAL"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Gtk-WARNING"), std::string::npos) << printed;
}
