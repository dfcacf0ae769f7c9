// A bell key pressed on the main window, sent through the display server by xdotool, rings the
// bell through the sound front end: its onset is in the Capture output, one fixed latency after
// the key event's own time.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include <wx/app.h>

#include "../../gui_event_loop.h"
#include "../../source_data_install.h"
#include "platform/audio_device.h"
#include "platform/capture_output.h"
#include "platform/event_time.h"
#include "platform/user_prompts.h"
#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"
#include "shell/ui/main_frame.h"
#include "sound/sound.h"
#include "ringing/ringing_sound.h"

namespace {

class BlowRecorder : public CView {
 public:
  void OnUpdate(CView*, long hint, uintptr_t p) override {
    if (BellOfHint(hint) >= 0) blows.push_back({BellOfHint(hint), static_cast<uint32_t>(p)});
  }
  std::vector<std::pair<int, uint32_t>> blows;
};

// The sound front end of the program, made for this test alone so that it ends with it.
class FrontEnd : public IRingingSound {
 public:
  FrontEnd() { SetRingingSound(this); }
  ~FrontEnd() override { SetRingingSound(nullptr); }
  void RingBell(int bell, bool manual, bool hand, bool back) override {
    sound.RingBell(bell, manual, hand, back);
  }
  void PlayBellNumber(int number, bool shortForm) override { sound.PlayBellNumber(number, shortForm); }
  void PlayPrompt(SoundPrompt prompt) override { sound.PlayPrompt(prompt); }
  void SpeakCallChange(int a, int b) override { sound.SpeakCallChange(a, b); }
  bool IsSpeaking() override { return sound.IsSpeaking(); }
  void SetPan(int bell) override { sound.SetPan(bell); }
  CSound sound;
};

bool HaveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

TEST(KeyRinging, ABellKeyPressedOnTheMainWindowSoundsItsBell) {
  if (!HaveXdotool()) GTEST_SKIP() << "xdotool is not installed";
  SourceDataInstall install;
  RecordingPrompts prompts;

  CaptureOutput::Options options;
  options.realTime = true;
  options.maxFrames = 48000 * 20;
  auto out = std::make_unique<CaptureOutput>(options);
  CaptureOutput* capture = out.get();
  AudioDevice device(std::move(out));
  InstallAudioDevice(&device);

  std::vector<std::pair<int, uint32_t>> blows;
  uint32_t pressedAfter = 0;
  {
    FrontEnd front;
    CVesk3Doc doc;
    BlowRecorder recorder;
    doc.AddView(&recorder);
    const int n = doc.m_nBells;
    front.sound.Init(1, true);
    front.sound.InitBells(n, doc.m_options.GetBellSoundFile(), doc.m_options.GetTenorNote(n) + 45);
    ASSERT_TRUE(front.sound.BellsLoaded());

    auto* frame = new CMainFrame();
    const std::string title = "Vesk key test " + std::to_string(::getpid());
    frame->SetTitle(title);
    frame->SetDocument(&doc);
    frame->Show();
    PumpUntil([&] { return frame->IsShownOnScreen(); });
    frame->Raise();  // takes the keyboard focus, as the window system allows
    PumpUntil([&] { return frame->IsActive(); });

    pressedAfter = GetTimeMs();
    // The first keyboard bell (default key "j") of a document that is not ringing.
    const std::string command = "xdotool key j >/dev/null 2>&1";
    std::thread sender([&] { std::system(command.c_str()); });
    PumpUntil([&] { return !recorder.blows.empty(); });
    sender.join();
    blows = recorder.blows;
    frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    doc.RemoveView(&recorder);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // let the blow be rendered
    capture->Stop();
  }
  InstallAudioDevice(nullptr);

  ASSERT_EQ(blows.size(), 1u);
  EXPECT_EQ(blows[0].first, 0);
  const uint32_t stamp = blows[0].second;
  EXPECT_GE(stamp, pressedAfter);

  // The first onset after the key: a sounding frame after silence, no earlier than the stamp.
  const auto& s = capture->Samples();
  const double rate = 48000.0;
  const double stampFrame =
      std::chrono::duration<double>(StampToSteady(stamp) - capture->StartTime()).count() * rate;
  ASSERT_GT(stampFrame, 0);
  long onset = -1;
  for (size_t f = static_cast<size_t>(stampFrame); f < s.size() / 2; ++f) {
    if (std::fabs(s[2 * f]) > 1e-4f || std::fabs(s[2 * f + 1]) > 1e-4f) {
      onset = static_cast<long>(f);
      break;
    }
  }
  ASSERT_GE(onset, 0) << "no bell in the Capture output after the key";
  const double afterStampMs = (onset - stampFrame) / rate * 1000.0;
  const double latencyMs = std::chrono::duration<double, std::milli>(device.Latency()).count();
  // The bell starts one fixed latency after the key event (a loaded machine may be later).
  EXPECT_GE(afterStampMs, latencyMs - 1.0);
}

}  // namespace
