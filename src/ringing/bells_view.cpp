/*
 * Builds and tears down the bells view and routes what reaches it. The constructor puts every
 * per-bell array at rest and starts the timers and striking controls. The first OnInitialUpdate
 * links the document, copies its display switches, publishes the view through g_pBellsView and
 * g_hBellsView, and loads pictures and prompts; later ones only set up the bells again. OnUpdate
 * sends a bell's hint to OnPersonBlow and any other hint to the clock, sound and drawing handlers
 * in turn. The destructor undoes this and saves the rotation and Key Starts Bell Movement.
 */
#include "ringing/bells_view.h"

#include <algorithm>
#include <iterator>

#include "platform/event_time.h"
#include "platform/port_event.h"
#include "platform/profile.h"
#include "ringing/doc_links.h"
#include "ringing/hints.h"
#include "ringing/timer_events.h"
#include "ringing/vesk3_doc.h"
#include "sound/sound.h"

CBellsView* g_pBellsView = nullptr;

std::unique_ptr<IDocBellsView> MakeDocBellsLink(CBellsView& view);

CBellsView::CBellsView() {
  // Every position starts with a handstroke next, every swing frame at rest (-1) and every swing
  // heading up (+1).
  std::fill(std::begin(m_nBellStroke), std::end(m_nBellStroke), 1);
  std::fill(std::begin(m_nSwingFrame), std::end(m_nSwingFrame), -1);
  std::fill(std::begin(m_nSwingDir), std::end(m_nSwingDir), 1);
  std::fill(std::begin(m_dFrameTime), std::end(m_dFrameTime), 0.0);
  std::fill(std::begin(m_dwFrameDue), std::end(m_dwFrameDue), 0u);
  std::fill(std::begin(m_dFrameDueFraction), std::end(m_dFrameDueFraction), 0.0);
  std::fill(std::begin(m_nBalancePause), std::end(m_nBalancePause), 0);
  std::fill(std::begin(m_nBalanceCount), std::end(m_nBalanceCount), 0);
  std::fill(std::begin(m_nSettleCount), std::end(m_nSettleCount), 0);
  std::fill(std::begin(m_crStrike), std::end(m_crStrike), 0u);
  std::fill(std::begin(m_nStrikeSign), std::end(m_nStrikeSign), 0);
  std::fill(std::begin(m_dwPendingStrike), std::end(m_dwPendingStrike), 0u);
  InitTimers();
  InitStrikingControls();
}

CBellsView::~CBellsView() {
  // Only the published view tells the connections, frees the prompts and writes the profile.
  if (g_pBellsView == this) GetDocConnections().OnBellsViewClosing();
  StopTimers();
  if (m_pDocBellsLink) SetDocBellsView(nullptr);
  if (g_pBellsView == this) {
    theSound.FreeShortBellNumberPrompts();
    theSound.FreeBellNumberPrompts(true);
  }
  // The turn of the circle is kept for the next run.
  if (g_pBellsView == this && GetDocument() != nullptr) {
    GetProfile().WriteProfileInt("Settings", "CircleRotation", m_layout.m_nRotation);
    GetProfile().WriteProfileInt("Settings", "MBellDelay", m_bMBellDelay ? 1 : 0);
  }
  if (g_pBellsView == this) g_pBellsView = nullptr;
  WindowHandle mine = GetHandle();
  // The handle is cleared only while it still names this window, so another view's handle is left
  // standing.
  g_hBellsView.compare_exchange_strong(mine, 0);
}

void CBellsView::OnInitialUpdate() {
  if (!m_bFirstUpdate) {
    // A later document in the same view: its bells, nothing more is made again.
    SetUpBells(true);
    CView::OnInitialUpdate();
    return;
  }
  m_bFirstUpdate = false;
  LinkToDocument();
  if (CVesk3Doc* doc = Doc()) {
    m_bBellMovementShown = doc->m_viewStatus.m_bBellMovementOn;
    m_bUserBellMovementShown = doc->m_viewStatus.m_bUserBellMovementOn;
    m_bStrikingDisplayShown = doc->m_viewStatus.m_bStrikingDisplayOn;
  }
  m_pDocBellsLink = MakeDocBellsLink(*this);
  SetDocBellsView(m_pDocBellsLink.get());
  g_pBellsView = this;
  // Stored with release ordering after the links and g_pBellsView are set.
  g_hBellsView.store(GetHandle(), std::memory_order_release);
  SetUpPictures();
  // The learner's prompts speak the first eight bells' numbers, short and long.
  theSound.LoadShortBellNumberPrompts(8);
  theSound.LoadBellNumberPrompts(8);
  CView::OnInitialUpdate();
}

void CBellsView::OnUpdate(CView*, long lHint, uintptr_t pHint) {
  // A hint that names a bell is a person's blow and goes nowhere else.
  if (const int bell = BellOfHint(lHint); bell >= 0) {
    OnPersonBlow(bell, pHint);
    return;
  }
  OnClockHint(lHint, pHint);
  OnSoundHint(lHint);
  OnDrawingHint(lHint, pHint);
}

void CBellsView::OnPostedMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == WM_TIMER_EVENT) {
    // Bells rung for this tick sound a fixed latency after it was posted, however late the UI
    // thread comes to it.
    EventTimeScope event(static_cast<uint32_t>(lParam));
    OnTimerTick(wParam, lParam);
    // Runs after every tick, whichever handler took it, so a moved follow bell is repainted at
    // once.
    UpdateFollowHighlight();
  } else if (msg == WM_PORT_EVENT) {
    GetDocConnections().OnPortMessage(wParam, lParam);
  }
}
