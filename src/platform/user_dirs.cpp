/*
 * Scans the user-dirs text line by line for the documents entry, strips one pair of enclosing
 * quotes, expands a leading $HOME and returns the first absolute path other than the home folder.
 */
#include "platform/user_dirs.h"

std::optional<std::string> ParseDocumentsDir(std::string_view text, const std::string& home) {
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.substr(0, kKey.size()) != kKey) continue;
    std::string_view value = line.substr(kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    std::string path;
    // "$HOME" only as a whole first component: "$HOMEDIR" is no folder of the home folder.
    if (value.substr(0, 5) == "$HOME" && (value.size() == 5 || value[5] == '/'))
      path = home + std::string(value.substr(5));
    else
      path = std::string(value);
    // A rejected line does not end the scan: with home "/h", "$HOME/" gives "/h/" and is skipped,
    // so a later matching line can still win.
    if (!path.empty() && path[0] == '/' && path != home && path != home + "/") return path;
  }
  return std::nullopt;
}
