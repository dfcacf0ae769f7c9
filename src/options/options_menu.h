#pragma once
// The Save Options menu item shows the name of the current option file. The main frame
// implements this and registers itself while its menu exists.

#include <string>

class ISaveOptionsMenu {
 public:
  virtual ~ISaveOptionsMenu() = default;
  // Puts `text` ("Save " and the file name) on the Save Options item.
  virtual void SetSaveOptionsText(const std::string& text) = 0;
};

// nullptr when there is no main window (yet).
ISaveOptionsMenu* GetSaveOptionsMenu();
void SetSaveOptionsMenu(ISaveOptionsMenu* menu);
