#pragma once
// The real timer service: one thread that sleeps to the earliest absolute deadline on
// steady_clock and calls each timer's function when it is due.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/timer_service.h"

class CThreadTimerService : public ITimerService {
 public:
  CThreadTimerService();
  ~CThreadTimerService() override;  // stops and joins
  CThreadTimerService(const CThreadTimerService&) = delete;
  CThreadTimerService& operator=(const CThreadTimerService&) = delete;

  TimerId SetEvent(uint32_t delayMs, uint32_t resolutionMs, TimerProc proc, uintptr_t userValue,
                   TimerKind kind) override;
  bool KillEvent(TimerId id) override;
  bool IsActive(TimerId id) const override;
  std::optional<uint32_t> GetMinPeriod() const override;

  // When a timer set now with this delay first fires: the delay counts in whole milliseconds
  // of GetTimeMs() from the one it is set in.
  static std::chrono::steady_clock::time_point DeadlineFor(uint32_t delayMs);

  // Cancels every timer and joins the thread; a callback under way finishes first (a timer it
  // sets meanwhile is refused). Later SetEvent calls start the thread again.
  void Stop();

 private:
  using Clock = std::chrono::steady_clock;
  struct Timer {
    TimerId id;
    Clock::time_point deadline;
    Clock::duration period;  // zero for a one-shot
    bool everyTick;          // a periodic timer that fires for every deadline, late or not
    TimerProc proc;
    uintptr_t userValue;
  };

  static uint32_t DueMs(Clock::time_point deadline);
  void Run(uint64_t generation);
  void WaitWhileFiring(std::unique_lock<std::mutex>& lock, TimerId id);

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;   // a timer was added or removed, or stop was asked
  std::condition_variable m_fired;  // the callback under way has returned
  std::vector<Timer> m_timers;      // few timers: a linear search beats a heap here
  TimerId m_nextId = 1;
  TimerId m_firing = 0;
  uint64_t m_generation = 0;  // Stop bumps it; a thread runs while its own value is current
  std::thread m_thread;
  std::thread::id m_threadId;
};
