#include "methods/method_voices.h"

#include <vector>

#include "methods/method.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

namespace {

// Registers nothing, so a method never holds a voice handle it would have to free.
class NullMethodVoices : public IMethodVoices {
 public:
  void LoadNamedVoice(CMethod&) override {}
  void FreeNamedVoice(CMethod& method) override { method.m_bVoiceLoaded = 0; }
  void LoadBellNumberPrompts(int) override {}
  void FreeBellNumberPrompts(bool) override {}
};

NullMethodVoices g_nullVoices;
IMethodVoices* g_voices = nullptr;  // UI thread only

}  // namespace

IMethodVoices& GetMethodVoices() { return g_voices ? *g_voices : g_nullVoices; }

void SetMethodVoices(IMethodVoices* voices) { g_voices = voices; }

namespace {

// The relative path with "." and ".." worked out, or nullopt when it leaves its folder.
std::optional<std::string> StaysInside(const std::string& stored) {
  std::vector<std::string> kept;
  std::string part;
  auto take = [&] {
    if (part == "..") {
      if (kept.empty()) return false;
      kept.pop_back();
    } else if (!part.empty() && part != ".") {
      kept.push_back(part);
    }
    part.clear();
    return true;
  };
  for (char c : stored) {
    if (c != '/' && c != '\\') {
      part += c;
    } else if (!take()) {
      return std::nullopt;
    }
  }
  if (!take() || kept.empty()) return std::nullopt;
  std::string joined;
  for (const auto& k : kept) joined += (joined.empty() ? "" : "/") + k;
  return joined;
}

}  // namespace

std::optional<std::string> ResolveVoiceFile(const std::string& stored) {
  if (stored.empty()) return std::nullopt;
  std::optional<std::string> path;
  if (stored[0] == '/' || stored[0] == '\\') {
    path = NativePath(stored);
  } else if (stored.size() >= 2 && stored[1] == ':') {
    return std::nullopt;  // a drive of another system
  } else if (auto inside = StaysInside(stored)) {
    path = ResolveUnder(g_strInstallDir.empty() ? GetInstallDir() : g_strInstallDir, *inside);
  }
  if (!path || !IsRegularFileOfAtMost(*path, kMaxVoiceFileBytes)) return std::nullopt;
  return path;
}
