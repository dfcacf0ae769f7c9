/*
 * Creates a file under a name not yet taken and writes its contents, trying numbered names until
 * one can be created exclusively.
 */
#include "platform/exclusive_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paths.h"

namespace {

constexpr int kMaxSuffix = 1000;

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      // An interrupted write is retried, and a short write carries on with the rest.
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> CreateNewFile(const std::string& folder, const std::string& stem,
                                         const std::string& ext, std::string_view contents,
                                         std::string* error) {
  for (int suffix = 1; suffix <= kMaxSuffix; ++suffix) {
    // The first name has no suffix: stem.ext, then stem-2.ext, up to stem-1000.ext.
    const std::string name = stem + (suffix == 1 ? "" : "-" + std::to_string(suffix)) + ext;
    const std::string path = JoinPath(folder, name);
    // With O_EXCL, creation fails with EEXIST instead of opening an existing file, so an existing
    // file is never written.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      if (error) *error = path + ": " + std::strerror(errno);
      return std::nullopt;
    }
    const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    // Saved before close and unlink, which may set errno again.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return name;
    // Half a file is worse than none: the name stays free.
    ::unlink(path.c_str());
    if (error) *error = path + ": " + std::strerror(written ? errno : savedErrno);
    return std::nullopt;
  }
  if (error) *error = "no free name for " + stem + ext;
  return std::nullopt;
}
