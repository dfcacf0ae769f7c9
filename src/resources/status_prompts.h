#pragma once
// The status-bar prompts of the commands: the text shown while a menu item is highlighted,
// then after a line feed the toolbar button's tip.

#include <string>

// "prompt\ntip" of a command; nullptr when it has none.
const char* GetCommandPrompt(int id);
// The part before the line feed (the status bar), or after it (the tip); empty when none.
std::string GetStatusText(int id);
std::string GetToolTipText(int id);
