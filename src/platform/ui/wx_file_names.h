#pragma once
// Names from the file system go to and from the toolkit in the file system's own encoding
// (UTF-8), not in the program's text encoding: a folder "Prüfung" is shown as it is spelt.

#include <string>

#include <wx/string.h>

wxString FromFileName(const std::string& path);
std::string ToFileName(const wxString& path);

// A name for the eye alone (a window's caption): a byte that is not part of UTF-8 shows as
// U+FFFD, as the file dialogs show it. FromFileName keeps such bytes so that they come back,
// as characters no font has.
wxString FileNameShown(const std::string& name);

// A path as a menu item shows it: "/" between the folders however it is stored, and an "&"
// shown as itself rather than marking the item's key.
wxString FileNameMenuLabel(const std::string& path);
