#include "ringing/bells_view.h"

#include <algorithm>
#include <iterator>

#include "platform/event_time.h"
#include "platform/port_event.h"
#include "platform/profile.h"
#include "ringing/doc_links.h"
#include "ringing/timer_events.h"

CBellsView* g_pBellsView = nullptr;

CBellsView::CBellsView() {
  std::fill(std::begin(m_nBellStroke), std::end(m_nBellStroke), 1);
  std::fill(std::begin(m_nSwingFrame), std::end(m_nSwingFrame), -1);
  std::fill(std::begin(m_crStrike), std::end(m_crStrike), 0u);
  std::fill(std::begin(m_nStrikeSign), std::end(m_nStrikeSign), 0);
  InitTimers();
  InitStrikingControls();
}

CBellsView::~CBellsView() {
  if (g_pBellsView == this) GetDocConnections().OnBellsViewClosing();
  StopTimers();
  // The turn of the circle is kept for the next run.
  if (g_pBellsView == this && GetDocument() != nullptr)
    GetProfile().WriteProfileInt("Settings", "CircleRotation", m_layout.m_nRotation);
  if (g_pBellsView == this) g_pBellsView = nullptr;
  WindowHandle mine = GetHandle();
  g_hBellsView.compare_exchange_strong(mine, 0);
}

void CBellsView::OnInitialUpdate() {
  LinkToDocument();
  g_pBellsView = this;
  g_hBellsView.store(GetHandle(), std::memory_order_release);
  SetUpPictures();
  CView::OnInitialUpdate();
}

void CBellsView::OnUpdate(CView*, long lHint, uintptr_t pHint) {
  OnClockHint(lHint, pHint);
  OnSoundHint(lHint);
  OnDrawingHint(lHint);
}

void CBellsView::OnPostedMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == WM_TIMER_EVENT) {
    // Bells rung for this tick sound a fixed latency after it was posted, however late the UI
    // thread comes to it.
    EventTimeScope event(static_cast<uint32_t>(lParam));
    OnTimerTick(wParam, lParam);
    UpdateFollowHighlight();
  } else if (msg == WM_PORT_EVENT) {
    GetDocConnections().OnPortMessage(wParam, lParam);
  }
}
