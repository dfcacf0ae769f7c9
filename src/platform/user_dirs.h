#pragma once
// The desktop's list of the user's folders (user-dirs.dirs): lines such as
// XDG_DOCUMENTS_DIR="$HOME/Documents", written by the desktop and perhaps edited by hand.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Far above any real list of folders, which is a few hundred bytes.
inline constexpr std::size_t kMaxUserDirsBytes = std::size_t{64} << 10;

// The documents folder the list names, as an absolute path ("$HOME" standing for `home`), or
// nullopt when it names none: no such line, a relative path, or the home folder itself (which
// the desktop writes to mean "not set").
std::optional<std::string> ParseDocumentsDir(std::string_view text, const std::string& home);
