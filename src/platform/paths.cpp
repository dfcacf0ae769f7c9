#include "platform/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/ascii.h"
#include "platform/regular_file.h"
#include "platform/user_dirs.h"

namespace fs = std::filesystem;

namespace {

std::string HomeDir() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "/tmp";
}

std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

}  // namespace

std::string GetInstallDir() {
  if (const char* dir = std::getenv("VESK_INSTALL_DIR"); dir && *dir) return dir;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

std::string GetUserDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base = xdg && *xdg && xdg[0] == '/' ? xdg : HomeDir() + "/.local/share";
  return base + "/Vesk";
}

std::string GetDocumentsDir() {
  const char* cfg = std::getenv("XDG_CONFIG_HOME");
  std::string config = cfg && *cfg && cfg[0] == '/' ? cfg : HomeDir() + "/.config";
  // Read as every outside file is read: a FIFO, a folder or a huge file there gives the default
  // and can neither stall the program nor fill its memory.
  if (auto text = ReadRegularFile(config + "/user-dirs.dirs", kMaxUserDirsBytes))
    if (auto documents = ParseDocumentsDir(*text, HomeDir())) return *documents;
  return HomeDir() + "/Documents";
}

std::string JoinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  if (a.back() == '/') return b.front() == '/' ? a + b.substr(1) : a + b;
  return b.front() == '/' ? a + b : a + "/" + b;
}

std::string NativePath(const std::string& stored, const std::string& base) {
  // A name that is an entry exactly as spelt is that entry, though it holds a "\" or another
  // entry differs from it only in case.
  if (!stored.empty()) {
    const bool rooted = stored[0] == '/' || base.empty();
    std::error_code ec;
    if (fs::exists(rooted ? fs::path(stored) : fs::path(base) / stored, ec)) return stored;
  }
  const bool absolute = !stored.empty() && (stored[0] == '/' || stored[0] == '\\');
  std::string root = absolute ? "/" : (base.empty() ? "." : base);
  std::string result = absolute ? "/" : "";
  std::string where = root;  // the real folder the next component is looked up in
  for (const auto& part : SplitComponents(stored)) {
    std::string name = part;
    std::error_code ec;
    if (part != "." && part != ".." && !fs::exists(fs::path(where) / part, ec)) {
      // Stepped with error codes: a folder that cannot be listed must not throw.
      for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (EqualsNoCaseAscii(candidate, part)) {
          name = candidate;
          break;
        }
      }
    }
    where = JoinPath(where, name);
    result = result.empty() || result == "/" ? result + name : result + "/" + name;
  }
  return result;
}

std::optional<std::string> ResolveUnder(const std::string& base, const std::string& stored) {
  if (stored.empty() || stored[0] == '/' || stored[0] == '\\') return std::nullopt;
  // A drive letter ("C:...") is absolute in the data's own terms.
  if (stored.size() >= 2 && stored[1] == ':') return std::nullopt;
  auto parts = SplitComponents(stored);
  if (parts.empty()) return std::nullopt;
  for (const auto& part : parts)
    if (part == "..") return std::nullopt;
  return JoinPath(base, NativePath(stored, base));
}
