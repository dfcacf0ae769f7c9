// CBellsView: the mouse and the lead manual bell. A click on a bell makes it the lead manual
// bell (the bell the keyboard's first bell rings); in the crescent that waits for the
// double-click time, because a double click there only turns the drawing. A drag from one bell
// to another turns the circle by the distance dragged. While call changes are rung by hand, a
// click on a bell in rounds asks for a call change instead. The right button opens the
// Striking Controls dialog on the bell.
//
// The mouse is held from a press on a bell until its release, or until the crescent's click
// wait is over; whatever ends the press (a release anywhere, the mouse taken away, a dialog
// opening) lets go of it.

#include <algorithm>

#include "options/options.h"
#include "platform/user_prompts.h"
#include "ringing/bells_view.h"
#include "ringing/ringing_sound.h"
#include "ringing/timer_events.h"
#include "ringing/vesk3_doc.h"

namespace {

// The ringing goes on with call changes the user calls by clicking.
bool ClickingCallChanges(const CVesk3Doc* doc) {
  return doc != nullptr && doc->m_actions.m_bRinging && g_pOptions != nullptr &&
         g_pOptions->GetManualCallChanges();
}

}  // namespace

int CBellsView::HitTestBell(int x, int y) const {
  const int n = std::min(GetNumBells(), m_layout.m_nSetUpBells);
  for (int p = 0; p < n; ++p) {
    const DeviceRect rc = m_layout.ToDevice(m_layout.m_rcBells[static_cast<std::size_t>(p)]);
    if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom) return PositionToBell(p);
  }
  return -1;
}

void CBellsView::ReleaseMouseHold() {
  if (m_bCursorSaved) {
    m_bCursorSaved = false;
    if (m_pWindow != nullptr) m_pWindow->SetPressedCursor(false);
  }
  if (m_bMouseHeld) {
    m_bMouseHeld = false;
    if (m_pWindow != nullptr) m_pWindow->ReleaseMouse();
  }
  m_nPressedBell = -1;
}

void CBellsView::KillClickTimer() {
  if (m_nClickTimer == 0) return;
  KillTickTimer(m_nClickTimer);
  m_nClickTimer = 0;
}

void CBellsView::OnLButtonDown(int x, int y) {
  const int bell = HitTestBell(x, y);
  m_nPressedBell = bell;
  if (bell >= 0 && !ClickingCallChanges(Doc()) && !m_bCursorSaved && m_pWindow != nullptr) {
    m_pWindow->SetPressedCursor(true);
    m_bCursorSaved = true;
  }
  if (!m_bMouseHeld && m_pWindow != nullptr) {
    m_pWindow->CaptureMouse();
    m_bMouseHeld = true;
  }
  TakeFocus();
}

void CBellsView::OnLButtonUp(int x, int y) {
  if (m_bCursorSaved) {
    m_bCursorSaved = false;
    if (m_pWindow != nullptr) m_pWindow->SetPressedCursor(false);
  }
  const int bell = m_nPressedBell >= 0 ? HitTestBell(x, y) : -1;
  if (bell < 0) {
    ReleaseMouseHold();
    return;
  }
  CVesk3Doc* doc = Doc();
  if (ClickingCallChanges(doc)) {
    if (bell == m_nPressedBell && !doc->m_bInChanges && doc->RequestCallChange(bell)) {
      const bool silence = doc->m_actions.m_bSilence;
      if (g_pOptions->GetPromptCalls() && !silence && !g_pOptions->GetNonConducted()) SpeakCallChange();
    }
    ReleaseMouseHold();
    return;
  }
  if (!m_layout.m_bCircle && m_layout.m_nRingerLayout == kRingerCrescent) {
    // A double click may follow: the rotation waits for it, the mouse still held.
    KillClickTimer();
    const int wait = m_pWindow != nullptr ? m_pWindow->GetDoubleClickTime() : 500;
    m_nClickTimer = SetTickTimer(static_cast<uint32_t>(std::max(1, wait)),
                                 MakeTimerUser(TE_CLICK, static_cast<uint32_t>(bell)), TimerKind::OneShot);
    if (m_nClickTimer != 0) return;
  }
  RotateBellsByMouse(bell);
  ReleaseMouseHold();
}

void CBellsView::OnClickTimer(int bell) {
  m_nClickTimer = 0;
  if (m_nPressedBell >= 0 && bell >= 0 && bell < GetNumBells()) RotateBellsByMouse(bell);
  ReleaseMouseHold();
}

void CBellsView::OnLButtonDblClk(int x, int y) {
  KillClickTimer();
  if (!ClickingCallChanges(Doc())) {
    const int bell = HitTestBell(x, y);
    if (bell >= 0 && bell == m_nPressedBell && !m_layout.m_bCircle &&
        m_layout.m_nRingerLayout == kRingerCrescent)
      SetCircleRotation(bell, false);
  }
  ReleaseMouseHold();
}

void CBellsView::OnCaptureChanged() {
  // The mouse went elsewhere: the press is over, and so is the wait for a second click.
  KillClickTimer();
  m_bMouseHeld = false;
  m_nPressedBell = -1;
  if (m_bCursorSaved) {
    m_bCursorSaved = false;
    if (m_pWindow != nullptr) m_pWindow->SetPressedCursor(false);
  }
}

void CBellsView::RotateBellsByMouse(int bell) {
  const int n = GetNumBells();
  if (n <= 0 || bell < 0 || bell >= n) return;
  const int pressed = m_nPressedBell;
  const int rotation = bell == pressed || pressed < 0 ? bell : ((bell - pressed) % n + n) % n;
  SetCircleRotation(rotation, true);
}

void CBellsView::SetCircleRotation(int bell, bool bSetLeadBell) {
  const int n = GetNumBells();
  if (bell < 0 || bell >= std::max(1, n)) return;
  m_layout.m_nRotation = bell;
  CVesk3Doc* doc = Doc();
  if (bSetLeadBell && doc != nullptr)
    doc->SetLeadManualBell(bell);  // which pans the sound too
  else
    GetRingingSound().SetPan(bell);
  InvalidateAllBells();
  ResetBellPictures(true);
}

void CBellsView::ChooseLeadManualBell() {
  CVesk3Doc* doc = Doc();
  const int n = GetNumBells();
  if (doc == nullptr || n <= 0 || m_pWindow == nullptr) return;
  ReleaseMouseHold();  // a dialog is about to take the mouse
  const int current = std::clamp(doc->GetLeadManualBell(), 0, n - 1) + 1;
  const int chosen = m_pWindow->AskBellNumber(current, n);
  if (chosen >= 1 && chosen <= n && chosen != current) SetCircleRotation(chosen - 1, true);
  TakeFocus();
}

void CBellsView::OnRButtonDown(int x, int y) {
  const int bell = HitTestBell(x, y);
  if (m_pWindow == nullptr) return;
  if (m_pWindow->IsStrikingDialogOpen()) {
    if (bell >= 0) m_pWindow->ShowStrikingDialogBell(bell);
    return;
  }
  ReleaseMouseHold();
  KillClickTimer();
  if (bell >= 0) m_nStrikingDialogBell = bell;
  m_pWindow->OpenStrikingDialog(m_nStrikingDialogBell);
  if (IsWeightedRingers())
    ShowPrompt("Bad striking settings are ignored when using \nMoving Ringers with weighted bells",
               PromptIcon::Warning, PromptButtons::Ok, "Warning");
}

void CBellsView::OnStrikingDialogDone() { TakeFocus(); }
