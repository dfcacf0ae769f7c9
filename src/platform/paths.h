#pragma once
// Where the program's files are, and how a stored path (with backslashes, from old data)
// becomes a path that opens on Linux.

#include <optional>
#include <string>

// The program's folder: VESK_INSTALL_DIR when set, else the folder of /proc/self/exe.
std::string GetInstallDir();
// Per-user data: $XDG_DATA_HOME/Vesk (default ~/.local/share/Vesk). Not created here.
std::string GetUserDataDir();
// The user's documents folder: XDG_DOCUMENTS_DIR from the XDG user-dirs file, else ~/Documents.
std::string GetDocumentsDir();

// Joins two path pieces with one "/".
std::string JoinPath(const std::string& a, const std::string& b);

// The lookup for names stored in the program's files, which may come from a system that
// ignores case and writes "\": a name that exists exactly as spelt is returned as it is;
// otherwise "\" becomes "/" and each component that does not exist as spelt becomes an entry
// of its folder whose name matches it ignoring ASCII case. A relative path is taken relative
// to `base` (the current directory when empty); the result is relative when the input was.
// A name the user chose (a file dialog, a drop, an absolute name on the command line) is the
// file system's own and never goes through here.
std::string NativePath(const std::string& stored, const std::string& base = "");

// For callers that must stay inside a folder: the native path of `stored` under `base`, or
// nullopt when it is absolute, names a parent ("..") or is empty.
std::optional<std::string> ResolveUnder(const std::string& base, const std::string& stored);
