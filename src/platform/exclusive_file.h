#pragma once
// Files that must never replace another: each is created only where no file of that name
// exists yet, taking the next free name when the first is taken.

#include <optional>
#include <string>
#include <string_view>

// Writes contents to folder/stem + ext, or, when that exists, to stem + "-2" + ext, "-3" and so
// on. Returns the file name used (without the folder); nullopt when no file could be created or
// written, with nothing left behind and, when error is given, the reason.
std::optional<std::string> CreateNewFile(const std::string& folder, const std::string& stem,
                                         const std::string& ext, std::string_view contents,
                                         std::string* error = nullptr);
