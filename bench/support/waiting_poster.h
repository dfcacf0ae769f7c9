#pragma once
// The UI thread's message queue for a benchmark without windows: the timer thread posts, the
// benchmark's UI loop waits for messages.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/ui_poster.h"

class WaitingPoster : public IUiPoster {
 public:
  void Post(WindowHandle, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  // Takes the first message out; false where none came within `timeout`.
  bool Wait(PostedMessage* m, std::chrono::milliseconds timeout);

 private:
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::deque<PostedMessage> m_queue;
};
