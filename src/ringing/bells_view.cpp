#include "ringing/bells_view.h"

#include "platform/event_time.h"
#include "ringing/timer_events.h"

CBellsView* g_pBellsView = nullptr;

CBellsView::CBellsView() {
  InitTimers();
  InitStrikingControls();
}

CBellsView::~CBellsView() {
  StopTimers();
  if (g_pBellsView == this) g_pBellsView = nullptr;
  WindowHandle mine = GetHandle();
  g_hBellsView.compare_exchange_strong(mine, 0);
}

void CBellsView::OnInitialUpdate() {
  LinkToDocument();
  g_pBellsView = this;
  g_hBellsView.store(GetHandle(), std::memory_order_release);
  CView::OnInitialUpdate();
}

void CBellsView::OnUpdate(CView*, long lHint, uintptr_t pHint) {
  OnClockHint(lHint, pHint);
  OnSoundHint(lHint);
}

void CBellsView::OnPostedMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == WM_TIMER_EVENT) {
    // Bells rung for this tick sound a fixed latency after it was posted, however late the UI
    // thread comes to it.
    EventTimeScope event(static_cast<uint32_t>(lParam));
    OnTimerTick(wParam, lParam);
  }
}
