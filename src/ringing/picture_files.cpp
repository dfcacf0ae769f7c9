#include "ringing/picture_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/user_prompts.h"

std::optional<std::string> ReadPictureSetFile(const std::string& path, size_t maxBytes,
                                              bool* missing) {
  if (missing) *missing = true;
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (missing) *missing = false;
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return std::nullopt;
  // Opened without blocking and checked again, for a FIFO swapped in after the check.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> result;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || bytes.size() + static_cast<size_t>(n) > maxBytes) {
        if (n == 0) result = std::move(bytes);
        break;
      }
      bytes.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return result;
}

std::string PictureRoot() { return g_strInstallDir.empty() ? "." : g_strInstallDir; }

namespace {

std::optional<std::string> Native(const std::string& stored) {
  return ResolveUnder(PictureRoot(), stored);
}

}  // namespace

bool CanOpenPicture(const std::string& stored) {
  auto path = Native(stored);
  struct stat st {};
  return path && ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         static_cast<unsigned long long>(st.st_size) <= kMaxDibFileBytes;
}

PictureRead ReadPicture(const std::string& stored, CDib& dib) {
  dib.Clear();
  auto path = Native(stored);
  if (!path) return PictureRead::CannotOpen;
  bool missing = false;
  auto bytes = ReadPictureSetFile(*path, kMaxDibFileBytes, &missing);
  if (!bytes) return missing ? PictureRead::CannotOpen : PictureRead::CannotRead;
  return dib.ReadBmp(*bytes) ? PictureRead::Ok : PictureRead::CannotRead;
}

void ReportCannotOpen(const std::string& stored) {
  ShowPrompt("Cannot open picture file " + stored + ".", PromptIcon::Error);
}

void ReportCannotRead(const std::string& stored) {
  ShowPrompt("Cannot read " + stored + ".", PromptIcon::Error);
}

bool ReadPictureOrReport(const std::string& stored, CDib& dib) {
  switch (ReadPicture(stored, dib)) {
    case PictureRead::Ok: return true;
    case PictureRead::CannotOpen: ReportCannotOpen(stored); return false;
    case PictureRead::CannotRead: ReportCannotRead(stored); return false;
  }
  return false;
}
