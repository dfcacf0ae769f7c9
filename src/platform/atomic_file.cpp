#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

std::atomic<AtomicWriteFault> g_fault{AtomicWriteFault::None};

bool Faulted(AtomicWriteFault step) {
  AtomicWriteFault expected = step;
  return g_fault.compare_exchange_strong(expected, AtomicWriteFault::None);
}

bool Fail(std::string* error, const std::string& what, int err) {
  if (error) *error = what + ": " + std::strerror(err);
  return false;
}

}  // namespace

void InjectAtomicWriteFault(AtomicWriteFault fault) { g_fault.store(fault); }

bool AtomicReplaceFile(const std::string& path, std::string_view contents, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";

  std::string tmpl = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = Faulted(AtomicWriteFault::Open) ? (errno = EACCES, -1) : ::mkstemp(tmpl.data());
  if (fd < 0) return Fail(error, "cannot create a temporary file beside " + path, errno);

  auto abandon = [&](const std::string& what, int err) {
    ::close(fd);
    ::unlink(tmpl.c_str());
    return Fail(error, what, err);
  };

  // Keep the permissions of the file being replaced (mkstemp makes it 0600).
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  else ::fchmod(fd, 0644);

  const char* p = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    ssize_t n = Faulted(AtomicWriteFault::Write) ? (errno = ENOSPC, -1) : ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("cannot write " + path, errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (Faulted(AtomicWriteFault::Sync) || ::fsync(fd) != 0)
    return abandon("cannot write " + path, errno ? errno : EIO);
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmpl.c_str());
    return Fail(error, "cannot write " + path, err);
  }
  if (Faulted(AtomicWriteFault::Rename) || ::rename(tmpl.c_str(), path.c_str()) != 0) {
    int err = errno ? errno : EIO;
    ::unlink(tmpl.c_str());
    return Fail(error, "cannot replace " + path, err);
  }
  // Make the rename itself durable.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}
