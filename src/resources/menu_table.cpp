/*
 * Holds the main window's menus, toolbar bands, fallback single toolbar and toggle-button set as
 * constexpr arrays in an anonymous namespace, exposing them only as spans or through a linear
 * lookup. Menus are flat lists in which SubMenu and EndSubMenu items bracket nested items, and
 * toolbars are lists of command ids in which 0 stands for a separator. The arrays have static
 * storage, so the returned spans stay valid for the whole run.
 */
#include "resources/menu_table.h"

#include "resources/command_ids.h"

namespace {

using K = MenuItemKind;

// Shared markers: separators and submenu ends carry id 0 and empty label and shortcut text, as the
// item definition expects of them.
constexpr MenuItemDef kSeparator{K::Separator, 0, "", ""};
constexpr MenuItemDef kEndSubMenu{K::EndSubMenu, 0, "", ""};

// Array order is menu order. The RecentFiles entry carries the first recent-file command id and
// marks where the recent-file entries go, rather than standing for one command.
constexpr MenuItemDef kFileMenu[] = {
    {K::Command, ID_FILE_NEW, "&New", "Ctrl+N"},
    {K::Command, ID_FILE_OPEN, "&Open...", "Ctrl+O"},
    {K::Command, ID_FILE_SAVE, "&Save", "Ctrl+S"},
    {K::Command, ID_FILE_SAVE_AS, "Save &As...", ""},
    kSeparator,
    {K::Command, ID_FILE_SAVE_ROWS_AS, "Save &Rows As...", ""},
    kSeparator,
    {K::Command, ID_FILE_PRINT, "&Print...", "Ctrl+P"},
    {K::Command, ID_FILE_PRINT_PREVIEW, "Print Pre&view", ""},
    {K::Command, ID_FILE_PAGE_SETUP, "Page Set&up...", ""},
    kSeparator,
    {K::RecentFiles, ID_FILE_MRU_FILE1, "Recent File", ""},
    kSeparator,
    {K::Command, ID_APP_EXIT, "E&xit", ""},
};

// The SubMenu item has id 0 and takes the items up to the next EndSubMenu as its submenu, here the
// two ways to add a composition.
constexpr MenuItemDef kEditMenu[] = {
    {K::Command, ID_EDIT_ADD_METHOD, "&Add Method...", ""},
    {K::Command, ID_EDIT_EDIT_METHOD, "&Edit Method...", ""},
    {K::Command, ID_EDIT_DELETE_METHOD, "&Delete Method...", ""},
    kSeparator,
    {K::SubMenu, 0, "Add &Composition", ""},
    {K::Command, ID_EDIT_ADD_METHOD_COMPOSITION, "Add &Method Composition", ""},
    {K::Command, ID_EDIT_ADD_CALL_CHANGE_COMPOSITION, "Add Call C&hange Composition", ""},
    kEndSubMenu,
    {K::Command, ID_EDIT_EDIT_COMPOSITION, "Edi&t Composition...", ""},
    {K::Command, ID_EDIT_DUPLICATE_COMPOSITION, "Du&plicate Composition...", ""},
    {K::Command, ID_EDIT_DELETE_COMPOSITION, "De&lete Composition...", ""},
};

// Every item in this menu is a Check item, so each one can carry a check mark.
constexpr MenuItemDef kViewMenu[] = {
    {K::Check, ID_VIEW_BLUE_LINE, "Blue &Line", ""},
    {K::Check, ID_VIEW_STRIKING_DISPLAY, "Stri&king Display", ""},
    {K::Check, ID_VIEW_BELL_MOVEMENT, "&Bell Movement", ""},
    {K::Check, ID_VIEW_USER_BELL_MOVEMENT, "&User Bell Movement", ""},
    {K::Check, ID_VIEW_HIGHLIGHT, "&Highlight Ringer to Follow", ""},
    kSeparator,
    {K::Check, ID_VIEW_CONDUCTING_BAR, "&Conducting Bar", ""},
    {K::Check, ID_VIEW_TOOLBAR, "&File Bar", ""},
    {K::Check, ID_VIEW_PROGRESS_BAR, "&Progress Bar", ""},
    {K::Check, ID_VIEW_RINGING_BAR, "&Ringing Bar", ""},
    {K::Check, ID_VIEW_TOWER_BAR, "&Tower Bar", ""},
    {K::Check, ID_VIEW_STATUS_BAR, "&Status Bar", ""},
    {K::Check, ID_VIEW_PLACE_NOTATION, "Place &Notation", ""},
    kSeparator,
    {K::Check, ID_VIEW_PORT_MONITOR, "Port &Monitor", ""},
    {K::Check, ID_VIEW_SHOW_TIPS, "Sho&w Tips at Startup", ""},
};

// Two submenus, Calls and Speak Numbers, each closed by its own EndSubMenu; neither is nested in
// the other, so each SubMenu pairs with the next EndSubMenu. Reset Connections, Show Blue Line and
// Review Striking are the only plain commands here.
constexpr MenuItemDef kRingingMenu[] = {
    {K::Check, ID_RINGING_START, "&Start", "F9"},
    {K::Check, ID_RINGING_AUTO_START, "&Auto Start", "F10"},
    {K::Check, ID_RINGING_GO, "&Go", "F11"},
    {K::Check, ID_RINGING_ROUNDS, "&Rounds", ""},
    {K::Check, ID_RINGING_BACK_TO_START, "&Back To Start", "F12"},
    {K::Check, ID_RINGING_STAND, "S&tand", ""},
    kSeparator,
    {K::SubMenu, 0, "&Calls", ""},
    {K::Check, ID_CALLS_BOB, "&Bob", "F5"},
    {K::Check, ID_CALLS_SINGLE, "&Single", "F6"},
    {K::Check, ID_CALLS_CALL_X, "Call &X", "F7"},
    {K::Check, ID_CALLS_CALL_Y, "Call &Y", "Ctrl+F7"},
    {K::Check, ID_CALLS_PLAIN_LEAD, "&Plain Lead", "F8"},
    kEndSubMenu,
    {K::SubMenu, 0, "Speak &Numbers", ""},
    {K::Check, ID_SPEAK_BELL_NUMBERS, "Speak Bell &Numbers", ""},
    {K::Check, ID_SPEAK_BELL_PLACES, "Speak Bell &Places", ""},
    {K::Check, ID_SPEAK_USER_BELL_PLACE, "Speak &User Bell Place", ""},
    {K::Check, ID_SPEAK_PLACE_BELL, "Speak Place &Bell", ""},
    kEndSubMenu,
    kSeparator,
    {K::Check, ID_RINGING_STOP_AT_ROUNDS, "Stop at R&ounds", ""},
    {K::Check, ID_RINGING_STAND_AT_ROUNDS, "Stand at Ro&unds", ""},
    {K::Check, ID_RINGING_PAUSE, "&Pause", "F3"},
    {K::Check, ID_RINGING_SILENCE, "S&ilence", "F2"},
    kSeparator,
    {K::Command, ID_RINGING_RESET_CONNECTIONS, "Reset &Connections", "F4"},
    {K::Command, ID_RINGING_SHOW_BLUE_LINE, "Show Blue &Line", "Ctrl+L"},
    {K::Command, ID_RINGING_REVIEW_STRIKING, "Review Stri&king", ""},
    {K::Check, ID_RINGING_RESET_STRIKING_RECORDS, "Reset Striking R&ecords", "Ctrl+R"},
    {K::Check, ID_RINGING_KEY_STARTS_BELL_MOVEMENT, "&Key Starts Bell Movement", "Ctrl+U"},
};

// Every item but the separator is a plain command with no shortcut text.
constexpr MenuItemDef kOptionsMenu[] = {
    {K::Command, ID_OPTIONS_RINGING, "&Ringing Options...", ""},
    {K::Command, ID_OPTIONS_SCREEN, "S&creen/Print Options...", ""},
    {K::Command, ID_OPTIONS_SOUND, "So&und Options...", ""},
    {K::Command, ID_OPTIONS_KEYBOARD, "&Keyboard Mappings...", ""},
    {K::Command, ID_OPTIONS_EXTERNAL_BELLS, "&External Bells...", ""},
    {K::Command, ID_OPTIONS_EXTERNAL_SWITCHES, "E&xternal Switches...", ""},
    kSeparator,
    {K::Command, ID_OPTIONS_OPEN, "&Open Option File...", ""},
    {K::Command, ID_OPTIONS_SAVE, "&Save Options", ""},
    {K::Command, ID_OPTIONS_SAVE_AS, "Save Options &As...", ""},
};

constexpr MenuItemDef kHelpMenu[] = {
    {K::Command, ID_HELP_FINDER, "&Help Topics", ""},
    {K::Command, ID_HELP_TIP_OF_THE_DAY, "&Tip of the Day...", ""},
    {K::Command, ID_APP_ABOUT, "&About Vesk...", ""},
};

// The menu bar in order, each title paired with its items; the array-to-span conversion records
// each array's length, so adding an item needs no count kept by hand.
constexpr MenuDef kMenus[] = {
    {"&File", kFileMenu},       {"&Edit", kEditMenu},       {"&View", kViewMenu},
    {"&Ringing", kRingingMenu}, {"&Options", kOptionsMenu}, {"&Help", kHelpMenu},
};

// Each toolbar list is shown in order, and an entry of 0 puts a separator there, as between Save
// and Print.
constexpr int kFileBar[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_FILE_PRINT,
                            ID_FILE_PRINT_PREVIEW};
// No separators: the five call buttons sit side by side.
constexpr int kConductingBar[] = {ID_CALLS_BOB, ID_CALLS_SINGLE, ID_CALLS_CALL_X, ID_CALLS_CALL_Y,
                                  ID_CALLS_PLAIN_LEAD};
// The separators split this bar into four groups, the last holding the two striking buttons.
constexpr int kTowerBar[] = {ID_RINGING_AUTO_START,
                             0,
                             ID_RINGING_RESET_CONNECTIONS,
                             0,
                             ID_VIEW_PORT_MONITOR,
                             0,
                             ID_RINGING_REVIEW_STRIKING,
                             ID_RINGING_RESET_STRIKING_RECORDS};
constexpr int kHelpBar[] = {ID_HELP_FINDER, ID_APP_ABOUT};
constexpr int kRingingBar[] = {ID_RINGING_SHOW_BLUE_LINE, 0,
                               ID_RINGING_START,          ID_RINGING_GO,
                               ID_RINGING_BACK_TO_START,  ID_RINGING_ROUNDS,
                               ID_RINGING_STAND,          ID_RINGING_PAUSE,
                               0,                         ID_RINGING_STOP_AT_ROUNDS,
                               ID_RINGING_SILENCE};
// The fallback bar is the File bar followed by the Ringing bar, with both keeping their separators
// and one more placed between them; no Help, Conducting or Tower button is on it.
constexpr int kPlainBar[] = {ID_FILE_NEW,
                             ID_FILE_OPEN,
                             ID_FILE_SAVE,
                             0,
                             ID_FILE_PRINT,
                             ID_FILE_PRINT_PREVIEW,
                             0,
                             ID_RINGING_SHOW_BLUE_LINE,
                             0,
                             ID_RINGING_START,
                             ID_RINGING_GO,
                             ID_RINGING_BACK_TO_START,
                             ID_RINGING_ROUNDS,
                             ID_RINGING_STAND,
                             ID_RINGING_PAUSE,
                             0,
                             ID_RINGING_STOP_AT_ROUNDS,
                             ID_RINGING_SILENCE};

// Listed in the order the bands are made, not in band-number order: Help (5) comes first and File
// (0) last, and BAND_PROGRESS has no entry.
constexpr ToolBarDef kToolBars[] = {
    {BAND_HELP, "Help", kHelpBar},
    {BAND_RINGING, "Ringing", kRingingBar},
    {BAND_CONDUCTING, "Conducting", kConductingBar},
    {BAND_TOWER, "Tower", kTowerBar},
    {BAND_FILE, "File", kFileBar},
};

// Each id here is a Check item in the menus, but not every Check item is here: Stand at Rounds and
// the View toggles other than Port Monitor are absent, so IsToggleButton returns false for them.
constexpr int kToggleButtons[] = {
    ID_RINGING_START,      ID_RINGING_AUTO_START,         ID_RINGING_GO,
    ID_RINGING_ROUNDS,     ID_RINGING_BACK_TO_START,      ID_RINGING_STAND,
    ID_RINGING_PAUSE,      ID_RINGING_STOP_AT_ROUNDS,     ID_RINGING_SILENCE,
    ID_CALLS_BOB,          ID_CALLS_SINGLE,               ID_CALLS_CALL_X,
    ID_CALLS_CALL_Y,       ID_CALLS_PLAIN_LEAD,           ID_VIEW_PORT_MONITOR,
    ID_RINGING_RESET_STRIKING_RECORDS,
};

}  // namespace

// Each span covers its whole static array, so a caller may keep it for the whole run.
std::span<const MenuDef> GetMainMenus() { return kMenus; }
std::span<const ToolBarDef> GetToolBars() { return kToolBars; }
std::span<const int> GetPlainToolBar() { return kPlainBar; }

// A linear scan of the sixteen ids; any id not listed, 0 included, gives false.
bool IsToggleButton(int id) {
  for (int t : kToggleButtons)
    if (t == id) return true;
  return false;
}
