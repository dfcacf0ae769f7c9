/*
 * Lists the sub-folders of install-tree folders for the picture-set and moving-ringer choosers.
 * One helper serves both: it drops names that IsSingleFolderName rejects and caps the count. The
 * moving-ringer folders sit under the set named by g_strPictureSet.
 */
#include "shell/picture_set_folders.h"

#include <string>
#include <vector>

#include "options/options_picture_folders.h"
#include "platform/folders.h"

namespace {

// The folders whose names can stand for one folder, at most `max`.
std::vector<std::string> ListSubFolders(const std::string& relative, std::size_t max) {
  std::vector<std::string> names = ListInstallSubFolders(relative);
  std::erase_if(names, [](const std::string& name) { return !IsSingleFolderName(name); });
  // Keeps the first max names in the order they were listed.
  if (names.size() > max) names.resize(max);
  return names;
}

}  // namespace

std::vector<std::string> ListPictureSets() { return ListSubFolders("Bells\\Pictures", 1000); }

std::vector<std::string> ListMovingRingerFolders(std::size_t max) {
  return ListSubFolders("Bells\\Pictures\\" + g_strPictureSet, max);
}
