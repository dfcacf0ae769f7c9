/*
 * Maps stored collection paths onto this installation's folders. RemapOldInstallPath compares
 * folders by ASCII case-folded prefix and feeds both RemapRecentPath and CollectionFile.
 * RecentFilePath chains that remapping, the demo/xmpl sample fallback and NativePath. FileTitle
 * and DocumentCaption build the frame's caption from the document's path.
 */
#include "ringing/doc_file_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/ascii.h"
#include "platform/folders.h"
#include "platform/paths.h"

namespace {

std::string Lower(std::string text) {
  // Only ASCII letters are lowered, which is enough for the folder prefix checks.
  std::transform(text.begin(), text.end(), text.begin(), LowerAscii);
  return text;
}

// The prefix names the folder itself or one of its parents: "/opt/vesk" is not a prefix of
// "/opt/vesk2/x.mcf".
bool StartsWithFolder(const std::string& lowerPath, std::string lowerFolder) {
  // Trailing separators are dropped so "c:\program files\" and "c:\program files" match alike; an
  // empty folder matches nothing.
  while (!lowerFolder.empty() && (lowerFolder.back() == '/' || lowerFolder.back() == '\\'))
    lowerFolder.pop_back();
  if (lowerFolder.empty() || lowerPath.compare(0, lowerFolder.size(), lowerFolder) != 0)
    return false;
  return lowerPath.size() == lowerFolder.size() || lowerPath[lowerFolder.size()] == '/' ||
         lowerPath[lowerFolder.size()] == '\\';
}

std::string::size_type LastSeparator(const std::string& path) {
  return path.find_last_of("/\\");
}

bool IsFile(const std::string& stored) {
  struct stat st {};
  // Both checks look at the path as NativePath resolves it; CanRead also needs read access.
  return ::stat(NativePath(stored).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CanRead(const std::string& stored) {
  const std::string path = NativePath(stored);
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::string MethodsFolder() { return JoinPath(g_strMethodsRoot, "Methods"); }

std::string RemapOldInstallPath(const std::string& path) {
  const std::string lower = Lower(path);
  // "C:\Program Files\Vesk\x.mcf" lowers to a path under "c:\program files", so it is remapped;
  // "d:\data\x.mcf" is returned untouched.
  if (!StartsWithFolder(lower, Lower(g_strInstallDir)) &&
      !StartsWithFolder(lower, "c:\\program files"))
    return path;
  // With the methods kept in the install folder, this installation's own collections lie
  // under it too: one that is there opens itself, wherever under the methods root it is kept.
  if (StartsWithFolder(lower, Lower(g_strMethodsRoot)) && IsFile(path)) return path;
  // Only the file name survives: "c:\program files\vesk\sub\surprise.mcf" becomes
  // JoinPath(MethodsFolder(), "surprise.mcf").
  const auto sep = LastSeparator(path);
  const std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
  return JoinPath(MethodsFolder(), name);
}

std::string RemapRecentPath(const std::string& path) {
  const std::string remapped = RemapOldInstallPath(path);
  if (remapped != path) return remapped;
  // A path that starts with "methods", in any case, is joined under the methods root:
  // "Methods\x.mcf" becomes JoinPath(g_strMethodsRoot, "Methods\x.mcf").
  if (Lower(path).rfind("methods", 0) == 0) return JoinPath(g_strMethodsRoot, path);
  return path;
}

std::string RecentFilePath(const std::string& entry) {
  return NativePath(SampleFallback(RemapRecentPath(entry)));
}

std::string CollectionFile(const std::string& path) {
  const std::string remapped = RemapOldInstallPath(path);
  // An unchanged path goes back byte for byte, without NativePath.
  return remapped == path ? path : NativePath(remapped);
}

std::string SampleFallback(const std::string& path) {
  if (CanRead(path)) return path;
  const std::string lower = Lower(path);
  // Only the first sample name found is tried. The candidate keeps the text before that name:
  // "/x/Demo.mcf" gives "/x/xmpl.mcf" when that one can be read.
  for (const auto& [missing, other] : {std::pair{"demo.mcf", "xmpl.mcf"}, {"xmpl.mcf", "demo.mcf"}}) {
    const auto at = lower.find(missing);
    if (at == std::string::npos) continue;
    const std::string candidate = path.substr(0, at) + other;
    return CanRead(candidate) ? candidate : path;
  }
  return path;
}

std::string FileTitle(const std::string& path) {
  // Only '/' separates folders. A leading dot is kept, so ".mcf" stays ".mcf".
  const auto sep = path.rfind('/');
  std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::string DocumentCaption(const std::string& path) {
  return path.empty() ? "Vesk: unnamed method collection" : "Vesk: " + FileTitle(path);
}
