/*
 * Lists the sub-folders of an install-tree folder in a fixed order, takes the moving-ringers
 * picture folders from them, spreads the folders found over all the ropes, and checks names
 * offered as one folder.
 */
#include "options/options_picture_folders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/folders.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

std::vector<std::string> ListInstallSubFolders(const std::string& relative) {
  // When no folder is resolved, the list is empty.
  auto folder = ResolveUnder(g_strInstallDir.empty() ? "." : g_strInstallDir, relative);
  std::vector<std::string> names;
  if (!folder) return names;
  std::error_code ec;
  // Listing stops at the first error and keeps the names read so far.
  for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // An entry whose type cannot be read is skipped.
    if (it->is_directory(typeError)) names.push_back(it->path().filename().string());
  }
  // Listing order differs between file systems; name order keeps the ropes the same everywhere.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    auto la = Lower(a), lb = Lower(b);
    // Names equal apart from case fall back to byte order, so "ABC" comes before "abc" on every
    // system.
    return la != lb ? la < lb : a < b;
  });
  return names;
}

std::vector<std::string> ListRingerPictureFolders() {
  std::vector<std::string> names = ListInstallSubFolders("Bells\\Pictures\\" + g_strPictureSet);
  // Trimming after sorting keeps the first 16 names in that order.
  if (names.size() > kRingerPictures) names.resize(kRingerPictures);
  return names;
}

RingerPictures FillRingerPictures(const std::vector<std::string>& found, RingerPictures current) {
  const int count = std::min<int>(static_cast<int>(found.size()), kRingerPictures);
  if (count == 0) return current;
  for (int k = 0; k < count; ++k) current[k] = found[k];
  // With 3 found, ropes 3..15 take folders 0,1,2,0,…; with 6 found, ropes 6..15 take 2,3,4,5,2,…
  // (the last four).
  for (int k = count; k < kRingerPictures; ++k) {
    if (count < 5)
      current[k] = current[(k - count) % count];
    else
      current[k] = current[count - 4 + (k - count) % 4];
  }
  return current;
}

bool IsSingleFolderName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20) return false;
  return true;
}
