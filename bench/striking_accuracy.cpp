// Striking accuracy at the output. The program's timer service ticks 12 bells at peal speed
// (a blow every 200 ms) for 30 seconds; a UI-thread loop takes each tick after a random delay
// (standing in for a loaded UI thread) and rings the bell under the tick's post time. The
// Capture output runs at real-time pace with the latency of the PortAudio back-end, and each
// onset found in the captured sound is compared with its ideal time: the tick's deadline plus
// the output latency. Run once with delays of 0 to 5 ms and once with 0 to 20 ms, on a steady
// output (a 128-frame callback as each block falls due) and on bursty ones (a 1024-frame host
// period asked for as eight back-to-back 128-frame callbacks, each wake-up up to 2 ms late, as
// PortAudio on JACK does), at 48 and 44.1 kHz; the bursty output once without host timing and
// once with it (the instant each block sounds, as a host API that gives DAC times does). The
// bursty outputs schedule a period plus 5 ms ahead: their real output latency and a margin.
//
//   bench_striking_accuracy [seconds] [steady|bursty|all]

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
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

class BellsViewStandIn : public MessageTarget {
 public:
  void OnPostedMessage(uint32_t, uintptr_t, intptr_t) override {}
};

void WriteClickSet(const std::string& folder) {
  // A 5 ms click at a steady level: its first frame marks the onset exactly.
  std::string data;
  for (int i = 0; i < 240; ++i) data += std::string("\x00\x40", 2);
  auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  std::string fmt = std::string("\x01\x00\x01\x00", 4) + le32(kClickRate) + le32(kClickRate * 2) +
                    std::string("\x02\x00\x10\x00", 4);
  std::string wav = "RIFF" + le32(static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size())) +
                    "WAVEfmt " + le32(16) + fmt + "data" + le32(static_cast<uint32_t>(data.size())) + data;
  std::ofstream(folder + "/click.wav", std::ios::binary) << wav;
  std::ofstream(folder + "/click.bdf", std::ios::binary) << "BDF\tClicks\nclick.wav\t60\t127\t0\n";
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(std::min<double>(v.size() - 1, p * (v.size() - 1) + 0.5))];
}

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
  bs_init(1, BS_MIXBUF_SOFTWARE, false);
  if (int r = bs_init_bells(bdf.c_str(), kBells, 48, "2212221")) {
    std::printf("bs_init_bells failed: %d\n", r);
    std::exit(1);
  }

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
  std::vector<double> errors, absErrors, spread;
  int lateStamps = 0;
  for (size_t k = 0; k < std::min(onsets.size(), stamps.size()); ++k) {
    const double ideal = setAt + kIntervalMs * (k + 1.0) + latencyMs;
    const double onset = startMs + onsets[k] * 1000.0 / rate;
    errors.push_back(onset - ideal);
    absErrors.push_back(std::fabs(onset - ideal));
    if (stamps[k] != setAt + kIntervalMs * (k + 1)) ++lateStamps;
  }
  const double median = Percentile(errors, 0.5);
  for (double e : errors) spread.push_back(std::fabs(e - median));
  std::printf("%s, latency %.2f ms, UI delay 0..%2d ms: %zu blows, %zu onsets; error (ms) median %+.3f, "
              "99th percentile |e| %.3f, max |e| %.3f; about the median: 99th %.3f, max %.3f; "
              "ticks stamped after their ms: %d\n",
              mode.name, latencyMs, maxDelayMs, stamps.size(), onsets.size(), median, Percentile(absErrors, 0.99),
              Percentile(absErrors, 1.0), Percentile(spread, 0.99), Percentile(spread, 1.0),
              lateStamps);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  const std::string which = argc > 2 ? argv[2] : "all";
  const std::string folder = std::filesystem::temp_directory_path() / "vesk-bench-clicks";
  std::filesystem::create_directories(folder);
  WriteClickSet(folder);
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
