#pragma once
// The way timer ticks reach the UI thread without the timer thread ever allocating or taking a
// lock that the UI thread holds: a queue made once, which the timer thread fills and the UI
// thread drains in order, and an eventfd that the timer thread writes to wake the UI thread's
// loop, which watches it.
//
// One producer: the timer thread (TryPush). One consumer: the UI thread (Drain,
// DeliverOverflow).
//
// Full means the UI thread has not drained kTimerPostCapacity ticks, which only a UI thread
// stuck for minutes leaves behind (the droppable ticks are dropped long before). No tick is
// lost then, and none overtakes another: a tick that does not fit is handed to the overflow
// function, which may allocate and lock, to be posted the ordinary way and given back to
// DeliverOverflow on the UI thread; it delivers what the queue still holds first. Later ticks
// follow the same way until the UI thread has delivered every one of them, and then take the
// queue again.

#include <atomic>
#include <cstddef>
#include <functional>

#include "platform/spsc_queue.h"
#include "platform/ui_poster.h"

inline constexpr std::size_t kTimerPostCapacity = 4096;

class TimerPostChannel {
 public:
  using Overflow = std::function<void(const PostedMessage&)>;
  explicit TimerPostChannel(Overflow overflow, std::size_t capacity = kTimerPostCapacity);
  ~TimerPostChannel();
  TimerPostChannel(const TimerPostChannel&) = delete;
  TimerPostChannel& operator=(const TimerPostChannel&) = delete;

  // The descriptor the UI loop watches: readable while ticks wait. -1 when none could be made
  // (every tick then takes the overflow).
  int WakeFd() const { return m_wakeFd; }

  // Timer thread: queues the tick and writes the descriptor, or hands it to the overflow.
  void Push(const PostedMessage& m);
  // UI thread: makes the descriptor unreadable until the next push.
  void ClearWake();
  // UI thread: clears the descriptor and delivers every queued tick in order; the count.
  int Drain();
  // UI thread: a tick that took the overflow, after every tick queued before it.
  void DeliverOverflow(const PostedMessage& m);

 private:
  SpscQueue<PostedMessage> m_queue;
  Overflow m_overflow;
  int m_wakeFd = -1;
  // Ticks handed to the overflow and not yet delivered (written by both sides).
  std::atomic<int> m_overflowing{0};
};
