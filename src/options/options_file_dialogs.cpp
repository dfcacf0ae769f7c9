/*
 * Holds the one dialog provider that the option store asks for its Open and Save As dialogs, plus
 * string helpers for those dialogs. Getter and setter share one pointer; while it is null, a
 * built-in provider answers every request with nullopt, as if cancelled. The helpers split a
 * bar-separated filter into description and pattern pairs, make a pattern match letters of either
 * case, and add a default extension to a bare file name.
 */
#include "options/options_file_dialogs.h"

#include "platform/ascii.h"

namespace {

class NoOptionsFileDialogs : public IOptionsFileDialogs {
 public:
  std::optional<std::string> Run(const OptionsFileDialogRequest&) override { return std::nullopt; }
};

NoOptionsFileDialogs g_noDialogs;
IOptionsFileDialogs* g_pDialogs = nullptr;  // UI thread only

}  // namespace

IOptionsFileDialogs& GetOptionsFileDialogs() { return g_pDialogs ? *g_pDialogs : g_noDialogs; }

void SetOptionsFileDialogs(IOptionsFileDialogs* dialogs) { g_pDialogs = dialogs; }

std::vector<FileTypeFilter> ParseFileTypeFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  // Using <= keeps the empty part after a final bar: "A|*.a||" gives "A", "*.a", "", "".
  while (start <= filter.size()) {
    auto bar = filter.find('|', start);
    if (bar == std::string::npos) bar = filter.size();
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<FileTypeFilter> result;
  // A last part with no partner is ignored.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    // Entries after the first pair of empty parts are never read.
    if (parts[i].empty() && parts[i + 1].empty()) break;  // the closing "||"
    if (parts[i + 1].empty()) continue;
    result.push_back(FileTypeFilter{parts[i], parts[i + 1]});
  }
  return result;
}

std::string CaseBlindPattern(const std::string& pattern) {
  std::string result;
  bool inSet = false;  // a "[...]" of the pattern is left as it is
  for (char c : pattern) {
    const char lower = LowerAscii(c);
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    // Letters inside a set are copied as they are; elsewhere either case becomes a pair, so
    // "*.Mcf" gives "*.[mM][cC][fF]".
    if (!inSet && lower != upper)
      result += std::string{'[', lower, upper, ']'};
    else
      result += c;
    if (c == '[') inSet = true;
    if (c == ']') inSet = false;
  }
  return result;
}

std::string AddDefaultExtension(const std::string& path, const std::string& ext) {
  if (ext.empty() || path.empty()) return path;
  auto sep = path.find_last_of("/\\");
  std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
  // Only the part after the last slash or backslash is checked, so "a.d/name" still gains the
  // extension and ".hidden" does not; a path ending in a separator is returned unchanged.
  if (name.empty() || name.find('.') != std::string::npos) return path;
  return path + "." + ext;
}
