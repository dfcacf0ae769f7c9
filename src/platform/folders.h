#pragma once
// The program's folder globals. Start-up fills them (the install folder is also the working
// directory); code that builds a path from them reads them when it needs them, so tests may
// point them at a temporary tree.

#include <string>

// The program's folder, no trailing separator.
extern std::string g_strInstallDir;
// The per-user data folder: the profile, the option files, the user's picture parameters.
extern std::string g_strUserDataDir;
// The folder whose Methods folder holds the method collections.
extern std::string g_strMethodsRoot;
// The picture set whose sub-folders hold the per-rope ringer pictures.
extern std::string g_strPictureSet;
