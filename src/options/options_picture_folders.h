#pragma once
// Which picture folder each rope of the moving ringers uses by default, and which names may
// stand for a folder at all.

#include <array>
#include <string>
#include <vector>

#include "options/options_values.h"

using RingerPictures = std::array<std::string, kRingerPictures>;

// The sub-folders of a folder of the install tree (`relative` in the program's own form, such
// as "Bells\\Pictures"), in name order ignoring case so that every file system lists them alike.
std::vector<std::string> ListInstallSubFolders(const std::string& relative);

// The sub-folders of the moving-ringers picture set in the install tree, in name order
// (ignoring case), at most one per rope.
std::vector<std::string> ListRingerPictureFolders();

// The ringer pictures given the folders found: the folders in turn from rope 0; when fewer
// than 16 were found the rest repeat them, all of them in turn when there are fewer than five,
// else the last four. With none found, `current` stays as it is.
RingerPictures FillRingerPictures(const std::vector<std::string>& found, RingerPictures current);

// True when `name` can be used as one folder name inside a known folder: not empty, no
// separator, not "." or "..", no control characters.
bool IsSingleFolderName(const std::string& name);
