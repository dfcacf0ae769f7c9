#pragma once
// What F1 opens in the two composition dialogs. While adding, the dialog's own topic: the
// window's id is its template number, from which the main window's help takes the topic.
// While editing, the topic of the Edit Composition command, which the dialog names in the
// help request it passes on to the main window.

#include <wx/dialog.h>

inline constexpr int kAddEditCompTemplate = 153;
inline constexpr int kAddEditCCCompTemplate = 174;
// The help context of the Edit Composition command (commands' contexts are 0x10000 + id).
inline constexpr int kEditCompositionHelpTopic = 0x10000 + 32826;

void BindCompositionHelp(wxDialog& dialog, bool editing);
