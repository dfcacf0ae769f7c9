#pragma once
// The file chosen in a file dialog, as the file system spells it. The toolkit hands a chosen
// path over as text and gives an empty one for a name that is not UTF-8 (such as
// "Pr\xFCfung.mcf" from an old archive), so the name is taken from the native chooser itself.

#include <string>

class wxFileDialog;

// The path chosen in a dialog that has just ended with OK; empty when there is none.
std::string ChosenPath(const wxFileDialog& dialog);
