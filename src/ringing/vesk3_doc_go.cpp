// Start, stop, pause and Go: the parts of the ringing commands that the row step calls and
// that set the rows up for it.

#include "platform/user_prompts.h"
#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"

namespace {
constexpr int kMaxMovingRingerBells = 16;
}

void CVesk3Doc::OnRingingStart() {
  // Every start passes here: a switch, the automatic start's timer, a key. Under the striking
  // review a start would clear the record it shows; under the blue line it would ring the
  // blue line's own composition, and closing the view would then swap the rows under it.
  if (!m_actions.m_bRinging && IsFullWindowViewOpen()) return;
  if (!m_actions.m_bRinging && m_nBells > kMaxMovingRingerBells &&
      GetDocBellsView().IsMovingRingers()) {
    ShowPrompt("You cannot use moving ringers/ropes with more than 16 bells.", PromptIcon::Error,
               PromptButtons::Ok, "");
    return;
  }
  m_actions.m_bRinging = !m_actions.m_bRinging;
  if (m_actions.m_bRinging)
    StartRinging();
  else
    StopRinging();
}

void CVesk3Doc::StartRinging() {
  CancelAutoStart();  // started by hand (or by the automatic start itself)
  if (m_actions.m_bAutoStart) {
    m_actions.m_bAutoStart = false;
    UpdateAllViews(nullptr, HINT_AUTO_START_CHANGED);
  }
  UpdateAllViews(nullptr, HINT_RINGING_STARTING);

  bool restarted = false;
  const int r = m_nRewindRow;
  // A rewind point that was never saved gives a fresh start rather than a half-restored one.
  if (r >= 1 && r < m_nRows && RestoreRewindPoint(r)) {
    restarted = true;
    m_strikingBuffer.Init(nullptr);
    m_nRewindRow = -1;
    m_nRowsSinceStart = 1;
    EnsureRowCapacity(r + 2);
    m_nRows = r + 2;
    m_rows[static_cast<std::size_t>(r + 1)] = " " + m_strRow;
  }
  m_bRestartFromRewind = restarted;
  if (!restarted) {
    if (m_strStartRow.size() != static_cast<std::size_t>(m_nBells)) m_strStartRow = Rounds(m_nBells);
    std::string startRow = m_strStartRow;
    if (!m_changer.StartComposition(startRow)) {
      m_actions.m_bRinging = false;
      return;
    }
    m_strikingBuffer.Init(nullptr);
    m_strikingStats.Init(m_nBells, true);
    m_nBellsNeeded = m_changer.MaxBellsInComp();
    m_strRow = m_strStartRow;
    m_strNextRow.clear();
    m_nRewindRow = -1;
    m_nChanges = 0;
    m_nRowsSinceStart = 1;
    m_nElapsed = 0;
    m_nRowParity = 1;
    m_nRows = 1;
    m_rows[0] = " " + m_strRow;
  }
  UpdateAllViews(nullptr, HINT_RINGING_STARTED);
  m_bGoPressed = false;
  if (IsAutoGoDue()) {
    OnRingingGo();
    CallGo();
  }
}

void CVesk3Doc::StopRinging() {
  if (m_actions.m_bPause) OnRingingPause();
  m_actions.m_bGoRequested = false;
  m_actions.m_bGoCalled = false;
  m_actions.m_bStopAtNextHandstroke = false;
  m_actions.m_bStandPending = false;
  m_actions.m_bRoundsPending = false;
  m_actions.m_bBackToStartPending = false;
  ClearCallToggles();
  m_actions.m_bPause = false;
  m_bThatsAllCalled = false;
  m_actions.Reset();
  m_bHandstroke = true;
  m_bInChanges = false;
  m_bCameRound = false;
  m_changer.Reset();
  m_nBellsNeeded = m_changer.MaxBellsInComp();
  m_bRoundsShown = false;
  m_bRestartShown = false;
  m_bStartDisabled = true;  // until the bells view has come to rest
  UpdateAllViews(nullptr, HINT_RINGING_STOPPED);
}

void CVesk3Doc::EnableStart() { m_bStartDisabled = false; }

void CVesk3Doc::OnRingingPause() {
  m_actions.m_bPause = !m_actions.m_bPause;
  UpdateAllViews(nullptr, m_actions.m_bPause ? HINT_PAUSED : HINT_RESUMED);
}

void CVesk3Doc::OnRingingGo() {
  m_bGoPressed = true;
  m_actions.m_bGoRequested = !m_actions.m_bGoRequested;
  UpdateAllViews(nullptr, HINT_GO_TOGGLED);
}

void CVesk3Doc::CallGo() {
  m_actions.m_bGoRequested = false;
  m_actions.m_bGoCalled = true;
  if (!m_changer.IsCallChanges() && m_options.GetPromptGoRoundsStand() && !m_actions.m_bSilence)
    GetRingingSound().PlayPrompt(PROMPT_GO);
  // A continued touch keeps the blows and scores it had.
  if (!m_bRestartFromRewind) m_strikingStats.Init(m_nBells, false);
}

bool CVesk3Doc::CanGo() {
  return m_actions.m_bRinging && !m_actions.m_bGoRequested && !m_bInChanges &&
         m_changer.IsMethodKnown() && !m_actions.m_bGoCalled;
}

bool CVesk3Doc::IsAutoGoDue() {
  // A negative number of rows never matches: the automatic Go is off.
  const int rows = m_options.GetAutoGoRows();
  return (rows == 0 || m_nRowsSinceStart == rows) && !m_bGoPressed && CanGo() &&
         m_changer.MaxBellsInComp() <= m_nBells;
}

void CVesk3Doc::OnRingingResetStrikingRecords() {
  // A bell caught between its strokes would start the new record on the wrong stroke; the
  // bells view asks again after every blow until all are at handstroke.
  m_bStrikingResetDeferred = !AllBellsAtHandstroke(true);
  if (m_bStrikingResetDeferred) return;
  m_strikingBuffer.Init(nullptr);
  m_strikingStats.Init(m_nBells, true);
}
