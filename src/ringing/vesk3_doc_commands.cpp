// The Ringing menu beyond start, stop, pause and Go: the conductor's requests, the switches,
// the connections, the blue line and the one-key conductor. Most of them only set a request
// that the row step acts on at the next handstroke row.

#include <vector>

#include "platform/user_prompts.h"
#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"

namespace {
constexpr int kMaxMovingRopeBells = 16;
}

void CVesk3Doc::OnRingingAutoStart() {
  if (!m_actions.m_bAutoStart && m_nBells > kMaxMovingRopeBells &&
      GetDocBellsView().IsMovingRingers()) {
    ShowPrompt("You cannot use moving ropes with more than 16 bells.", PromptIcon::Error,
               PromptButtons::Ok, "");
    return;
  }
  m_actions.m_bAutoStart = !m_actions.m_bAutoStart;
  if (m_actions.m_bAutoStart) {
    if (m_actions.m_bRinging) {
      OnRingingStart();   // stops
      OnRingingRounds();  // not ringing now: the rows go back to rounds
      m_bRoundsShown = false;
    }
    m_nAutoStartBell = -1;  // the next person's blows time the start afresh
  } else {
    CancelAutoStart();
    GetDocFrame().ResetKeyStates(false);
  }
  UpdateAllViews(nullptr, HINT_AUTO_START_CHANGED);
}

void CVesk3Doc::RequestReturn(bool toRounds) {
  m_actions.m_bRoundsPending = toRounds;
  m_actions.m_bBackToStartPending = !toRounds;
  m_actions.Reset();  // the call-change moves asked for are dropped
  m_actions.m_bRequestPending = true;
}

void CVesk3Doc::OnRingingRounds() {
  if (!m_actions.m_bRinging) {
    ResetToRounds();
    m_changer.Reset();
    UpdateAllViews(nullptr, HINT_START_ROW_CHANGED);
    UpdateAllViews(nullptr, HINT_BACK_IN_ROUNDS);
  } else {
    RequestReturn(true);
  }
  m_bRoundsShown = true;
  m_bRestartShown = false;
  PlayConductorPrompt(PROMPT_ROUNDS);
}

void CVesk3Doc::OnRingingBackToStart() {
  RequestReturn(false);
  m_bRestartShown = true;
  PlayConductorPrompt(IsRounds(m_strStartRow) ? PROMPT_ROUNDS : PROMPT_RESTART);
}

void CVesk3Doc::OnRingingStand() {
  if (m_actions.m_bPause) {
    // Paused bells are already still: stop at once. (Never start ringing from here.)
    if (m_actions.m_bRinging) OnRingingStart();
    return;
  }
  m_actions.m_bStandPending = true;
  m_actions.m_bRequestPending = true;
  m_bStandCalled = true;
}

void CVesk3Doc::OnRingingStopAtRounds() { m_actions.m_bStopAtRounds = !m_actions.m_bStopAtRounds; }

void CVesk3Doc::OnRingingStandAtRounds() {
  m_actions.m_bStandAtRounds = !m_actions.m_bStandAtRounds;
}

void CVesk3Doc::OnRingingSilence() { m_actions.m_bSilence = !m_actions.m_bSilence; }

void CVesk3Doc::OnRingingResetConnections() {
  // A person's bell caught at backstroke would ring its next blow on the wrong stroke.
  for (int bell = 0; bell < m_nBells; ++bell) {
    if (!IsPersonBell(bell) || m_bHandstrokeNext[bell]) continue;
    m_bHandstrokeNext[bell] = true;
    UpdateAllViews(nullptr, HINT_BELL_STRUCK + bell, 0);
  }
  GetDocConnections().ResetFilters();
  ClearPersonBells(false);
  // What people rang so far is kept; the next blows start a new touch.
  m_strikingBuffer.Flush(kFlushAll);
  m_strikingBuffer.Init(nullptr);
  UpdateAllViews(nullptr, HINT_LAYOUT_CHANGED);
}

void CVesk3Doc::OnRingingShowBlueLine() {
  int methodID = -1;  // the whole composition, which is all call changes have
  CComp* comp = m_changer.m_pComp;
  if (m_changer.IsCallChanges()) {
    // nothing to choose
  } else if (m_changer.CompHasNoMethods() && comp->m_strCompiled == "p") {
    methodID = m_changer.GetFirstMethodID();  // a plain course of the chosen method
  } else {
    std::vector<std::string> items{"\"The Composition\""};
    std::vector<int> ids{-1};
    auto add = [&](int id) {
      const CMethod* method = m_pMethComp ? m_pMethComp->GetMethod(id) : nullptr;
      if (!method) return;  // a method no longer in the collection has no line to show
      items.push_back(method->m_strName);
      ids.push_back(id);
    };
    if (comp && comp->NamesMethods()) {
      for (int entry = 0; entry < kCompMaxMethods && comp->m_nMethodIDs[entry] != -1; ++entry)
        add(comp->m_nMethodIDs[entry]);
    } else {
      add(m_changer.GetFirstMethodID());
    }
    const int choice = GetSelectDialog().Choose(items, 0);
    if (choice < 0 || choice >= static_cast<int>(ids.size())) return;  // Cancel
    methodID = ids[static_cast<std::size_t>(choice)];
  }
  GetDocFrame().ShowBlueLineFrame(methodID);
}

void CVesk3Doc::OnRingingKeyStartsBellMovement() { GetDocBellsView().ToggleMBellDelay(); }

void CVesk3Doc::DoNextAction() {
  if (m_actions.m_bPause) {
    OnRingingPause();  // resumes
    return;
  }
  if (!m_bInChanges && !m_actions.m_bRinging) {
    if (m_actions.m_bAutoStart) {
      m_actions.m_bAutoStart = false;
      CancelAutoStart();
      UpdateAllViews(nullptr, HINT_AUTO_START_CHANGED);
    } else {
      GetRingingSound().PlayPrompt(PROMPT_QUIET);
    }
    return;
  }
  // A second press while the first request still waits stops the ringing.
  if (!m_bInChanges) {
    if (IsRounds(m_strRow)) {
      if (m_actions.m_bStandPending)
        OnRingingStart();
      else
        OnRingingStand();
    } else if (m_actions.m_bRoundsPending) {
      OnRingingStart();
    } else {
      OnRingingRounds();
    }
    return;
  }
  if (!IsRounds(m_strStartRow)) {
    if (m_actions.m_bBackToStartPending)
      OnRingingStart();
    else
      OnRingingBackToStart();
  } else if (m_actions.m_bRoundsPending) {
    OnRingingStart();
  } else {
    OnRingingRounds();
  }
}
