#pragma once
// The main window's menu bar and toolbars as data: every menu with its items in order, and
// every toolbar band with its buttons in order. The window side builds its menus and bars from
// these; the tests check them against the command-state table.

#include <span>

enum class MenuItemKind {
  Command,      // a plain item
  Check,        // an item that can carry a check mark
  Separator,
  SubMenu,      // opens a submenu: the items up to the matching EndSubMenu
  EndSubMenu,
  RecentFiles,  // where the recent-file entries go
};

struct MenuItemDef {
  MenuItemKind kind;
  int id;             // 0 for separators and submenu markers
  const char* label;  // "&" marks the access key
  const char* keys;   // shortcut text shown in the menu ("" none)
};

struct MenuDef {
  const char* title;
  std::span<const MenuItemDef> items;
};

std::span<const MenuDef> GetMainMenus();

// The toolbar bands; their identifiers are the band numbers stored in the profile.
enum ToolBand : int {
  BAND_FILE = 0,
  BAND_RINGING = 1,
  BAND_CONDUCTING = 2,
  BAND_TOWER = 3,
  BAND_PROGRESS = 4,
  BAND_HELP = 5,
  BAND_COUNT = 6,
};

struct ToolBarDef {
  int band;
  const char* name;              // for the View menu and the help pages
  std::span<const int> buttons;  // command ids in order, 0 a separator
};

// The five toolbars (every band but the progress bar), in the order they are made.
std::span<const ToolBarDef> GetToolBars();
// The single toolbar used when the bands cannot be made.
std::span<const int> GetPlainToolBar();

// Which commands a button shows pressed when the command is checked.
bool IsToggleButton(int id);
