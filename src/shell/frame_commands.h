#pragma once
// Where each command of the menus, toolbars and keys goes, and what its menu item and button
// show. The ringing, file and edit commands are the document's, and so are their states; the
// View menu reads the document's display switches, the frame's bars and the application's tip
// switch; About, Page Setup and the tips are the application's. One table for menus and
// toolbars alike, so a button never disagrees with its menu item.

#include <array>
#include <string>

#include "ringing/vesk3_doc.h"

enum class CommandTarget { None, Document, Frame, App };

CommandTarget CommandTargetOf(int id);
// Document commands that the rows views carry out (printing and saving the rows); the
// document greys them.
bool IsRowsCommand(int id);

// What the View menu and the frame's own commands read of the frame and the application.
struct FrameUiState {
  bool bReBar = true;          // the toolbars stand as separate bands
  bool bProgressBar = true;    // the progress bar exists
  bool bBandShown[6] = {true, true, true, true, true, true};  // by ToolBand
  bool bStatusBarShown = true;
  bool bDisplayPlaceNotation = true;
  bool bPortMonitorOpen = false;
  bool bPortUsed = false;  // some serial port is in use for sensors or switches
  bool bTipsOn = true;
  bool bFullWindow = false;    // a full-window view covers the panes
  bool bOptionDialogs = false; // the option dialogs are installed
  bool bStrikingReview = false;  // the striking review can be opened
  bool bTipDialog = false;       // the tip of the day can be shown
};

// The state of command `id` in the menus and on the toolbars. A document command that the
// document does not carry out yet shows greyed.
CommandState GetFrameCommandState(int id, const FrameUiState& frame, CVesk3Doc* doc);

// The progress bar's time: hours within the day and minutes, "%02d:%02d" (25 h 5 min: 01:05).
std::string FormatElapsedTime(long long seconds);

// The band order after moving band `id` to `position` (an id that no band has moves nothing).
std::array<int, 6> MoveBand(std::array<int, 6> order, int id, int position);
