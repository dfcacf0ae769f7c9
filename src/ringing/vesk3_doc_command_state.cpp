// What each command shows (check mark, enabled), worked out from the document's state alone so
// that menus, toolbars and keys all agree, and the dispatch of menu, toolbar and key commands.

#include <algorithm>
#include <iterator>

#include "resources/command_ids.h"
#include "ringing/vesk3_doc.h"

namespace {

// Each state built here has its first field set to true, unlike the empty value that
// GetCommandState returns for ids it leaves to the framework; the checked mark defaults to off.
CommandState State(bool enabled, bool checked = false) { return {true, enabled, checked}; }

struct CommandEntry {
  int id;
  void (CVesk3Doc::*handler)();
  // Read by OnCommand only after the handler has run, so focus moves to the bells view once the
  // command has done its work.
  bool focusBellsView;  // the keys ring bells again afterwards
};

// Searched front to back by HasCommand and OnCommand, so an id listed twice would only ever reach
// its first handler; ids with a state but no entry here, such as the print commands, are neither
// claimed nor dispatched by this document.
constexpr CommandEntry kCommands[] = {
    {ID_FILE_NEW, &CVesk3Doc::OnFileNew, false},
    {ID_FILE_OPEN, &CVesk3Doc::OnFileOpen, false},
    {ID_FILE_SAVE, &CVesk3Doc::OnFileSave, false},
    {ID_FILE_SAVE_AS, &CVesk3Doc::OnFileSaveAs, false},
    {ID_EDIT_ADD_METHOD, &CVesk3Doc::OnEditAddMethod, true},
    {ID_EDIT_EDIT_METHOD, &CVesk3Doc::OnEditEditMethod, true},
    {ID_EDIT_DELETE_METHOD, &CVesk3Doc::OnEditDeleteMethod, true},
    {ID_EDIT_ADD_METHOD_COMPOSITION, &CVesk3Doc::OnEditAddMethodComposition, true},
    {ID_EDIT_ADD_CALL_CHANGE_COMPOSITION, &CVesk3Doc::OnEditAddCallChangeComposition, true},
    {ID_EDIT_EDIT_COMPOSITION, &CVesk3Doc::OnEditEditComposition, true},
    {ID_EDIT_DUPLICATE_COMPOSITION, &CVesk3Doc::OnEditDuplicateComposition, true},
    {ID_EDIT_DELETE_COMPOSITION, &CVesk3Doc::OnEditDeleteComposition, true},
    {ID_RINGING_START, &CVesk3Doc::OnRingingStart, false},
    {ID_RINGING_AUTO_START, &CVesk3Doc::OnRingingAutoStart, true},
    {ID_RINGING_GO, &CVesk3Doc::OnRingingGo, true},
    {ID_RINGING_ROUNDS, &CVesk3Doc::OnRingingRounds, true},
    {ID_RINGING_BACK_TO_START, &CVesk3Doc::OnRingingBackToStart, true},
    {ID_RINGING_STAND, &CVesk3Doc::OnRingingStand, true},
    {ID_CALLS_BOB, &CVesk3Doc::OnCallsBob, true},
    {ID_CALLS_SINGLE, &CVesk3Doc::OnCallsSingle, true},
    {ID_CALLS_CALL_X, &CVesk3Doc::OnCallsCallX, true},
    {ID_CALLS_CALL_Y, &CVesk3Doc::OnCallsCallY, true},
    {ID_CALLS_PLAIN_LEAD, &CVesk3Doc::OnCallsPlainLead, true},
    {ID_SPEAK_BELL_NUMBERS, &CVesk3Doc::OnSpeakBellNumbers, false},
    {ID_SPEAK_BELL_PLACES, &CVesk3Doc::OnSpeakBellPlaces, false},
    {ID_SPEAK_USER_BELL_PLACE, &CVesk3Doc::OnSpeakUserBellPlace, false},
    {ID_SPEAK_PLACE_BELL, &CVesk3Doc::OnSpeakPlaceBell, false},
    {ID_RINGING_STOP_AT_ROUNDS, &CVesk3Doc::OnRingingStopAtRounds, true},
    {ID_RINGING_STAND_AT_ROUNDS, &CVesk3Doc::OnRingingStandAtRounds, true},
    {ID_RINGING_PAUSE, &CVesk3Doc::OnRingingPause, true},
    {ID_RINGING_SILENCE, &CVesk3Doc::OnRingingSilence, true},
    {ID_RINGING_RESET_CONNECTIONS, &CVesk3Doc::OnRingingResetConnections, true},
    {ID_RINGING_SHOW_BLUE_LINE, &CVesk3Doc::OnRingingShowBlueLine, false},
    {ID_RINGING_RESET_STRIKING_RECORDS, &CVesk3Doc::OnRingingResetStrikingRecords, false},
    {ID_RINGING_KEY_STARTS_BELL_MOVEMENT, &CVesk3Doc::OnRingingKeyStartsBellMovement, true},
};

// The four speak modes are enabled only up to this many bells; with ten bells all four are greyed,
// though a mode already on still shows its check.
constexpr int kMaxSpokenBells = 8;

}  // namespace

// The counts of methods and compositions are taken as zero when there is no collection, so the
// edit and delete commands are greyed rather than reading through a null pointer.
CommandState CVesk3Doc::GetCommandState(int id) {
  const CRingingActions& a = m_actions;
  const bool ringing = a.m_bRinging;
  const int methods = m_pMethComp ? static_cast<int>(m_pMethComp->m_Methods.size()) : 0;
  const int comps = m_pMethComp ? static_cast<int>(m_pMethComp->m_Comps.size()) : 0;
  switch (id) {
    // One command both starts and stops, so its check shows whether ringing is under way.
    case ID_RINGING_START: return State(!m_bStartDisabled, ringing);
    case ID_RINGING_AUTO_START: return State(true, a.m_bAutoStart);
    case ID_RINGING_GO: return State(CanGo(), a.m_bGoRequested);
    // Rounds is pointless when the current row already is rounds; its check stays on while the
    // request waits for the row step.
    case ID_RINGING_ROUNDS: return State(ringing && !IsRounds(m_strRow), a.m_bRoundsPending);
    case ID_RINGING_BACK_TO_START:
      // When the start row is rounds this stays greyed, leaving the job to Rounds; it is also
      // greyed once the current row equals the start row.
      return State(ringing && m_strRow != m_strStartRow && !IsRounds(m_strStartRow),
                   a.m_bBackToStartPending);
    case ID_RINGING_STAND:
      // A waiting stand shows checked only if it was called or comes from stand-at-rounds; a stop
      // due at the next handstroke shows checked on its own.
      return State(ringing, (a.m_bStandPending && (m_bStandCalled || a.m_bStandAtRounds)) ||
                                a.m_bStopAtNextHandstroke);
    case ID_CALLS_BOB: return State(CallEnabled(CALL_BOB), IsCallToggled(CALL_BOB));
    case ID_CALLS_SINGLE: return State(CallEnabled(CALL_SINGLE), IsCallToggled(CALL_SINGLE));
    case ID_CALLS_CALL_X: return State(CallEnabled(CALL_X), IsCallToggled(CALL_X));
    case ID_CALLS_CALL_Y: return State(CallEnabled(CALL_Y), IsCallToggled(CALL_Y));
    // Unlike the other calls, the plain lead needs only ringing and no definition in the change
    // engine.
    case ID_CALLS_PLAIN_LEAD: return State(ringing, IsCallToggled(CALL_PLAIN));
    case ID_SPEAK_BELL_NUMBERS: return State(m_nBells <= kMaxSpokenBells, a.m_bSpeakBellNumbers);
    case ID_SPEAK_BELL_PLACES: return State(m_nBells <= kMaxSpokenBells, a.m_bSpeakBellPlaces);
    case ID_SPEAK_USER_BELL_PLACE:
      return State(m_nBells <= kMaxSpokenBells, a.m_bSpeakUserBellPlace);
    case ID_SPEAK_PLACE_BELL: return State(m_nBells <= kMaxSpokenBells, a.m_bSpeakPlaceBell);
    case ID_RINGING_STOP_AT_ROUNDS: return State(true, a.m_bStopAtRounds);
    case ID_RINGING_STAND_AT_ROUNDS: return State(true, a.m_bStandAtRounds);
    case ID_RINGING_SILENCE: return State(true, a.m_bSilence);
    case ID_RINGING_PAUSE: return State(ringing, a.m_bPause);
    case ID_RINGING_RESET_CONNECTIONS: return State(true);
    case ID_RINGING_SHOW_BLUE_LINE: return State(!ringing && m_changer.IsMethodKnown());
    case ID_RINGING_RESET_STRIKING_RECORDS: return State(true, m_bStrikingResetDeferred);
    case ID_RINGING_KEY_STARTS_BELL_MOVEMENT:
      // Enabled only when a positive maximum delay exists; checked while the current delay is
      // above zero.
      return State(m_nKeyStartDelayMax > 0, m_nKeyStartDelay > 0);

    case ID_FILE_NEW:
    case ID_FILE_OPEN: return State(!ringing);
    case ID_FILE_SAVE: return State(IsModified());
    case ID_FILE_SAVE_AS: return State(true);
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
    // Printing and saving rows need at least one rung row and no ringing.
    case ID_FILE_SAVE_ROWS_AS: return State(!ringing && m_nRows >= 1);

    case ID_EDIT_ADD_METHOD:
    case ID_EDIT_ADD_METHOD_COMPOSITION:
    case ID_EDIT_ADD_CALL_CHANGE_COMPOSITION: return State(!ringing);
    case ID_EDIT_EDIT_COMPOSITION:
    case ID_EDIT_DUPLICATE_COMPOSITION:
    case ID_EDIT_DELETE_COMPOSITION: return State(!ringing && comps >= 1);
    case ID_EDIT_EDIT_METHOD:
    case ID_EDIT_DELETE_METHOD: return State(!ringing && methods >= 1);
    default: break;
  }
  // The recent files: greyed while ringing, otherwise the framework decides.
  if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4 && ringing) return State(false);
  // An empty state tells the caller this document sets nothing for the id.
  return {};
}

// The recent-file range is always claimed, even while ringing, so its commands still arrive at
// OnCommand.
bool CVesk3Doc::HasCommand(int id) const {
  if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4) return true;
  return std::any_of(std::begin(kCommands), std::end(kCommands),
                     [id](const CommandEntry& e) { return e.id == id; });
}

// Returns false only for ids this document does not own; an owned command returns true even when
// it is dropped.
bool CVesk3Doc::OnCommand(int id) {
  const auto entry = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [id](const CommandEntry& e) { return e.id == id; });
  if (entry == std::end(kCommands)) {
    if (id < ID_FILE_MRU_FILE1 || id > ID_FILE_MRU_FILE4) return false;
    // Greyed only while ringing (and opening refuses then anyway).
    if (!m_actions.m_bRinging) OnFileMru(id - ID_FILE_MRU_FILE1 + 1);
    return true;
  }
  // Checking again here stops a key or accelerator from running a command its menu shows greyed;
  // the command is still consumed.
  if (!GetCommandState(id).enabled) return true;  // greyed: dropped
  (this->*entry->handler)();
  if (entry->focusBellsView) GetDocFrame().FocusBellsView();
  return true;
}
