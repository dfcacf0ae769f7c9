#pragma once
// Opening a file that may have come from someone else. Only a regular file is ever opened: a
// folder, a FIFO, a device or a socket is refused before it is opened, and the open itself
// cannot block (a FIFO swapped in after the check is caught by the check on the open file), so
// no reader can hang or crash on what a path names.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

enum class RegularFileError {
  None,
  Missing,     // nothing there, or it cannot be opened
  NotRegular,  // a folder, FIFO, device or socket
  TooLarge,    // larger than the reader takes
  ReadFailed,  // opened, but reading failed
};

// Far above any file the program reads, yet small enough to hold in memory.
inline constexpr std::size_t kDefaultMaxFileBytes = std::size_t{256} << 20;

// True when `path` names a regular file (links followed) of at most maxBytes.
bool IsRegularFileOfAtMost(const std::string& path, std::size_t maxBytes,
                           RegularFileError* why = nullptr);

// A read-only descriptor of a regular file, or -1 (with the reason in *why). The caller closes it.
int OpenRegularFile(const std::string& path, RegularFileError* why = nullptr);

// The same file as a buffered stream for binary reading, or null. The caller closes it.
std::FILE* OpenRegularFileStream(const std::string& path, RegularFileError* why = nullptr);

// The whole of a regular file of at most maxBytes; nullopt otherwise.
std::optional<std::string> ReadRegularFile(const std::string& path,
                                           std::size_t maxBytes = kDefaultMaxFileBytes,
                                           RegularFileError* why = nullptr);
