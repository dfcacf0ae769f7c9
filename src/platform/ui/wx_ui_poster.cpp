#include "platform/ui/wx_ui_poster.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

// Called by the UI loop when the timer channel's descriptor is readable.
class WxUiPoster::Watch : public wxEventLoopSourceHandler {
 public:
  explicit Watch(WxUiPoster& poster) : m_poster(poster) {}
  void OnReadWaiting() override { m_poster.OnTimerPosts(); }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}

 private:
  WxUiPoster& m_poster;
};

WxUiPoster::WxUiPoster()
    : m_timerPosts([this](const PostedMessage& m) {
        // The channel is full or not watched: the ordinary way, in order after what it holds.
        if (wxTheApp) wxTheApp->CallAfter([this, m] { m_timerPosts.DeliverOverflow(m); });
      }) {
  Start();
}

WxUiPoster::~WxUiPoster() { Stop(); }

void WxUiPoster::Start() {
  if (m_source || m_timerPosts.WakeFd() < 0 || !wxTheApp) return;
  m_watch = std::make_unique<Watch>(*this);
  // Watched by every event loop, modal ones included.
  m_source = wxEventLoopBase::AddSourceForFD(m_timerPosts.WakeFd(), m_watch.get(),
                                             wxEVENT_SOURCE_INPUT);
  m_watching.store(m_source != nullptr, std::memory_order_release);
}

void WxUiPoster::Stop() {
  m_watching.store(false, std::memory_order_release);
  delete m_source;  // stops the watch
  m_source = nullptr;
  m_watch.reset();
}

void WxUiPoster::Post(WindowHandle target, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  // CallAfter queues onto the application's pending events, which wx guards itself, so it is
  // safe from any thread; the queue is first in, first out.
  if (!wxTheApp) return;
  PostedMessage m{target, msg, wParam, lParam};
  wxTheApp->CallAfter([m] { DeliverPostedMessage(m); });
}

void WxUiPoster::PostFromTimer(WindowHandle target, uint32_t msg, uintptr_t wParam,
                               intptr_t lParam) {
  if (m_watching.load(std::memory_order_acquire))
    m_timerPosts.Push(PostedMessage{target, msg, wParam, lParam});
  else
    Post(target, msg, wParam, lParam);
}

void WxUiPoster::OnTimerPosts() {
  // The ticks are delivered from the application's pending events, like every other post, so
  // that a message box opened by one tick's handler goes on taking the next ones. The
  // descriptor is cleared at once: the loop would call again and again while it is readable.
  m_timerPosts.ClearWake();
  if (m_drainQueued) return;
  m_drainQueued = true;
  wxTheApp->CallAfter([this] {
    m_drainQueued = false;
    m_timerPosts.Drain();
  });
}
