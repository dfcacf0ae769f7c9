/*
 * Sorts each command id into the object that handles it (application, frame, document or none) and
 * works out the enabled and checked state that its menu item and toolbar button show.
 * GetFrameCommandState first applies the full-window override. It then routes by CommandTargetOf:
 * application commands are decided here, document commands are asked of the document, and frame
 * commands are read from the FrameUiState snapshot and the document's view switches. Two helpers
 * format the progress bar's clock and reorder the toolbar bands. Nothing here keeps state; the
 * caller passes in the frame state and the active document, which may be null.
 */
#include "shell/frame_commands.h"

#include <algorithm>
#include <cstdio>

#include "resources/command_ids.h"
#include "resources/menu_table.h"

namespace {

// A state this table has decided, with the given enabled and checked flags; unchecked unless told
// otherwise.
CommandState State(bool enabled, bool checked = false) { return {true, enabled, checked}; }

// Tested first in CommandTargetOf, so an id listed here is an application command even if another
// list also has it.
bool IsAppCommand(int id) {
  return id == ID_APP_ABOUT || id == ID_FILE_PAGE_SETUP || id == ID_HELP_TIP_OF_THE_DAY ||
         id == ID_APP_EXIT;
}

// Each id here needs a case in the second switch of GetFrameCommandState; one without a case falls
// to its default and shows enabled and unchecked, which is what the help commands rely on.
bool IsFrameCommand(int id) {
  switch (id) {
    case ID_VIEW_BLUE_LINE:
    case ID_VIEW_STRIKING_DISPLAY:
    case ID_VIEW_BELL_MOVEMENT:
    case ID_VIEW_USER_BELL_MOVEMENT:
    case ID_VIEW_HIGHLIGHT:
    case ID_VIEW_CONDUCTING_BAR:
    case ID_VIEW_RINGING_BAR:
    case ID_VIEW_TOWER_BAR:
    case ID_VIEW_PROGRESS_BAR:
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_STATUS_BAR:
    case ID_VIEW_PLACE_NOTATION:
    case ID_VIEW_PORT_MONITOR:
    case ID_VIEW_SHOW_TIPS:
    case ID_RINGING_REVIEW_STRIKING:
    case ID_OPTIONS_RINGING:
    case ID_OPTIONS_SCREEN:
    case ID_OPTIONS_SOUND:
    case ID_OPTIONS_KEYBOARD:
    case ID_OPTIONS_EXTERNAL_BELLS:
    case ID_OPTIONS_EXTERNAL_SWITCHES:
    case ID_OPTIONS_OPEN:
    case ID_OPTIONS_SAVE:
    case ID_OPTIONS_SAVE_AS:
    case ID_HELP_FINDER:
    case ID_HELP:
    case ID_DEFAULT_HELP: return true;
    default: return false;
  }
}

bool IsDocumentCommand(int id) {
  // The recent-file commands are one range, so every id from the first to the fourth entry counts,
  // inclusive.
  if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4) return true;
  switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_SAVE_ROWS_AS:
    case ID_EDIT_ADD_METHOD:
    case ID_EDIT_EDIT_METHOD:
    case ID_EDIT_DELETE_METHOD:
    case ID_EDIT_ADD_METHOD_COMPOSITION:
    case ID_EDIT_ADD_CALL_CHANGE_COMPOSITION:
    case ID_EDIT_EDIT_COMPOSITION:
    case ID_EDIT_DUPLICATE_COMPOSITION:
    case ID_EDIT_DELETE_COMPOSITION:
    case ID_RINGING_START:
    case ID_RINGING_AUTO_START:
    case ID_RINGING_GO:
    case ID_RINGING_ROUNDS:
    case ID_RINGING_BACK_TO_START:
    case ID_RINGING_STAND:
    case ID_CALLS_BOB:
    case ID_CALLS_SINGLE:
    case ID_CALLS_CALL_X:
    case ID_CALLS_CALL_Y:
    case ID_CALLS_PLAIN_LEAD:
    case ID_SPEAK_BELL_NUMBERS:
    case ID_SPEAK_BELL_PLACES:
    case ID_SPEAK_USER_BELL_PLACE:
    case ID_SPEAK_PLACE_BELL:
    case ID_RINGING_STOP_AT_ROUNDS:
    case ID_RINGING_STAND_AT_ROUNDS:
    case ID_RINGING_PAUSE:
    case ID_RINGING_SILENCE:
    case ID_RINGING_RESET_CONNECTIONS:
    case ID_RINGING_SHOW_BLUE_LINE:
    case ID_RINGING_RESET_STRIKING_RECORDS:
    case ID_RINGING_KEY_STARTS_BELL_MOVEMENT: return true;
    default: return false;
  }
}

}  // namespace

// Used to keep printing and saving rows offered even when the document's own dispatch does not
// list them.
bool IsRowsCommand(int id) {
  return id == ID_FILE_PRINT || id == ID_FILE_PRINT_PREVIEW || id == ID_FILE_SAVE_ROWS_AS;
}

// The order of the tests decides ids found in more than one list: application, then frame, then
// document. An id in none of them maps to None, which GetFrameCommandState shows greyed.
CommandTarget CommandTargetOf(int id) {
  if (IsAppCommand(id)) return CommandTarget::App;
  if (IsFrameCommand(id)) return CommandTarget::Frame;
  if (IsDocumentCommand(id)) return CommandTarget::Document;
  return CommandTarget::None;
}

CommandState GetFrameCommandState(int id, const FrameUiState& frame, CVesk3Doc* doc) {
  // False without a document, so the striking review check below needs no null test of its own.
  const bool ringing = doc && doc->m_actions.m_bRinging;
  // A full-window view hides the menus and bars; nothing of theirs runs meanwhile.
  if (frame.bFullWindow) return State(false);
  switch (CommandTargetOf(id)) {
    // Tip of the Day is enabled only while the tip dialog can be shown; the other application
    // commands are always enabled.
    case CommandTarget::App: return State(id != ID_HELP_TIP_OF_THE_DAY || frame.bTipDialog);
    case CommandTarget::Document: {
      // Greyed without a document, or when the document neither carries the command nor it is a
      // rows command. For example, Print on a document whose dispatch lacks it stays offered,
      // because the rows views carry it out.
      if (!doc || (!doc->HasCommand(id) && !IsRowsCommand(id))) return State(false);
      const CommandState s = doc->GetCommandState(id);
      // When the document leaves the state undecided, the command shows enabled and unchecked.
      return s.handled ? s : State(true);
    }
    case CommandTarget::Frame: break;
    case CommandTarget::None: return State(false);
  }
  // Without a document each view switch below is greyed and unchecked.
  const CViewStatus* view = doc ? &doc->m_viewStatus : nullptr;
  switch (id) {
    case ID_VIEW_BLUE_LINE: return State(view != nullptr, view && view->m_bBlueLineOn);
    case ID_VIEW_STRIKING_DISPLAY:
      return State(view != nullptr, view && view->m_bStrikingDisplayOn);
    case ID_VIEW_BELL_MOVEMENT: return State(view != nullptr, view && view->m_bBellMovementOn);
    case ID_VIEW_USER_BELL_MOVEMENT:
      return State(view != nullptr, view && view->m_bUserBellMovementOn);
    case ID_VIEW_HIGHLIGHT:
      // Highlight needs a positive key start delay maximum to be enabled, but its tick follows the
      // view switch.
      return State(doc && doc->m_nKeyStartDelayMax > 0, view && view->m_bHighlightOn);
    case ID_VIEW_CONDUCTING_BAR:
      // The tick also needs bReBar, so a bar that does not stand as a band never shows checked.
      return State(frame.bReBar, frame.bReBar && frame.bBandShown[BAND_CONDUCTING]);
    case ID_VIEW_RINGING_BAR:
      return State(frame.bReBar, frame.bReBar && frame.bBandShown[BAND_RINGING]);
    case ID_VIEW_TOWER_BAR:
      return State(frame.bReBar, frame.bReBar && frame.bBandShown[BAND_TOWER]);
    case ID_VIEW_PROGRESS_BAR:
      return State(frame.bProgressBar, frame.bProgressBar && frame.bBandShown[BAND_PROGRESS]);
    // The toolbar item is always enabled; its tick follows the file band.
    case ID_VIEW_TOOLBAR: return State(true, frame.bBandShown[BAND_FILE]);
    case ID_VIEW_STATUS_BAR: return State(true, frame.bStatusBarShown);
    case ID_VIEW_PLACE_NOTATION: return State(true, frame.bDisplayPlaceNotation);
    // Offered while a port is in use, and always while open, so that it can be closed.
    case ID_VIEW_PORT_MONITOR:
      return State(frame.bPortUsed || frame.bPortMonitorOpen, frame.bPortMonitorOpen);
    case ID_VIEW_SHOW_TIPS: return State(true, frame.bTipsOn);
    // Needs a document, no ringing, and a striking review that can be opened.
    case ID_RINGING_REVIEW_STRIKING: return State(doc && !ringing && frame.bStrikingReview);
    case ID_OPTIONS_RINGING:
    case ID_OPTIONS_SCREEN:
    case ID_OPTIONS_SOUND:
    case ID_OPTIONS_KEYBOARD:
    case ID_OPTIONS_EXTERNAL_BELLS:
    // These option dialogs need both a document and the installed dialogs.
    case ID_OPTIONS_EXTERNAL_SWITCHES: return State(doc && frame.bOptionDialogs);
    case ID_OPTIONS_OPEN:
    case ID_OPTIONS_SAVE_AS: return State(doc != nullptr);
    // Save is offered only once the options have changed since they were last loaded or saved.
    case ID_OPTIONS_SAVE: return State(doc && doc->m_options.IsModified());
    // Reached by the help commands, the only frame commands without a case of their own.
    default: return State(true);  // help
  }
}

// Hours are taken modulo 24 and leftover seconds are dropped. For example, 3725 s gives 3725/3600
// = 1 hour and 3725/60 % 60 = 2 minutes, so "01:02"; a negative count is clamped first and shows
// "00:00". Both fields stay below 100, so the 16-byte buffer always holds the text.
std::string FormatElapsedTime(long long seconds) {
  if (seconds < 0) seconds = 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                static_cast<int>(seconds / 60 % 60));
  return text;
}

// An out-of-range position or an absent id returns the order unchanged; with duplicates the first
// match moves. Moving earlier rotates the bands from `to` through `from` right by one, and moving
// later rotates them left by one. For example, {0,1,2,3,4,5} with id 4 to position 1 gives
// {0,4,1,2,3,5}, and with id 1 to position 4 gives {0,2,3,4,1,5}.
std::array<int, 6> MoveBand(std::array<int, 6> order, int id, int position) {
  if (position < 0 || position >= 6) return order;
  auto at = std::find(order.begin(), order.end(), id);
  if (at == order.end()) return order;
  const auto from = static_cast<std::size_t>(at - order.begin());
  const auto to = static_cast<std::size_t>(position);
  if (from > to)
    std::rotate(order.begin() + static_cast<long>(to), at, at + 1);
  else if (from < to)
    std::rotate(at, at + 1, order.begin() + static_cast<long>(to) + 1);
  return order;
}
