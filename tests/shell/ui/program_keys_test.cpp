// The real program, started as a new user would start it, with its sound going to a file
// (VESK_AUDIO_CAPTURE): a bell key pressed on its main window, sent by xdotool through the
// display server, is heard as a bell in the file.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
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

std::string StagedProgram() {
  return (fs::read_symlink("/proc/self/exe").parent_path() / "stage/vesk").string();
}

std::string Shell(const std::string& command) {
  std::string out;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    std::array<char, 256> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
  }
  return out;
}

// What the close box of the title bar sends.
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

int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The 16-bit stereo frames of a WAVE file as the Capture output writes it (44-byte header).
std::vector<int16_t> ReadFrames(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    samples.push_back(static_cast<int16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  return samples;
}

}  // namespace

TEST(ProgramKeys, ABellKeyOnTheMainWindowIsHeard) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  ASSERT_TRUE(fs::exists(StagedProgram()));
  TempDir home, out;
  const std::string wav = out.File("sound.wav");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    setenv("VESK_AUDIO_CAPTURE", wav.c_str(), 1);
    unsetenv("VESK_INSTALL_DIR");
    execl(StagedProgram().c_str(), "vesk", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The main window, titled with the sample collection it opened.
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

  // The first keyboard bell, "j" on the default key map; the bell sounds while not ringing.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the start-up sounds are over
  const int64_t sent = SteadyNs();
  Shell("xdotool key --window " + std::to_string(window) + " j 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  CloseWindow(window);
  const auto status = WaitForExit(pid, std::chrono::seconds(30));
  if (!status) kill(pid, SIGKILL);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0);

  // The frames heard after the key was sent hold a bell: silence, then sound.
  std::ifstream startFile(wav + ".start");
  long long startNs = 0;
  ASSERT_TRUE(startFile >> startNs) << "no capture written";
  const std::vector<int16_t> samples = ReadFrames(wav);
  const int64_t firstFrame = (sent - startNs) * 48 / 1'000'000;
  ASSERT_GT(firstFrame, 0);
  long onset = -1;
  for (size_t f = static_cast<size_t>(firstFrame); 2 * f + 1 < samples.size(); ++f) {
    if (samples[2 * f] != 0 || samples[2 * f + 1] != 0) {
      onset = static_cast<long>(f);
      break;
    }
  }
  ASSERT_GE(onset, 0) << "no bell heard after the key";
  EXPECT_GT(onset, firstFrame) << "the sound began before the key";
}
