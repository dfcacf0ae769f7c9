#pragma once
// Ends a blocking system call of one thread (an ioctl that has no time-out of its own and that
// no file descriptor can wake) at a deadline, or at once when another thread asks. It does so
// with a signal aimed at that thread, whose handler does nothing, so the call returns EINTR.
//
// A signal that lands just before the thread enters the call would be lost, so once due the
// alarm repeats every few milliseconds until the thread disarms it. Create, arm and disarm on
// the thread to be woken, which from then on takes the signal whatever mask it inherited;
// Interrupt may be called from any thread.

#include <chrono>
#include <mutex>
#include <time.h>

class ThreadAlarm {
 public:
  ThreadAlarm();  // aims at the calling thread
  ~ThreadAlarm();
  ThreadAlarm(const ThreadAlarm&) = delete;
  ThreadAlarm& operator=(const ThreadAlarm&) = delete;

  // False when the system gave no timer: the thread cannot be woken this way.
  bool IsReady() const { return m_ready; }
  // The thread is about to block: wake it after `after`.
  void Arm(std::chrono::nanoseconds after);
  // The thread is back: no more signals.
  void Disarm();
  // From any thread: wakes the thread at once if it is armed; nothing otherwise.
  void Interrupt();

 private:
  void Set(std::chrono::nanoseconds after);

  timer_t m_timer{};
  bool m_ready = false;
  std::mutex m_mutex;  // guards m_armed against Interrupt from another thread
  bool m_armed = false;
};
