// Striking accuracy of a real touch at the output. The ringing document rings a plain course
// of Plain Bob Minor (rounds, Go, 60 changes, rounds, stand) on the bells view's stroke clock
// and the program's timer service; a UI-thread loop takes each posted tick after a random delay
// (standing in for a loaded UI thread) and hands it to the bells view, whose blows ring through
// the bell-sound engine into the Capture output at real-time pace. Each onset found in the
// captured sound is compared with the blow's ideal time: where the touch puts it (base
// interval, handstroke gaps) from the moment ringing started, plus the output latency. Run once
// with delays of 0 to 5 ms and once with 0 to 20 ms.
//
//   bench_touch_striking_accuracy [peal minutes, 60..360; default 60]

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "methods/comp.h"
#include "methods/meth_comp.h"
#include "methods/method.h"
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

namespace {

constexpr int kBells = 6;
constexpr uint32_t kRate = 48000;

// The UI thread's message queue: the timer thread posts, the UI loop waits for messages.
class WaitingPoster : public IUiPoster {
 public:
  void Post(WindowHandle, uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
    {
      std::lock_guard lock(m_mutex);
      m_queue.push_back(PostedMessage{0, msg, wParam, lParam});
    }
    m_ready.notify_one();
  }
  bool Wait(PostedMessage* m, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    if (!m_ready.wait_for(lock, timeout, [&] { return !m_queue.empty(); })) return false;
    *m = m_queue.front();
    m_queue.pop_front();
    return true;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::deque<PostedMessage> m_queue;
};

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

void WriteClickSet(const std::string& folder) {
  // A 5 ms click at a steady level: its first frame marks the onset exactly.
  std::string data;
  for (int i = 0; i < 240; ++i) data += std::string("\x00\x40", 2);
  auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  std::string fmt = std::string("\x01\x00\x01\x00", 4) + le32(kRate) + le32(kRate * 2) +
                    std::string("\x02\x00\x10\x00", 4);
  std::string wav = "RIFF" + le32(static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size())) +
                    "WAVEfmt " + le32(16) + fmt + "data" + le32(static_cast<uint32_t>(data.size())) + data;
  std::ofstream(folder + "/click.wav", std::ios::binary) << wav;
  std::ofstream(folder + "/click.bdf", std::ios::binary) << "BDF\tClicks\nclick.wav\t60\t127\t0\n";
}

CMethod PlainBobMinor() {
  CMethod method;
  method.m_strName = "Plain Bob Minor";
  method.m_strShortName = "PBM";
  method.m_nBells = 6;
  method.m_strNotation = "b &x16x16x16";
  method.m_strBob = "14";
  method.m_nBobStart = 12;
  method.m_nBobEvery = 12;
  method.m_strNotationExp = method.m_strNotation;
  method.m_strBobExp = method.m_strBob;
  method.ExpandNotation(method.m_strNotationExp);
  method.ExpandNotation(method.m_strBobExp);
  return method;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(std::min<double>(v.size() - 1, p * (v.size() - 1) + 0.5))];
}

void Run(const std::string& bdf, int pealMinutes, int maxDelayMs) {
  CaptureOutput::Options options;
  options.realTime = true;
  options.maxFrames = static_cast<size_t>(600) * kRate;
  auto out = std::make_unique<CaptureOutput>(options);
  CaptureOutput* capture = out.get();
  AudioDevice device(std::move(out));
  InstallAudioDevice(&device);
  bs_init(1, BS_MIXBUF_SOFTWARE, false);
  if (int r = bs_init_bells(bdf.c_str(), kBells, 48, "2212221")) {
    std::printf("bs_init_bells failed: %d\n", r);
    std::exit(1);
  }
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

  // Onsets: a sounding frame after at least 2 ms of silence.
  const auto& s = capture->Samples();
  std::vector<size_t> onsets;
  size_t silent = 1000;
  for (size_t f = 0; f < s.size() / 2; ++f) {
    const bool sounding = std::fabs(s[2 * f]) > 1e-4f || std::fabs(s[2 * f + 1]) > 1e-4f;
    if (sounding && silent >= 96) onsets.push_back(f);
    silent = sounding ? 0 : silent + 1;
  }
  const double latencyMs = std::chrono::duration<double, std::milli>(device.Latency()).count();
  const double startMs =
      std::chrono::duration<double, std::milli>(capture->StartTime() - GetTimeBase()).count();
  std::vector<double> errors, absErrors;
  int offStamps = 0;
  const size_t blows = sound.stamps.size();
  for (size_t k = 0; k < std::min(onsets.size(), blows); ++k) {
    const size_t row = k / kBells;
    const uint32_t ideal = started + static_cast<uint32_t>(base) * static_cast<uint32_t>(k + 1) +
                           gapMs * static_cast<uint32_t>(row / 2);
    const double onset = startMs + onsets[k] * 1000.0 / kRate;
    errors.push_back(onset - (ideal + latencyMs));
    absErrors.push_back(std::fabs(onset - (ideal + latencyMs)));
    if (sound.stamps[k] != ideal) ++offStamps;
  }
  std::printf("UI delay 0..%2d ms: %zu rows, %zu blows, %zu onsets; error (ms) median %+.3f, "
              "99th percentile |e| %.3f, max |e| %.3f; blows stamped off their ideal ms: %d\n",
              maxDelayMs, rows.size(), blows, onsets.size(), Percentile(errors, 0.5),
              Percentile(absErrors, 0.99), Percentile(absErrors, 1.0), offStamps);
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
  WriteClickSet(dir.string());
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
