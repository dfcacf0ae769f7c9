#include "shell/picture_set_folders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "options/options_picture_folders.h"
#include "platform/folders.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::vector<std::string> ListSubFolders(const std::string& relative, std::size_t max) {
  std::vector<std::string> names;
  auto folder = ResolveUnder(g_strInstallDir.empty() ? "." : g_strInstallDir, relative);
  if (!folder) return names;
  std::error_code ec;
  for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    std::string name = it->path().filename().string();
    if (it->is_directory(typeError) && IsSingleFolderName(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    auto la = Lower(a), lb = Lower(b);
    return la != lb ? la < lb : a < b;
  });
  if (names.size() > max) names.resize(max);
  return names;
}

}  // namespace

std::vector<std::string> ListPictureSets() { return ListSubFolders("Bells\\Pictures", 1000); }

std::vector<std::string> ListMovingRingerFolders(std::size_t max) {
  return ListSubFolders("Bells\\Pictures\\" + g_strPictureSet, max);
}
