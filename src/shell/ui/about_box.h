#pragma once
// The About box: the program's picture, "Vesk Version 10.4" and OK, under the caption "About
// Vesk". It runs modally, as the program's other dialogs do: the main window takes no input
// (no menu opens, no dropped file comes in) until it is closed. F1 in it opens no help.

class wxWindow;

void RunAboutBox(wxWindow* parent);
