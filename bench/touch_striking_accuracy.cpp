// Striking accuracy of a real touch at the output. The ringing document rings a plain course
// of Plain Bob Minor (rounds, Go, 60 changes, rounds, stand) on the bells view's stroke clock
// and the program's timer service; a UI-thread loop takes each posted tick after a random delay
// (standing in for a loaded UI thread) and hands it to the bells view, whose blows ring through
// the bell-sound engine into the Capture output at real-time pace. Each blow is paired with the
// onset found nearest its ideal time in the captured sound, and measured against that time:
// where the touch puts it (base interval, handstroke gaps) from the moment ringing started, plus
// the output latency; blows not heard and onsets that were no blow are listed. Run once with
// delays of 0 to 5 ms and once with 0 to 20 ms.
//
//   bench_touch_striking_accuracy [peal minutes, 60..360; default 60]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "methods/comp.h"
#include "methods/meth_comp.h"
#include "platform/audio_device.h"
#include "platform/capture_output.h"
#include "platform/clock.h"
#include "platform/event_time.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/ui_poster.h"
#include "platform/user_prompts.h"
#include "ringing/bells_view.h"
#include "ringing/ringing_sound.h"
#include "ringing/vesk3_doc.h"
#include "sound/bell_sound.h"
#include "support/bench_methods.h"
#include "support/bench_stats.h"
#include "support/click_onsets.h"
#include "support/onset_pairing.h"
#include "support/waiting_poster.h"

namespace {

constexpr int kBells = 6;
constexpr uint32_t kRate = 48000;

// Rings the computer's blows on the engine and notes each one's stamp.
class EngineSound : public IRingingSound {
 public:
  std::vector<uint32_t> stamps;
  void RingBell(int bell, bool, bool, bool) override {
    stamps.push_back(SoundStampMs());
    bs_ring_bell(bell);
  }
  void PlayBellNumber(int, bool) override {}
  void PlayPrompt(SoundPrompt) override {}
  void SpeakCallChange(int, int) override {}
  bool IsSpeaking() override { return false; }
  void SetPan(int) override {}
};

void Run(const std::string& bdf, int pealMinutes, int maxDelayMs) {
  CaptureOutput::Options options;
  options.realTime = true;
  options.maxFrames = static_cast<size_t>(600) * kRate;
  auto out = std::make_unique<CaptureOutput>(options);
  CaptureOutput* capture = out.get();
  AudioDevice device(std::move(out));
  InstallAudioDevice(&device);
  StartClickBells(bdf, kBells);
  WaitingPoster poster;
  SetUiPoster(&poster);
  EngineSound sound;
  SetRingingSound(&sound);

  std::vector<std::string> rows;
  uint32_t started = 0;
  int base = 0;
  uint32_t gapMs = 0;
  {
    CVesk3Doc doc;
    doc.m_options.SetPealTime(kBells, pealMinutes);
    doc.m_options.SetHandstrokeGap(1.0f);
    doc.m_options.SetAutoGoRows(-1);
    doc.m_pMethComp = std::make_unique<CMethComp>();
    CMethod method = PlainBobMinor();
    const int id = doc.m_pMethComp->AddMethod(method, true);
    CComp comp;
    comp.m_strName = "Plain Course";
    comp.m_strText = std::string(1, MakeMethodCode(0)) + "p";
    comp.m_nMethodIDs[0] = id;
    const int compID = doc.m_pMethComp->AddComp(comp);
    doc.SetComposition(doc.m_pMethComp.get(), compID, false);
    doc.SelectComposition(compID);

    CBellsView view;
    doc.AddView(&view);
    view.OnInitialUpdate();
    doc.OnRingingStart();
    started = view.m_dwTickDue;  // the millisecond the first stroke timer counts from
    base = view.m_nBaseInterval;
    gapMs = static_cast<uint32_t>(1.0f * static_cast<float>(base));
    doc.OnRingingGo();

    std::mt19937 random(12345);
    std::uniform_real_distribution<double> delay(0.0, maxDelayMs);
    while (doc.m_actions.m_bRinging || view.m_bRinging) {
      PostedMessage m;
      if (!poster.Wait(&m, std::chrono::seconds(5))) break;
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delay(random)));
      view.OnPostedMessage(m.msg, m.wParam, m.lParam);
    }
    for (int i = 0; i < doc.m_nRows; ++i) rows.push_back(doc.m_rows[static_cast<size_t>(i)].substr(1, kBells));
    doc.RemoveView(&view);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  capture->Stop();
  bs_exit();
  InstallAudioDevice(nullptr);
  SetRingingSound(nullptr);
  SetUiPoster(nullptr);

  const std::vector<size_t> onsets = FindOnsets(capture->Samples());
  const double latencyMs = std::chrono::duration<double, std::milli>(device.Latency()).count();
  const double startMs =
      std::chrono::duration<double, std::milli>(capture->StartTime() - GetTimeBase()).count();
  std::vector<double> ideal, heard;
  int offStamps = 0;
  const size_t blows = sound.stamps.size();
  for (size_t k = 0; k < blows; ++k) {
    const size_t row = k / kBells;
    const uint32_t idealMs = started +
                             static_cast<uint32_t>(base) * static_cast<uint32_t>(k + 1) +
                             gapMs * static_cast<uint32_t>(row / 2);
    ideal.push_back(idealMs + latencyMs);
    if (sound.stamps[k] != idealMs) ++offStamps;
  }
  for (size_t frame : onsets) heard.push_back(startMs + frame * 1000.0 / kRate);
  const OnsetPairs pairs = PairBlowsWithOnsets(ideal, heard, base / 2.0);
  const ErrorFigures figures = SumUpErrors(pairs.errors);
  std::printf("UI delay 0..%2d ms: %zu rows, %zu blows, %zu onsets; error (ms) median %+.3f, "
              "99th percentile |e| %.3f, max |e| %.3f; blows stamped off their ideal ms: %d\n",
              maxDelayMs, rows.size(), blows, onsets.size(), figures.median, figures.p99Abs,
              figures.maxAbs, offStamps);
  PrintUnpaired(pairs, ideal, heard);
}

}  // namespace

int main(int argc, char** argv) {
  const int pealMinutes = argc > 1 ? std::clamp(std::atoi(argv[1]), 60, 360) : 60;
  const auto dir = std::filesystem::temp_directory_path() / "vesk-bench-touch-striking";
  std::filesystem::create_directories(dir / "Options");
  g_strInstallDir = dir.string();
  g_strUserDataDir = dir.string();
  GetProfile().SetPath((dir / "vesk.ini").string());
  RecordingPrompts prompts;  // no message boxes
  WriteClickSet(dir.string(), kRate);
  MarkUiThread();
  std::printf("Plain course of Plain Bob Minor at a %d-minute peal speed, handstroke gap 1, "
              "output latency %lld ms, %u frames per buffer at %u Hz\n",
              pealMinutes, static_cast<long long>(kDefaultScheduleLatency.count()),
              kDefaultFramesPerBuffer, kRate);
  Run(dir.string() + "/click.bdf", pealMinutes, 5);
  Run(dir.string() + "/click.bdf", pealMinutes, 20);
  GetProfile().SetPath("");
  std::filesystem::remove_all(dir);
  return 0;
}
