#include "platform/timer_post_channel.h"

#include <sys/eventfd.h>
#include <unistd.h>

TimerPostChannel::TimerPostChannel(Overflow overflow, std::size_t capacity)
    : m_queue(capacity),
      m_overflow(std::move(overflow)),
      m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

TimerPostChannel::~TimerPostChannel() {
  if (m_wakeFd >= 0) ::close(m_wakeFd);
}

void TimerPostChannel::Push(const PostedMessage& m) {
  // While earlier ticks are on the overflow's way, this one follows them there.
  if (m_wakeFd >= 0 && m_overflowing.load(std::memory_order_acquire) == 0 && m_queue.Push(m)) {
    const uint64_t one = 1;
    // Never blocks: the counter cannot reach its limit.
    [[maybe_unused]] ssize_t n = ::write(m_wakeFd, &one, sizeof one);
    return;
  }
  m_overflowing.fetch_add(1, std::memory_order_acq_rel);
  m_overflow(m);
}

void TimerPostChannel::ClearWake() {
  if (m_wakeFd < 0) return;
  uint64_t count = 0;
  [[maybe_unused]] ssize_t n = ::read(m_wakeFd, &count, sizeof count);
}

int TimerPostChannel::Drain() {
  ClearWake();
  int delivered = 0;
  PostedMessage m;
  // Each tick is taken out before it is delivered, so that a drain nested in a tick's handler
  // (a message box's loop) goes on with the next.
  while (m_queue.Pop(&m)) {
    DeliverPostedMessage(m);
    ++delivered;
  }
  return delivered;
}

void TimerPostChannel::DeliverOverflow(const PostedMessage& m) {
  Drain();
  DeliverPostedMessage(m);
  m_overflowing.fetch_sub(1, std::memory_order_acq_rel);
}
