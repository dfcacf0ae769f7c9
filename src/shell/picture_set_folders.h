#pragma once
// The folders that Screen Options and Moving Ringers offer: the sub-folders of a folder of the
// install tree, in name order (ignoring case) so that every file system lists them alike.

#include <cstddef>
#include <string>
#include <vector>

// The picture sets: the folders under Bells\Pictures.
std::vector<std::string> ListPictureSets();
// The ringer pictures of the moving-ringers set, at most `max`.
std::vector<std::string> ListMovingRingerFolders(std::size_t max);
