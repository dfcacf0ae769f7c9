#pragma once
// Delivers posted messages on the wx event loop, in the order they were posted. Ticks from the
// timer thread come through a TimerPostChannel whose descriptor the loop watches, so that the
// timer thread never allocates nor takes the toolkit's locks.

#include <atomic>
#include <memory>

#include "platform/timer_post_channel.h"
#include "platform/ui_poster.h"

class wxEventLoopSource;

class WxUiPoster : public IUiPoster {
 public:
  // Made once the toolkit runs, it watches the timer channel at once; made before, it waits for
  // Start. Until then, and after Stop, ticks are posted the ordinary way.
  WxUiPoster();
  ~WxUiPoster() override;

  // Watches the timer channel from the UI loop (UI thread, the toolkit running).
  void Start();
  void Stop();
  // Ticks take the channel (the loop watches it).
  bool IsWatching() const { return m_watching.load(std::memory_order_acquire); }

  void Post(WindowHandle target, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  void PostFromTimer(WindowHandle target, uint32_t msg, uintptr_t wParam,
                     intptr_t lParam) override;

 private:
  class Watch;
  void OnTimerPosts();

  TimerPostChannel m_timerPosts;
  std::unique_ptr<Watch> m_watch;
  wxEventLoopSource* m_source = nullptr;
  std::atomic<bool> m_watching{false};  // read by the timer thread
  bool m_drainQueued = false;  // UI thread
};
