// The real program, started as a new user would start it, with its sound going to a file
// (VESK_AUDIO_CAPTURE), and keys sent by xdotool through the display server: a bell key
// pressed on its main window is heard as a bell in the file, Ctrl+B chooses the lead manual
// bell, and a menu's shortcut reaches the menu from the chamber and from the method list.

#include <gtest/gtest.h>

#include "program_fixture.h"

using namespace program;

namespace {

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

using ProgramKeys = ProgramTest;

TEST_F(ProgramKeys, ABellKeyOnTheMainWindowIsHeard) {
  // The main window, titled with the sample collection it opened.
  const unsigned long window = StartProgram(OnDataFolder());
  ASSERT_NE(window, 0u) << "no main window";

  // The first keyboard bell, "j" on the default key map; the bell sounds while not ringing.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the start-up sounds are over
  const int64_t sent = SteadyNs();
  Shell("xdotool key --window " + std::to_string(window) + " j 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto status = CloseAndWait(pid, window);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0);

  // The frames heard after the key was sent hold a bell: silence, then sound.
  const std::string wav = SoundFile();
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

// Ctrl+B in the ringing chamber asks for the lead manual bell, and the bell typed is the one
// kept for the next start.
TEST_F(ProgramKeys, CtrlBInTheChamberChoosesTheLeadManualBell) {
  const unsigned long window = StartAt1280x800(OnDataFolder());
  ASSERT_NE(window, 0u) << "no main window";
  Shell("xdotool key --clearmodifiers ctrl+b 2>/dev/null");
  const unsigned long dialog = FindWindow(pid, "^Type a bell number$", 10);
  if (dialog != 0) {
    fs::create_directories(TestFolder() / "artefacts");
    Shell("import -window root " + (TestFolder() / "artefacts/keys-ctrl-b.png").string() + " 2>/dev/null");
    Shell("xdotool windowfocus --sync " + std::to_string(dialog) + " type 3 2>/dev/null");
    Shell("xdotool key Return 2>/dev/null");
    WaitGone(pid, "^Type a bell number$");
  }
  const bool closed = !IsShown(pid, "^Type a bell number$");
  const auto status = CloseAndWait(pid, window);
  ASSERT_NE(dialog, 0u) << "Ctrl+B asked for no bell";
  EXPECT_TRUE(closed) << "the bell typed was not taken";
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(CProfile(UserFile("vesk.ini")).GetProfileInt("Settings", "LeadManualBell", -1), 2);
}

// The menus' own shortcuts reach them with the keyboard in the chamber and in the method list
// (Enter takes the keyboard there): Ctrl+O opens the collection's Open dialog.
TEST_F(ProgramKeys, CtrlOOpensTheOpenDialogFromTheChamberAndTheMethodList) {
  const unsigned long window = StartAt1280x800(OnDataFolder({{"GSETTINGS_BACKEND", "memory"}}));
  ASSERT_NE(window, 0u) << "no main window";
  std::vector<std::string> opened;
  for (const char* first : {"", "Return"}) {
    if (*first) Shell(std::string("xdotool key ") + first + " 2>/dev/null");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Shell("xdotool key --clearmodifiers ctrl+o 2>/dev/null");
    const unsigned long dialog = FindWindow(pid, "^Methods$", 10);
    opened.push_back(dialog ? (*first ? "method list" : "chamber") : "");
    if (dialog) CloseAndWaitGone(pid, dialog, "^Methods$");
    Shell("xdotool windowfocus --sync " + std::to_string(window) + " 2>/dev/null");
  }
  const auto status = CloseAndWait(pid, window);
  EXPECT_EQ(opened, (std::vector<std::string>{"chamber", "method list"}));
  ASSERT_TRUE(status.has_value()) << "the program did not end";
}
