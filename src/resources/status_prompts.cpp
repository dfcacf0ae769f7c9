/*
 * Maps command ids to their "prompt\ntip" strings through a constant table searched front to back,
 * and splits a found string at its first line feed into status-bar text and tool tip. The
 * recent-file commands are folded onto the first one before the search. An id with no row yields
 * nullptr from GetCommandPrompt and empty strings from the two splitters.
 */
#include "resources/status_prompts.h"

#include <cstring>

#include "resources/command_ids.h"

namespace {

// One table row: a command id and its prompt, with the tip after a line feed when there is one.
struct CommandPrompt {
  int id;
  const char* text;
};

// Searched in order, so if an id appeared twice the first row would win. The recent-file row has
// no line feed and so no tip, and several rows give the same words on both sides, such as
// "Bob\nBob". Commands without a row, such as ID_VIEW_SHOW_TIPS or ID_SPEAK_BELL_NUMBERS, get
// nullptr.
constexpr CommandPrompt kPrompts[] = {
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    {ID_FILE_PRINT, "Print the rows\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
    {ID_FILE_SAVE_ROWS_AS, "Save the rows as a text file\nSave Rows As"},
    {ID_FILE_PAGE_SETUP, "Change the printing options\nPage Setup"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_VIEW_BLUE_LINE, "Turn Blue Line on/off\nToggle Blue Line"},
    {ID_VIEW_STRIKING_DISPLAY, "Turn Striking Display on/off\nToggle Striking Display"},
    {ID_VIEW_BELL_MOVEMENT, "Turn bell movement on/off\nToggle bell movement"},
    {ID_VIEW_USER_BELL_MOVEMENT, "Turn user bell movement on/off\nToggle user bell movement"},
    {ID_VIEW_HIGHLIGHT,
     "Turn on/off flashing title bar over ringer to follow\nOn/Off highlight on ringer to follow"},
    {ID_VIEW_CONDUCTING_BAR, "Show or hide the Conducting bar\nToggle Conducting Bar"},
    {ID_VIEW_RINGING_BAR, "Show or hide the Ringing bar\nToggle Ringing Bar"},
    {ID_VIEW_TOWER_BAR, "Show or hide the Tower bar\nToggle Tower Bar"},
    {ID_VIEW_PROGRESS_BAR, "Show or hide the Progress Bar\nToggle Progress Bar"},
    {ID_VIEW_TOOLBAR, "Show or hide the File bar\nToggle File Bar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the Status bar\nToggle StatusBar"},
    {ID_VIEW_PLACE_NOTATION,
     "Show or hide the place notation display in the status bar\nToggle place notation display"},
    {ID_VIEW_PORT_MONITOR, "Show or hide the port monitor\nToggle port monitor"},
    {ID_RINGING_REVIEW_STRIKING, "Review Striking\nReview Striking"},
    {ID_OPTIONS_RINGING, "Set ringing options\nRinging options"},
    {ID_OPTIONS_SCREEN, "Set screen options\nScreen options"},
    {ID_OPTIONS_SOUND, "Set sound options\nSound options"},
    {ID_OPTIONS_KEYBOARD, "Change keyboard mappings\nKeyboard mappings"},
    {ID_OPTIONS_EXTERNAL_BELLS, "Set external bell connections\nExternal bell connections"},
    {ID_OPTIONS_EXTERNAL_SWITCHES,
     "Set external switch connections\nExternal switch connections"},
    {ID_OPTIONS_OPEN, "Open a named option file\nOpen Option File"},
    {ID_OPTIONS_SAVE, "Save current options\nSave options "},
    {ID_OPTIONS_SAVE_AS, "Save current options with a new name\nSave Options As"},
    {ID_HELP_FINDER, "List Help topics\nHelp Topics"},
    {ID_HELP_TIP_OF_THE_DAY, "Show a tip\nShow a tip"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_EDIT_ADD_METHOD, "Add new method to file\nAdd method"},
    {ID_EDIT_EDIT_METHOD, "Edit existing method in file\nEdit method"},
    {ID_EDIT_DELETE_METHOD, "Delete method from file\nDelete method"},
    {ID_EDIT_ADD_METHOD_COMPOSITION, "Add new composition to file\nAdd composition"},
    {ID_EDIT_ADD_CALL_CHANGE_COMPOSITION,
     "Add new call change composition to file\nAdd CC composition"},
    {ID_EDIT_EDIT_COMPOSITION, "Edit existing composition in file\nEdit composition"},
    {ID_EDIT_DUPLICATE_COMPOSITION,
     "Make a duplicate of a composition in the file\nDuplicate composition"},
    {ID_EDIT_DELETE_COMPOSITION, "Delete composition from file\nDelete composition"},
    {ID_RINGING_START, "Look to...treble's going...she's gone\nStart/stop ringing"},
    {ID_RINGING_AUTO_START, "Start with ringer\nAuto Start"},
    {ID_RINGING_GO, "Go next time\nGo next time"},
    {ID_RINGING_ROUNDS, "Rounds!\nRounds"},
    {ID_RINGING_BACK_TO_START, "Go back to start of touch\nBack to start"},
    {ID_RINGING_STAND, "Stand!\nStand"},
    {ID_CALLS_BOB, "Bob\nBob"},
    {ID_CALLS_SINGLE, "Single\nSingle"},
    {ID_CALLS_CALL_X, "Call X\nCall X"},
    {ID_CALLS_CALL_Y, "Call Y\nCall Y"},
    {ID_CALLS_PLAIN_LEAD, "Plain lead\nPlain lead"},
    {ID_SPEAK_BELL_PLACES, "Count Places on/off\nCount Places on/off"},
    {ID_RINGING_STOP_AT_ROUNDS, "Stop at rounds on/off\nStop at rounds"},
    {ID_RINGING_STAND_AT_ROUNDS, "Stand at rounds on/off\nStand at rounds"},
    {ID_RINGING_PAUSE, "Pause/unpause ringing\nPause/Unpause"},
    {ID_RINGING_SILENCE, "Silence bells and prompts\nSilence"},
    {ID_RINGING_RESET_CONNECTIONS, "Reset external bell/switch connections\nReset connections"},
    {ID_RINGING_SHOW_BLUE_LINE, "Show blue line for composition\nShow blue line"},
    {ID_RINGING_RESET_STRIKING_RECORDS, "Clear Striking Records\nClear Striking Records"},
    {ID_RINGING_KEY_STARTS_BELL_MOVEMENT, "User Starts Movement\nUser Starts Bell Movement"},
};

}  // namespace

// Any id from ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE4 inclusive is treated as the first, so every
// recent-file entry shows the one "Open this document" prompt.
const char* GetCommandPrompt(int id) {
  // Every recent file shares the first one's prompt.
  if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4) id = ID_FILE_MRU_FILE1;
  // First match wins. The pointer returned is the table's own string literal, which lasts for the
  // whole run.
  for (const CommandPrompt& p : kPrompts)
    if (p.id == id) return p.text;
  // With no row the caller gets nullptr, which GetStatusText and GetToolTipText turn into empty
  // strings.
  return nullptr;
}

std::string GetStatusText(int id) {
  const char* text = GetCommandPrompt(id);
  if (!text) return {};
  // Only the first line feed splits: "Create a new document\nNew" gives "Create a new document",
  // and a text with none, like the recent-file prompt, is used whole.
  const char* lf = std::strchr(text, '\n');
  return lf ? std::string(text, lf) : std::string(text);
}

std::string GetToolTipText(int id) {
  const char* text = GetCommandPrompt(id);
  // Without a line feed there is no tip, so the recent-file prompt gives an empty tip rather than
  // repeating its status text; otherwise everything after the first line feed is kept, e.g. "New"
  // from "Create a new document\nNew".
  const char* lf = text ? std::strchr(text, '\n') : nullptr;
  return lf ? std::string(lf + 1) : std::string();
}
