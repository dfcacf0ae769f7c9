#pragma once
// One thread that looks in on threads asleep in a driver's wait, for every such wait in the
// process. A waiting thread asks for a look at a set time after its wait began; the look, its
// own short code run on the watch's thread, wakes it only when it must. An idle wait therefore
// costs its own thread no wake-up before its time runs out, and the watch one or two.
//
// The thread runs while anyone holds the shared watch, so that it never outlives the waits it
// serves.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

class DriverWaitWatch {
 public:
  using Clock = std::chrono::steady_clock;

  class Look {
   public:
    // Runs on the watch's thread: reads what it needs and wakes its waiter if it must. Short,
    // and never waits on its waiter.
    virtual void OnDue() = 0;

   protected:
    ~Look() = default;
  };

  // The watch every waiter shares: made when first asked for; its thread ends when the last
  // holder lets go.
  static std::shared_ptr<DriverWaitWatch> Shared();

  DriverWaitWatch();
  ~DriverWaitWatch();
  DriverWaitWatch(const DriverWaitWatch&) = delete;
  DriverWaitWatch& operator=(const DriverWaitWatch&) = delete;

  // `look` runs once at `due`, unless withdrawn first. It must not be pending already.
  void Schedule(Look& look, Clock::time_point due);
  // When this returns, `look` is neither pending nor running: one already running has ended.
  void Withdraw(Look& look);

 private:
  struct Pending {
    Look* look;
    Clock::time_point due;
  };

  void Run(std::stop_token stop);

  std::mutex m_mutex;
  std::condition_variable_any m_cv;
  std::vector<Pending> m_pending;
  Look* m_running = nullptr;
  // When the thread looks next: max while it sleeps with nothing pending, min while it is
  // awake (and will see a new look without being woken).
  Clock::time_point m_wakeAt = Clock::time_point::min();
  uint64_t m_changes = 0;  // bumped to wake the thread for a look due sooner
  std::jthread m_thread;   // last: starts once the rest is made
};
