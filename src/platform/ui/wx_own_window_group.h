#pragma once
// A top-level window out of reach of the program's modal dialogs. On GTK a modal dialog takes
// every key and click meant for the other windows of its window group; a window in a group of
// its own (the help viewer) goes on taking its input while a dialog is modal, and the dialog
// goes on taking its own.

#include <wx/toplevel.h>

void PutInOwnWindowGroup(wxTopLevelWindow& window);
