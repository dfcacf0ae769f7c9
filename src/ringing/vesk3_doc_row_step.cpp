// The row step: what happens at the end of every row, in an order that matters. Requests of
// the conductor are acted on only at the start of a handstroke row; a Go requested at one
// handstroke is called there, and the changes start at the following handstroke.

#include <algorithm>

#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"

// Order matters. The stroke flips first, so every check below sees the row that is starting.
// Requests are handled before the change is rung, so a rounds or stop request applies to this row.
// A false return from ActOnRequests means ringing has stopped: no row line is added, no rewind
// point is saved and the row counter does not move.
void CVesk3Doc::NextRow() {
  m_bHandstroke = !m_bHandstroke;  // from here on, the stroke of the row about to begin
  // The automatic Go is only requested here. StartChangesIfGoCalled turns the request into a call
  // at a handstroke.
  if (IsAutoGoDue()) OnRingingGo();
  if (m_bCameRound) {
    // The row after coming round counts the change that brought the rounds.
    m_changer.Reset();
    if (!m_changer.IsCallChanges()) ++m_nChanges;
    m_bCameRound = false;
  }
  // Conductor requests and the Go are only looked at when a handstroke row begins.
  if (m_bHandstroke) {
    if (m_actions.m_bRequestPending && !ActOnRequests()) return;
    StartChangesIfGoCalled();
  }

  // RingChanges moves m_strRow on and reports the call, lead end and new method. AddRowLine writes
  // those marks into the row lines.
  AddRowLine(RingChanges());

  // A rewind point is kept for every other row line, matched to m_nRowParity. Example with parity
  // 1 (as StartRinging sets it): m_nRows goes from 1 to 2 here, 2 is even, so record 2/2 = 1 is
  // saved. With parity 0 (GenerateTouch), the odd counts are saved instead.
  const bool even = m_nRows % 2 == 0;
  if (m_nRowParity == 1 ? even : !even) SaveRewindPoint();
  // IsAutoGoDue compares this count with the automatic-Go row setting.
  ++m_nRowsSinceStart;
  TickPersonBells();
}

// The requests are handled in this order: back to rounds or start, then call-change swaps, then a
// stop, then a stand. Only the stop returns false.
bool CVesk3Doc::ActOnRequests() {
  // It is cleared first because the stand branch below may set it again, so that the stop comes at
  // the next handstroke.
  m_actions.m_bRequestPending = false;
  if (m_actions.m_bRoundsPending || m_actions.m_bBackToStartPending) {
    const bool rounds = m_actions.m_bRoundsPending;
    m_actions.m_bRoundsPending = false;
    m_actions.m_bBackToStartPending = false;
    // Rounds goes to plain rounds. Back to start goes to the row the touch started from.
    m_strRow = rounds ? Rounds(m_nBells) : m_strStartRow;
    m_strNextRow.clear();
    m_bInChanges = false;
    m_changer.Reset();
    // NextRow adds one after this call, so the row about to begin counts as the first, as it does
    // after StartRinging.
    m_nRowsSinceStart = 0;
    m_bGoPressed = false;
    UpdateAllViews(nullptr, HINT_BACK_IN_ROUNDS);
    // m_bGoPressed was just cleared, so the automatic Go can fire again. Because this runs before
    // StartChangesIfGoCalled in the same step, the request is called at this very handstroke.
    if (IsAutoGoDue()) OnRingingGo();
  }
  for (int i = 0; i < m_nBells; ++i) {
    if (!m_actions.m_bCallChangeRequest[i]) continue;
    SwapCallChangeBell(i);
    m_actions.m_bCallChangeRequest[i] = false;
  }
  // This is set by the stand branch at an earlier handstroke. A stand therefore ends the ringing
  // one handstroke after it is acted on.
  if (m_actions.m_bStopAtNextHandstroke) {
    OnRingingStart();  // stops; no new row line, no person-bell tick
    return false;
  }
  // RingChanges sets this when a touch comes round.
  if (m_actions.m_bStandPending) {
    m_actions.m_bStandPending = false;
    m_bThatsAllCalled = false;
    // Unless a stand was called or stand-at-rounds is on, the bells carry on in rounds. Otherwise
    // the stand prompt plays and a stop is queued for the next handstroke.
    if (!m_bStandCalled && !m_actions.m_bStandAtRounds) {
      UpdateAllViews(nullptr, HINT_BACK_IN_ROUNDS);  // ringing goes on in rounds
    } else {
      m_actions.m_bStopAtNextHandstroke = true;
      m_actions.m_bRequestPending = true;
      m_actions.m_bGoRequested = false;
      PlayConductorPrompt(PROMPT_STAND);
    }
  }
  return true;
}

void CVesk3Doc::StartChangesIfGoCalled() {
  // This is checked before the Go request below. A Go called in this same step therefore starts
  // the changes only at the following handstroke.
  if (m_actions.m_bGoCalled) {
    m_actions.m_bGoCalled = false;
    m_bInChanges = true;
    // If the changes start from a row other than the stored start row (for example after a rounds
    // request), that row becomes the new start row and the chosen rewind row is dropped. A restart
    // from a rewind point keeps its own start row.
    if (m_strRow != m_strStartRow && !m_bRestartFromRewind) {
      m_strStartRow = m_strRow;
      m_nRewindRow = -1;
      UpdateAllViews(nullptr, HINT_START_ROW_CHANGED);
    }
    m_bCameRound = false;
    if (m_bRestartFromRewind) {
      // RingChanges computes the elapsed time as now minus m_tStart. Moving m_tStart back keeps
      // the clock continuous.
      m_tStart = CurrentTime() - m_nElapsed;  // the elapsed time runs on
    } else {
      m_nChanges = m_changer.IsCallChanges() ? 0 : -1;
      m_tStart = CurrentTime();
    }
    UpdateAllViews(nullptr, HINT_CHANGES_STARTED);
  }
  if (m_actions.m_bGoRequested) CallGo();
}

// Outside changes no marks are returned and m_strRow is left as it is, so the same row is
// repeated.
CVesk3Doc::RowMarks CVesk3Doc::RingChanges() {
  RowMarks marks;
  if (!m_bInChanges) return marks;
  m_nElapsed = CurrentTime() - m_tStart;
  const std::string oldRow = m_strRow;
  // When the engine reports a change, the call switches are cleared.
  if (!m_strNextRow.empty()) {
    m_strRow.swap(m_strNextRow);  // made early by PrepareNextRow
    m_strNextRow.clear();
  } else if (m_changer.NextCompositionChange(m_strRow)) {
    ClearCallToggles();
  }
  // What the engine says about this change, read before anything can reset it.
  const bool callChanges = m_changer.IsCallChanges();
  // In call changes, a bob leaves no mark on the row.
  marks.call = callChanges && m_changer.m_nCallType == CALL_BOB ? CALL_NONE : m_changer.m_nCallType;
  marks.leadEnd = m_changer.m_bLeadEnd && !callChanges;
  marks.newMethodID = m_changer.m_nNewMethodID;

  // Only rows that differ are counted, so a repeated call-change row adds nothing.
  if (m_strRow != oldRow) ++m_nChanges;
  // A row counts as coming round only when it arrives at rounds. Rounds that simply repeat during
  // call changes do not count.
  if (!IsRounds(m_strRow) || (callChanges && m_strRow == oldRow)) return marks;

  // Came round.
  const bool stopCountReached = m_changer.CountRounds();
  // The touch ends only when the composition's own count is reached, or when stop-at-rounds is on
  // while a touch is under way. Otherwise it rings on, except that finished call changes drop out
  // of changes with no stand.
  if (!stopCountReached && (!m_actions.m_bStopAtRounds || !m_changer.IsTouchUnderway())) {
    if (m_changer.TakeCallChangesDone()) {
      m_bInChanges = false;
      m_changer.Reset();
      UpdateAllViews(nullptr, HINT_CALL_CHANGES_DONE);
    }
    return marks;
  }
  // Nothing stops here. The next handstroke's ActOnRequests deals with the stand. m_bCameRound
  // makes the next NextRow reset the changer and count the rounds change.
  m_bInChanges = false;
  m_actions.m_bStandPending = true;
  m_actions.m_bRequestPending = true;
  m_bCameRound = true;
  m_bStandCalled = false;
  // "That's all" is only called for method ringing.
  if (!callChanges) {
    m_bThatsAllCalled = true;
    PlayConductorPrompt(PROMPT_THATSALL);
  }
  return marks;
}

// The marks describe the change into the new row but are written after the previous line. That
// line gains '_' or ' ', then up to three characters of the new method's short name or three
// spaces. The new line is the call mark followed by the row.
void CVesk3Doc::AddRowLine(const RowMarks& marks) {
  if (m_nRows >= m_nRowsCapacity) EnsureRowCapacity(m_nRowsCapacity + kRowLinesStep);
  if (m_nRows >= 1) {
    std::string& previous = m_rows[static_cast<std::size_t>(m_nRows - 1)];
    previous += marks.leadEnd ? '_' : ' ';
    const CMethod* method =
        marks.newMethodID != -1 && m_pMethComp ? m_pMethComp->GetMethod(marks.newMethodID) : nullptr;
    if (method)
      previous.append(method->m_strShortName, 0, 3);
    else
      previous += "   ";
  }
  std::string& line = m_rows[static_cast<std::size_t>(m_nRows)];
  line.assign(1, MarkOfCall(marks.call));
  line += m_strRow;
  ++m_nRows;
}

char CVesk3Doc::MarkOfCall(CallType call) {
  switch (call) {
    case CALL_BOB: return '-';
    case CALL_SINGLE: return 's';
    case CALL_X: return 'x';
    case CALL_Y: return 'y';
    // Every other call type, including none, gives a space so the row columns stay aligned.
    default: return ' ';
  }
}

void CVesk3Doc::ClearCallToggles() {
  std::fill(std::begin(m_actions.m_bCall), std::end(m_actions.m_bCall), false);
}

void CVesk3Doc::PlayConductorPrompt(SoundPrompt prompt) {
  // No prompt plays when prompts are off, when silenced (as GenerateTouch does), or when ringing
  // is non-conducted.
  if (m_options.GetPromptGoRoundsStand() && !m_actions.m_bSilence && !m_options.GetNonConducted())
    GetRingingSound().PlayPrompt(prompt);
}

// --- the next row in advance

void CVesk3Doc::PrepareNextRow() {
  // The next row is worked out ahead only while in changes, or when Go has been called on a
  // backstroke row, because the next handstroke starts the changes. RingChanges then uses it
  // instead of asking the engine again.
  if (!m_bInChanges && !(m_actions.m_bGoCalled && !m_bHandstroke)) return;
  m_strNextRow = m_strRow;
  if (m_changer.NextCompositionChange(m_strNextRow)) ClearCallToggles();
}

// --- what comes next

int CVesk3Doc::GetNextCaptionCode() {
  // Order of priority: rounds, restart, that's all, stand, nothing, and otherwise the next
  // method's ID. Example: while rounds is pending m_bRoundsShown stays true. On the first call
  // after ActOnRequests clears the request, ROUNDS is returned once more and m_bRoundsShown
  // becomes false.
  if (m_actions.m_bRoundsPending || m_bRoundsShown) {
    // Shown once more after the request has been acted on.
    m_bRoundsShown = m_actions.m_bRoundsPending;
    m_bRestartShown = false;
    return CAPTION_ROUNDS;
  }
  if (m_actions.m_bBackToStartPending || m_bRestartShown) {
    m_bRestartShown = m_actions.m_bBackToStartPending;
    m_bRoundsShown = false;
    return CAPTION_RESTART;
  }
  if (m_bThatsAllCalled) return CAPTION_THATS_ALL;
  if (m_actions.m_bStopAtNextHandstroke) return CAPTION_STAND;
  if (!m_bInChanges && !m_actions.m_bGoCalled) return CAPTION_NOTHING;
  return m_changer.GetNextMethodID();
}

CallType CVesk3Doc::GetCallDue(int* now) {
  // The engine is given the stroke of the current row. Nothing is due once a stop is queued.
  if ((m_bInChanges || m_actions.m_bGoCalled) && !m_actions.m_bStopAtNextHandstroke)
    return m_changer.GetCallDue(now, m_bHandstroke);
  return CALL_NONE;
}

// --- rewind points

void CVesk3Doc::SaveRewindPoint() {
  const int record = m_nRows / 2;
  m_rewind.SetField(record, kRewindElapsed, m_nElapsed);
  m_rewind.SetField(record, kRewindChangesRung, m_nChanges);
  m_rewind.SetField(record, kRewindBellsNeeded, m_nBellsNeeded);
  m_rewind.SetField(record, kRewindRow, m_strRow);
  m_rewind.SetField(record, kRewindStopAtRounds, m_actions.m_bStopAtRounds ? 1 : 0);
  m_rewind.SetField(record, kRewindSavedStopAtRounds, m_actions.m_bSavedStopAtRounds ? 1 : 0);
  m_rewind.SetField(record, kRewindLowestPersonBell, m_nLowestPersonBell);
  // The changer's state goes into the same record, so both are restored together.
  m_changer.SaveState(&m_rewind, record);
}

bool CVesk3Doc::RestoreRewindPoint(int rowLine) {
  const int record = (rowLine + 1) / 2;
  // Everything is read before anything changes: a record never written leaves all as it was.
  int64_t elapsed = 0;
  std::string row;
  int changes = 0, bellsNeeded = 0, stopAtRounds = 0, savedStopAtRounds = 0, lowest = -1;
  if (rowLine < 0 || !m_rewind.GetField(record, kRewindElapsed, &elapsed) ||
      !m_rewind.GetField(record, kRewindChangesRung, &changes) ||
      !m_rewind.GetField(record, kRewindBellsNeeded, &bellsNeeded) ||
      !m_rewind.GetField(record, kRewindRow, &row) ||
      !m_rewind.GetField(record, kRewindStopAtRounds, &stopAtRounds) ||
      !m_rewind.GetField(record, kRewindSavedStopAtRounds, &savedStopAtRounds) ||
      !m_rewind.GetField(record, kRewindLowestPersonBell, &lowest))
    return false;
  // The changer is checked after all fields are read and before any member is assigned.
  if (!m_changer.RestoreState(&m_rewind, record)) return false;
  m_nRows = rowLine + 1;
  m_nElapsed = elapsed;
  GetDocFrame().UpdateProgressTime();
  m_nChanges = changes;
  GetDocFrame().UpdateProgressChanges();
  m_nBellsNeeded = bellsNeeded;
  m_strRow = row;
  m_actions.m_bStopAtRounds = stopAtRounds != 0;
  m_actions.m_bSavedStopAtRounds = savedStopAtRounds != 0;
  m_nLowestPersonBell = lowest;
  return true;
}
