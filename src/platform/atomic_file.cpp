#include "platform/atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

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

// As many links as the system itself follows before it gives up on a path.
constexpr int kMaxLinkHops = 40;

// The file a save to `path` is to replace: `path` itself, or, when it is a symbolic link, the
// file at the end of its chain of links (one that does not exist yet when the last link dangles).
// Nullopt, with the reason in *err, when the chain cannot be followed or never ends.
std::optional<std::string> LinkedFile(const std::string& path, int* err) {
  std::string file = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st;
    if (::lstat(file.c_str(), &st) != 0) {
      if (errno == ENOENT) return file;
      *err = errno;
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) return file;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(file.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) {
      *err = n < 0 ? errno : ENAMETOOLONG;
      return std::nullopt;
    }
    const std::string to(target, static_cast<std::size_t>(n));
    // A relative link is read from the folder that holds it. The path is left for the system to
    // resolve, so that ".." means what it means to the system when that folder is itself
    // reached through a link.
    const auto slash = file.rfind('/');
    file = to[0] == '/' || slash == std::string::npos ? to : file.substr(0, slash + 1) + to;
  }
  *err = ELOOP;
  return std::nullopt;
}

}  // namespace

void InjectAtomicWriteFault(AtomicWriteFault fault) { g_fault.store(fault); }

bool AtomicReplaceFile(const std::string& path, std::string_view contents, std::string* error) {
  namespace fs = std::filesystem;
  // A link is kept: the file it leads to is the one replaced.
  int linkError = 0;
  const std::optional<std::string> real = LinkedFile(path, &linkError);
  if (!real) return Fail(error, "cannot replace " + path, linkError);
  const fs::path target(*real);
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
  if (::stat(real->c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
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
  if (Faulted(AtomicWriteFault::Rename) || ::rename(tmpl.c_str(), real->c_str()) != 0) {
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
