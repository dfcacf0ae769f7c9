#pragma once
// A timer service for tests: nothing fires until the test moves the virtual clock on, and
// then every timer due on the way fires in order of its deadline, with the clock reading that
// deadline; or, to stand for a timer thread that was held up, the clock moves first and what
// fell due fires after. Single-threaded; installs itself for its lifetime.

#include <vector>

#include "platform/clock.h"
#include "platform/timer_service.h"

class CFakeTimerService : public ITimerService {
 public:
  struct TimerInfo {
    TimerId id;
    uint32_t delayMs;
    uint32_t resolutionMs;
    uintptr_t userValue;
    TimerKind kind;
    uint32_t deadline;  // virtual ms of the next firing
  };

  explicit CFakeTimerService(VirtualClock& clock);
  ~CFakeTimerService() override;
  CFakeTimerService(const CFakeTimerService&) = delete;
  CFakeTimerService& operator=(const CFakeTimerService&) = delete;

  TimerId SetEvent(uint32_t delayMs, uint32_t resolutionMs, TimerProc proc, uintptr_t userValue,
                   TimerKind kind) override;
  bool KillEvent(TimerId id) override;
  bool IsActive(TimerId id) const override;
  std::optional<uint32_t> GetMinPeriod() const override { return m_minPeriod; }

  // Moves the clock on by ms (or to an absolute time), firing what falls due on the way,
  // timers set by the callbacks included. Returns the number of firings.
  int Advance(uint32_t ms);
  int AdvanceTo(uint32_t ms);
  // The timer thread is held up for ms: the clock moves on with nothing fired, then what fell
  // due fires at once, in order of deadline and each with its own, as the thread service fires
  // it when it gets going again: once for each deadline passed, except that a Periodic timer
  // fires once for all of its.
  int AdvanceHeldUp(uint32_t ms);

  std::vector<TimerInfo> ActiveTimers() const;
  const TimerInfo* Find(TimerId id) const;
  void SetMinPeriod(std::optional<uint32_t> minPeriod) { m_minPeriod = minPeriod; }
  // While set, SetEvent fails as a real service does when it cannot make a timer.
  void SetRefuseNew(bool refuse) { m_refuseNew = refuse; }

 private:
  struct Timer {
    TimerInfo info;
    TimerProc proc;
  };

  int FireDue(uint32_t target, bool heldUp);

  VirtualClock& m_clock;
  ITimerService* m_previous;
  std::vector<Timer> m_timers;  // in order of setting, so equal deadlines fire in that order
  TimerId m_nextId = 1;
  std::optional<uint32_t> m_minPeriod = 1;
  bool m_refuseNew = false;
};
