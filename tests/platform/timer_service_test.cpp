#include "platform/timer_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/fake_timer_service.h"
#include "platform/thread_timer_service.h"

namespace {

// What fired, and when by the (virtual) clock.
std::vector<std::pair<uintptr_t, uint32_t>> g_fired;
void Record(TimerId, uintptr_t user, uint32_t) { g_fired.emplace_back(user, GetTimeMs()); }

}  // namespace

TEST(FakeTimerService, OneShotAndPeriodicFireAtTheirVirtualTimes) {
  VirtualClock clock(1000);
  CFakeTimerService timers(clock);
  g_fired.clear();
  EXPECT_EQ(&GetTimerService(), &timers);
  TimerId periodic = timers.SetEvent(100, 2, Record, 5, TimerKind::Periodic);
  TimerId once = timers.SetEvent(250, 2, Record, 1, TimerKind::OneShot);
  ASSERT_NE(periodic, 0u);
  ASSERT_NE(once, periodic);
  EXPECT_EQ(timers.Advance(99), 0);
  EXPECT_EQ(timers.Advance(301), 5);  // to 1400: periodic at 1100, 1200, 1300, 1400; once at 1250
  const std::vector<std::pair<uintptr_t, uint32_t>> want = {
      {5, 1100}, {5, 1200}, {1, 1250}, {5, 1300}, {5, 1400}};
  EXPECT_EQ(g_fired, want);
  EXPECT_EQ(clock.Now(), 1400u);
  EXPECT_FALSE(timers.IsActive(once));
  EXPECT_FALSE(timers.KillEvent(once));  // a fired one-shot is gone

  EXPECT_TRUE(timers.KillEvent(periodic));
  g_fired.clear();
  timers.Advance(1000);
  EXPECT_TRUE(g_fired.empty());
}

TEST(FakeTimerService, TimersSetByACallbackFireInTheSameAdvance) {
  VirtualClock clock(0xFFFFFF00u);  // deadlines cross the wrap of the 32-bit clock
  CFakeTimerService timers(clock);
  static CFakeTimerService* s_timers;
  s_timers = &timers;
  g_fired.clear();
  timers.SetEvent(
      200, 2,
      [](TimerId, uintptr_t user, uint32_t) {
        g_fired.emplace_back(user, GetTimeMs());
        if (user < 3) s_timers->SetEvent(50, 2, Record, user + 1, TimerKind::OneShot);
      },
      1, TimerKind::OneShot);
  EXPECT_EQ(timers.Advance(300), 2);
  ASSERT_EQ(g_fired.size(), 2u);
  EXPECT_EQ(g_fired[0], (std::pair<uintptr_t, uint32_t>{1, 0xFFFFFF00u + 200}));
  EXPECT_EQ(g_fired[1], (std::pair<uintptr_t, uint32_t>{2, 0xFFFFFF00u + 250}));
  EXPECT_EQ(clock.Now(), 0xFFFFFF00u + 300);
}

TEST(FakeTimerService, AHeldUpThreadMergesOnlyPeriodicTicks) {
  VirtualClock clock(1000);
  CFakeTimerService timers(clock);
  static std::vector<std::tuple<uintptr_t, uint32_t, uint32_t>> fired;  // user, due, clock
  fired.clear();
  const TimerProc record = [](TimerId, uintptr_t user, uint32_t due) {
    fired.emplace_back(user, due, GetTimeMs());
  };
  timers.SetEvent(200, 2, record, 1, TimerKind::Periodic);
  timers.SetEvent(200, 2, record, 2, TimerKind::PeriodicEveryTick);
  timers.SetEvent(300, 2, record, 3, TimerKind::OneShot);
  timers.Advance(100);
  // Held up from 1100 to 1550: everything due fires on waking, each with its own deadline,
  // except that the merging timer's tick at 1200 stands for its 1400 too.
  EXPECT_EQ(timers.AdvanceHeldUp(450), 4);
  using F = std::tuple<uintptr_t, uint32_t, uint32_t>;
  EXPECT_EQ(fired, (std::vector<F>{{1, 1200, 1550}, {2, 1200, 1550}, {3, 1300, 1550}, {2, 1400, 1550}}));
  fired.clear();
  timers.Advance(450);  // both back on the grid
  EXPECT_EQ(fired, (std::vector<F>{{1, 1600, 1600}, {2, 1600, 1600}, {1, 1800, 1800},
                                   {2, 1800, 1800}, {1, 2000, 2000}, {2, 2000, 2000}}));
}

TEST(FakeTimerService, RefusesWhatARealServiceRefuses) {
  VirtualClock clock;
  CFakeTimerService timers(clock);
  EXPECT_EQ(timers.SetEvent(0, 2, Record, 1, TimerKind::OneShot), 0u);
  EXPECT_EQ(timers.SetEvent(kMaxTimerDelayMs + 1, 2, Record, 1, TimerKind::Periodic), 0u);
  timers.SetRefuseNew(true);
  EXPECT_EQ(timers.SetEvent(10, 2, Record, 1, TimerKind::OneShot), 0u);
  EXPECT_TRUE(timers.ActiveTimers().empty());
}

// --- The thread service, in real time.

TEST(ThreadTimerService, PeriodicTimerKeepsTimeForASecond) {
  CThreadTimerService service;
  static std::atomic<int> ticks;
  ticks = 0;
  const auto start = std::chrono::steady_clock::now();
  TimerId id = service.SetEvent(
      10, 1, [](TimerId, uintptr_t, uint32_t) { ++ticks; }, 0, TimerKind::Periodic);
  ASSERT_NE(id, 0u);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(service.KillEvent(id));
  const double elapsedMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const int got = ticks.load();
  // Deadlines are absolute, so the count follows the elapsed time: never ahead of it, and
  // behind only when the machine is very busy.
  EXPECT_LE(got, static_cast<int>(elapsedMs / 10) + 1);
  EXPECT_GE(got, static_cast<int>(elapsedMs / 10 * 0.8));
  const int afterKill = ticks.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(ticks.load(), afterKill);
}

TEST(ThreadTimerService, OneShotFiresOnceWithItsUserValue) {
  CThreadTimerService service;
  static std::atomic<uintptr_t> seen;
  static std::atomic<int> count;
  seen = 0;
  count = 0;
  TimerId id = service.SetEvent(
      5, 1,
      [](TimerId, uintptr_t user, uint32_t) {
        seen = user;
        ++count;
      },
      0x10080, TimerKind::OneShot);
  for (int i = 0; i < 200 && count.load() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(count.load(), 1);
  EXPECT_EQ(seen.load(), 0x10080u);
  EXPECT_FALSE(service.IsActive(id));
  EXPECT_EQ(service.SetEvent(
                0, 1, [](TimerId, uintptr_t, uint32_t) {}, 0, TimerKind::OneShot),
            0u);
}

TEST(ThreadTimerService, HeldUpPastSeveralDeadlinesATimerThatKeepsEveryTickFiresForEach) {
  CThreadTimerService service;
  static std::mutex mutex;
  static std::vector<uint32_t> every, merging;
  every.clear();
  merging.clear();
  const TimerId keeps = service.SetEvent(
      10, 1,
      [](TimerId, uintptr_t, uint32_t due) {
        std::lock_guard lock(mutex);
        every.push_back(due);
      },
      0, TimerKind::PeriodicEveryTick);
  const TimerId merges = service.SetEvent(
      10, 1,
      [](TimerId, uintptr_t, uint32_t due) {
        std::lock_guard lock(mutex);
        merging.push_back(due);
      },
      0, TimerKind::Periodic);
  // The thread is held up for 60 ms: six deadlines of each pass meanwhile.
  service.SetEvent(
      15, 1, [](TimerId, uintptr_t, uint32_t) { std::this_thread::sleep_for(std::chrono::milliseconds(60)); },
      0, TimerKind::OneShot);
  for (int i = 0; i < 1000; ++i) {
    {
      std::lock_guard lock(mutex);
      if (every.size() >= 12) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  service.KillEvent(keeps);
  service.KillEvent(merges);
  std::lock_guard lock(mutex);
  ASSERT_GE(every.size(), 12u);
  for (size_t i = 1; i < every.size(); ++i) EXPECT_EQ(every[i] - every[i - 1], 10u) << i;
  // The other fired once for the deadlines it overran.
  bool skipped = false;
  for (size_t i = 1; i < merging.size(); ++i) skipped |= merging[i] - merging[i - 1] > 10;
  EXPECT_TRUE(skipped);
}

TEST(ThreadTimerService, KillWaitsForACallbackUnderWay) {
  CThreadTimerService service;
  static std::atomic<bool> inside, finished;
  inside = false;
  finished = false;
  TimerId id = service.SetEvent(
      1, 1,
      [](TimerId, uintptr_t, uint32_t) {
        inside = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
      },
      0, TimerKind::OneShot);
  while (!inside.load()) std::this_thread::yield();
  service.KillEvent(id);
  EXPECT_TRUE(finished.load());
}

TEST(ThreadTimerService, ACallbackUnderWayWhenStopIsCalledMayStillKillItsTimer) {
  // Leaked on purpose: should Stop hang, the test fails instead of hanging with it.
  static CThreadTimerService* service;
  service = new CThreadTimerService;
  static std::atomic<bool> inside, stopped;
  static std::atomic<int> laterTicks;
  static std::atomic<TimerId> setDuringStop;
  inside = stopped = false;
  laterTicks = 0;
  setDuringStop = 1;
  service->SetEvent(
      1, 1,
      [](TimerId id, uintptr_t, uint32_t) {
        if (inside.exchange(true)) return;
        // Wait for Stop to begin: it cancels this timer first.
        for (int i = 0; i < 2000 && service->IsActive(id); ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        service->KillEvent(id);
        setDuringStop = service->SetEvent(
            1, 1, [](TimerId, uintptr_t, uint32_t) { ++laterTicks; }, 0, TimerKind::OneShot);
      },
      0, TimerKind::Periodic);
  while (!inside.load()) std::this_thread::yield();
  std::thread([] {
    service->Stop();
    stopped = true;
  }).detach();
  for (int i = 0; i < 400 && !stopped.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(stopped.load()) << "Stop hangs on a callback that kills its own timer";
  // A timer asked for by a callback while the service stops is refused, not left running.
  EXPECT_EQ(setDuringStop.load(), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(laterTicks.load(), 0);
  delete service;
}

TEST(ThreadTimerService, StopJoinsPromptlyWithTimersPending) {
  auto service = std::make_unique<CThreadTimerService>();
  service->SetEvent(
      60000, 1, [](TimerId, uintptr_t, uint32_t) {}, 0, TimerKind::OneShot);
  service->SetEvent(
      10, 1, [](TimerId, uintptr_t, uint32_t) {}, 0, TimerKind::Periodic);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const auto start = std::chrono::steady_clock::now();
  service->Stop();
  const auto took = std::chrono::steady_clock::now() - start;
  // Far below the minute the one-shot would have waited: the thread does not sleep it out.
  EXPECT_LT(took, std::chrono::seconds(5));
  // It can be used again after a stop, and its destructor joins as well.
  static std::atomic<int> ticks;
  ticks = 0;
  service->SetEvent(
      1, 1, [](TimerId, uintptr_t, uint32_t) { ++ticks; }, 0, TimerKind::OneShot);
  for (int i = 0; i < 200 && ticks.load() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(ticks.load(), 1);
  service.reset();
}
