#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

void Set(RegularFileError* why, RegularFileError e) {
  if (why) *why = e;
}

// The size of an open file, or -1 when it is not a regular file.
long long RegularSize(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

}  // namespace

bool IsRegularFileOfAtMost(const std::string& path, std::size_t maxBytes, RegularFileError* why) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) {
    Set(why, RegularFileError::Missing);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    Set(why, RegularFileError::NotRegular);
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    Set(why, RegularFileError::TooLarge);
    return false;
  }
  Set(why, RegularFileError::None);
  return true;
}

int OpenRegularFile(const std::string& path, RegularFileError* why) {
  // Checked before opening, so that a FIFO is never opened at all...
  if (!IsRegularFileOfAtMost(path, static_cast<std::size_t>(-1), why)) return -1;
  // ...and opened without blocking, then checked again, for one swapped in meanwhile.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    Set(why, RegularFileError::Missing);
    return -1;
  }
  if (RegularSize(fd) < 0) {
    ::close(fd);
    Set(why, RegularFileError::NotRegular);
    return -1;
  }
  // Reads of a regular file never block; the flag only mattered for the open.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  Set(why, RegularFileError::None);
  return fd;
}

std::FILE* OpenRegularFileStream(const std::string& path, RegularFileError* why) {
  const int fd = OpenRegularFile(path, why);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    Set(why, RegularFileError::ReadFailed);
  }
  return file;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                           RegularFileError* why) {
  const int fd = OpenRegularFile(path, why);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> result;
  const long long size = RegularSize(fd);
  if (size < 0 || static_cast<unsigned long long>(size) > maxBytes) {
    Set(why, RegularFileError::TooLarge);
  } else {
    // The file may grow or shrink while it is read: read to its end, never past the cap.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    bool failed = false;
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failed = true;
        break;
      }
      if (n == 0) break;
      if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
        Set(why, RegularFileError::TooLarge);
        failed = true;
        break;
      }
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (!failed) {
      result = std::move(bytes);
      Set(why, RegularFileError::None);
    } else if (why && *why == RegularFileError::None) {
      *why = RegularFileError::ReadFailed;
    }
  }
  ::close(fd);
  return result;
}
