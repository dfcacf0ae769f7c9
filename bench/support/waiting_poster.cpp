/*
 * A mutex-guarded first-in first-out queue: Post appends a message and wakes one waiter; Wait
 * blocks until a message is there or the timeout ends.
 */
#include "support/waiting_poster.h"

void WaitingPoster::Post(WindowHandle, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(PostedMessage{0, msg, wParam, lParam});
  }
  m_ready.notify_one();
}

bool WaitingPoster::Wait(PostedMessage* m, std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  if (!m_ready.wait_for(lock, timeout, [&] { return !m_queue.empty(); })) return false;
  *m = m_queue.front();
  m_queue.pop_front();
  return true;
}
