// Striking accuracy at the output. The program's timer service ticks 12 bells at peal speed
// (a blow every 200 ms) for 30 seconds; a UI-thread loop takes each tick after a random delay
// (standing in for a loaded UI thread) and rings the bell under the tick's post time. The
// Capture output runs at real-time pace with the latency of the PortAudio back-end, and each
// blow is paired with the onset found nearest its ideal time in the captured sound and measured
// against that time: the tick's deadline plus the output latency. Blows not heard and onsets
// that were no blow are listed. Run once with delays of 0 to 5 ms and once with 0 to 20 ms, on a steady
// output (a 128-frame callback as each block falls due) and on bursty ones (a 1024-frame host
// period asked for as eight back-to-back 128-frame callbacks, each wake-up up to 2 ms late, as
// PortAudio on JACK does), at 48 and 44.1 kHz; the bursty output once without host timing and
// once with it (the instant each block sounds, as a host API that gives DAC times does). The
// bursty outputs schedule a period plus 5 ms ahead: their real output latency and a margin.
//
//   bench_striking_accuracy [seconds] [steady|bursty|all]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "platform/audio_device.h"
#include "platform/capture_output.h"
#include "platform/clock.h"
#include "platform/event_time.h"
#include "platform/ui_poster.h"
#include "ringing/timer_events.h"
#include "sound/bell_sound.h"
#include "support/bench_stats.h"
#include "support/click_onsets.h"
#include "support/onset_pairing.h"
#include "support/waiting_poster.h"

namespace {

constexpr int kBells = 12;
constexpr uint32_t kIntervalMs = 200;
constexpr uint32_t kClickRate = 48000;

struct OutputMode {
  const char* name;
  uint32_t rate;
  uint32_t periodFrames;  // 0: steady
  bool dacTime;
};

class BellsViewStandIn : public MessageTarget {
 public:
  void OnPostedMessage(uint32_t, uintptr_t, intptr_t) override {}
};

void Run(const std::string& bdf, int seconds, int maxDelayMs, const OutputMode& mode) {
  const uint32_t rate = mode.rate;
  CaptureOutput::Options options;
  options.realTime = true;
  options.sampleRate = rate;
  options.maxFrames = static_cast<size_t>(seconds + 5) * rate;
  if (mode.periodFrames) {
    options.periodFrames = mode.periodFrames;
    options.wakeJitter = std::chrono::milliseconds(2);
    options.reportDacTime = mode.dacTime;
    options.latency = std::chrono::nanoseconds(mode.periodFrames * 1'000'000'000LL / rate) +
                      std::chrono::milliseconds(5);
  }
  auto out = std::make_unique<CaptureOutput>(options);
  CaptureOutput* capture = out.get();
  AudioDevice device(std::move(out));
  InstallAudioDevice(&device);
  StartClickBells(bdf, kBells);

  WaitingPoster poster;
  SetUiPoster(&poster);
  BellsViewStandIn view;
  g_hBellsView = view.GetHandle();

  // The deadlines of the periodic timer: whole milliseconds from the one it was set in.
  uint32_t setAt = 0;
  TimerId timer = 0;
  do {
    setAt = GetTimeMs();
    timer = GetTimerService().SetEvent(kIntervalMs, 1, TimerCallback, TE_STROKE | TE_PERIODIC,
                                       TimerKind::PeriodicEveryTick);
    if (GetTimeMs() != setAt) {
      GetTimerService().KillEvent(timer);
      timer = 0;
    }
  } while (!timer);

  std::mt19937 random(12345);
  std::uniform_real_distribution<double> delay(0.0, maxDelayMs);
  const int ticks = seconds * 1000 / static_cast<int>(kIntervalMs);
  std::vector<uint32_t> stamps;
  for (int k = 0; k < ticks;) {
    PostedMessage m;
    if (!poster.Wait(&m, std::chrono::seconds(2))) break;
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delay(random)));
    EventTimeScope event(static_cast<uint32_t>(m.lParam));
    bs_ring_bell(k % kBells);
    stamps.push_back(static_cast<uint32_t>(m.lParam));
    ++k;
  }
  GetTimerService().KillEvent(timer);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  capture->Stop();
  bs_exit();
  InstallAudioDevice(nullptr);
  SetUiPoster(nullptr);
  g_hBellsView = 0;

  const std::vector<size_t> onsets = FindOnsets(capture->Samples());
  const double latencyMs = std::chrono::duration<double, std::milli>(device.Latency()).count();
  const double startMs =
      std::chrono::duration<double, std::milli>(capture->StartTime() - GetTimeBase()).count();
  std::vector<double> ideal, heard, spread;
  int lateStamps = 0;
  for (size_t k = 0; k < stamps.size(); ++k) {
    ideal.push_back(setAt + kIntervalMs * (k + 1.0) + latencyMs);
    if (stamps[k] != setAt + kIntervalMs * (k + 1)) ++lateStamps;
  }
  for (size_t frame : onsets) heard.push_back(startMs + frame * 1000.0 / rate);
  const OnsetPairs pairs = PairBlowsWithOnsets(ideal, heard, kIntervalMs / 2.0);
  const ErrorFigures figures = SumUpErrors(pairs.errors);
  for (double e : pairs.errors) spread.push_back(std::fabs(e - figures.median));
  std::printf("%s, latency %.2f ms, UI delay 0..%2d ms: %zu blows, %zu onsets; error (ms) median %+.3f, "
              "99th percentile |e| %.3f, max |e| %.3f; about the median: 99th %.3f, max %.3f; "
              "ticks stamped after their ms: %d\n",
              mode.name, latencyMs, maxDelayMs, stamps.size(), onsets.size(), figures.median, figures.p99Abs,
              figures.maxAbs, Percentile(spread, 0.99), Percentile(spread, 1.0),
              lateStamps);
  PrintUnpaired(pairs, ideal, heard);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  const std::string which = argc > 2 ? argv[2] : "all";
  const std::string folder = std::filesystem::temp_directory_path() / "vesk-bench-clicks";
  std::filesystem::create_directories(folder);
  WriteClickSet(folder, kClickRate);
  MarkUiThread();
  std::printf("12 bells, a blow every %u ms, %u frames per callback\n", kIntervalMs,
              kDefaultFramesPerBuffer);
  const OutputMode modes[] = {
      {"steady 48 kHz", 48000, 0, false},
      {"bursty 48 kHz", 48000, 1024, false},
      {"bursty 44.1 kHz", 44100, 1024, false},
      {"bursty 48 kHz, DAC times", 48000, 1024, true},
  };
  for (const OutputMode& mode : modes) {
    const bool bursty = mode.periodFrames != 0;
    if (which != "all" && which != (bursty ? "bursty" : "steady")) continue;
    for (int delay : {5, 20}) Run(folder + "/click.bdf", seconds, delay, mode);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
