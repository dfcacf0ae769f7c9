// How late the timer service posts its ticks: a periodic 10 ms timer and a chain of one-shot
// timers run together on the thread service for 20 seconds (or the seconds given as the first
// argument), through the program's own timer callback; each post is stamped as it is made and
// compared with its deadline.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/thread_timer_service.h"
#include "platform/ui_poster.h"
#include "ringing/timer_events.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kPeriodMs = 10;
constexpr uintptr_t kPeriodicUser = TE_STROKE | TE_PERIODIC;
constexpr uintptr_t kOneShotUser = TE_STROKE;

CThreadTimerService* g_service;
Clock::time_point g_periodicDeadline;
int g_periodicSkipped = 0;
std::atomic<int> g_timerPolicy{-1};
Clock::time_point g_oneShotDeadline;
uint32_t g_oneShotCount = 0;
std::vector<double> g_periodicLate, g_oneShotLate;  // microseconds, reserved up front
std::atomic<bool> g_running{true};

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Stands in for the UI poster: notes how late each post is (on the timer thread, without
// allocating), and keeps the one-shot chain going.
class StampingPoster : public IUiPoster {
 public:
  void Post(WindowHandle, uint32_t, uintptr_t wParam, intptr_t) override {
    const auto now = Clock::now();
    if (g_timerPolicy < 0) g_timerPolicy = sched_getscheduler(0);
    if (wParam == kPeriodicUser) {
      if (g_periodicLate.size() < g_periodicLate.capacity())
        g_periodicLate.push_back(Micros(now - g_periodicDeadline));
      // The service's rule: a tick more than a period late stands for the ticks it overran.
      const auto period = std::chrono::milliseconds(kPeriodMs);
      g_periodicDeadline += period;
      if (g_periodicDeadline <= now) {
        const auto skipped = (now - g_periodicDeadline) / period + 1;
        g_periodicSkipped += static_cast<int>(skipped);
        g_periodicDeadline += skipped * period;
      }
    } else if (wParam == kOneShotUser) {
      if (g_oneShotLate.size() < g_oneShotLate.capacity())
        g_oneShotLate.push_back(Micros(now - g_oneShotDeadline));
      if (!g_running) return;
      // Delays of 1 to 47 ms, as the stroke clock, delayed sounds and sensors ask for.
      const uint32_t delay = 1 + (g_oneShotCount++ * 7) % 47;
      g_oneShotDeadline = CThreadTimerService::DeadlineFor(delay);
      g_service->SetEvent(delay, 1, TimerCallback, kOneShotUser, TimerKind::OneShot);
    }
  }
};

class Sink : public MessageTarget {
 public:
  void OnPostedMessage(uint32_t, uintptr_t, intptr_t) override {}
};

void Report(const char* name, std::vector<double> late) {
  if (late.empty()) {
    std::printf("%-9s no posts\n", name);
    return;
  }
  std::sort(late.begin(), late.end());
  auto at = [&](double q) {
    return late[std::min(late.size() - 1, static_cast<std::size_t>(q * late.size()))];
  };
  std::printf("%-9s posts %6zu  lateness us: median %8.1f  p99 %8.1f  max %8.1f  (min %7.1f)\n",
              name, late.size(), at(0.5), at(0.99), late.back(), late.front());
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  GetTimeMs();
  StampingPoster poster;
  SetUiPoster(&poster);
  Sink sink;
  g_hBellsView = sink.GetHandle();
  CThreadTimerService service;
  g_service = &service;
  const auto minPeriod = service.GetMinPeriod();
  std::printf(
      "timer_jitter: %d s, periodic %u ms + one-shot chain (1..47 ms); minimum period %u ms\n",
      seconds, kPeriodMs, minPeriod.value_or(0));
  g_periodicLate.reserve(static_cast<std::size_t>(seconds) * 1000 / kPeriodMs + 16);
  g_oneShotLate.reserve(static_cast<std::size_t>(seconds) * 1000 + 16);

  g_periodicDeadline = CThreadTimerService::DeadlineFor(kPeriodMs);
  service.SetEvent(kPeriodMs, 1, TimerCallback, kPeriodicUser, TimerKind::Periodic);
  g_oneShotDeadline = CThreadTimerService::DeadlineFor(3);
  service.SetEvent(3, 1, TimerCallback, kOneShotUser, TimerKind::OneShot);
  // The handled count must keep up for nothing to be dropped; strokes are never dropped, but
  // keep it level as the view would.
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    g_nTicksHandled.store(g_nTicksPosted.load());
  }
  g_running = false;
  service.Stop();
  SetUiPoster(nullptr);

  std::printf("timer thread: %s; periodic ticks merged into a late one: %d\n",
              g_timerPolicy == SCHED_FIFO ? "real-time priority (SCHED_FIFO)" : "normal priority",
              g_periodicSkipped);
  Report("periodic", g_periodicLate);
  Report("one-shot", g_oneShotLate);
  std::vector<double> all = g_periodicLate;
  all.insert(all.end(), g_oneShotLate.begin(), g_oneShotLate.end());
  Report("all", all);
  return 0;
}
