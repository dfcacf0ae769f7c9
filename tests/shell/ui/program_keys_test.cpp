// The real program, started as a new user would start it, with its sound going to a file
// (VESK_AUDIO_CAPTURE): a bell key pressed on its main window, sent by xdotool through the
// display server, is heard as a bell in the file.

#include <gtest/gtest.h>

#include "../../platform/test_temp_dir.h"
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

TEST(ProgramKeys, ABellKeyOnTheMainWindowIsHeard) {
  if (!HaveXdotool()) GTEST_SKIP() << "no xdotool";
  ASSERT_TRUE(fs::exists(StagedProgram()));
  TempDir home, out;
  const std::string wav = out.File("sound.wav");
  const pid_t pid = Launch({{"XDG_DATA_HOME", home.Path()}, {"VESK_AUDIO_CAPTURE", wav}});
  ASSERT_GE(pid, 0);
  // The main window, titled with the sample collection it opened.
  const unsigned long window = MainWindowAfterTip(pid);
  if (window == 0) kill(pid, SIGKILL);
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
