#pragma once
// A file whose permissions say it is not to be written is never replaced by a save. The
// atomic replace could do it (it writes a new file and renames it over the old one), so every
// save that may land on an existing file asks here first, whoever the user is: the mode bits
// count even for a user whom the system would let write anyway.

#include <string>

inline constexpr const char* kCannotWriteFile = "Vesk cannot write to that file.";

// True when something is at `path` that a save must not replace: a file without write
// permission, or no regular file at all.
bool IsWriteProtected(const std::string& path);

// When `path` is write-protected, says "Vesk cannot write to that file." and returns true.
bool RefuseWriteProtected(const std::string& path);
