#pragma once
// Timers with millisecond resolution, fired on a thread of their own.
//
// Every timer calls a plain function with its id, the user value it was set with and the
// deadline it fires for. The function runs on the timer thread (or, in tests, in the fake's
// Advance call), so it must be short and must not block: the program's one callback only
// posts a message to the UI thread.

#include <cstdint>
#include <optional>

using TimerId = uint32_t;  // 0 means "no timer"
// dueMs: the GetTimeMs() millisecond this firing was due at; a firing held up comes later.
using TimerProc = void (*)(TimerId id, uintptr_t userValue, uint32_t dueMs);

// A periodic timer keeps to its grid of deadlines. When the timer thread is held up past
// several of them, a Periodic timer fires once, late, for all of them (for ticks of which only
// the latest matters); a PeriodicEveryTick timer fires once for each, back to back, each with
// its own deadline (for ticks that must never be lost).
enum class TimerKind { OneShot = 0, Periodic = 1, PeriodicEveryTick = 2 };

// Delays outside 1..kMaxTimerDelayMs are refused (SetEvent returns 0).
constexpr uint32_t kMaxTimerDelayMs = 1000000;

class ITimerService {
 public:
  virtual ~ITimerService() = default;
  // Starts a timer that first fires delayMs from now; a periodic one then fires every delayMs
  // against absolute deadlines, so it does not drift. resolutionMs is the accuracy the caller
  // needs; both services keep 1 ms. Returns the new id, 0 on failure.
  virtual TimerId SetEvent(uint32_t delayMs, uint32_t resolutionMs, TimerProc proc,
                           uintptr_t userValue, TimerKind kind) = 0;
  // Cancels a timer; false when there is none of that id (a one-shot that has fired).
  // When it returns, that timer's callback is not running and will not run again, unless it
  // is called from that very callback.
  virtual bool KillEvent(TimerId id) = 0;
  virtual bool IsActive(TimerId id) const = 0;
  // The shortest period the system can time, in ms; nothing when it cannot be found out.
  virtual std::optional<uint32_t> GetMinPeriod() const = 0;
};

// The service in use: the thread service unless a test installed a fake.
ITimerService& GetTimerService();
void SetTimerService(ITimerService* service);  // nullptr restores the thread service
