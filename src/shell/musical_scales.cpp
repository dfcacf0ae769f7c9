/*
 * Splits the scales text into lines, accepting LF or CRLF endings, and turns each line into a name
 * and trimmed steps; ReadScalesFile reads the file with a size bound and hands its text to
 * ParseScales.
 */
#include "shell/musical_scales.h"

#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

namespace {

// Blank means a space or any character from '\t' to '\r': tab, line feed, vertical tab, form feed
// and carriage return.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<MusicalScale> ParseScales(std::string_view text) {
  std::vector<MusicalScale> scales;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line empty once its CR is removed ends the list, so scales after a blank line are dropped;
    // text ending in a newline stops when pos reaches the size.
    if (line.empty()) break;
    const bool tooLong = line.size() > kScaleLineMax;
    if (tooLong) line = line.substr(0, kScaleLineMax);
    const std::size_t colon = line.find(':');
    MusicalScale scale;
    if (colon != std::string_view::npos) {
      scale.strName = std::string(line.substr(0, colon));
      scale.strSteps = std::string(Trim(line.substr(colon + 1)));
    } else {
      scale.strSteps = std::string(Trim(line));
    }
    scales.push_back(std::move(scale));
    if (tooLong) break;
  }
  return scales;
}

std::optional<std::vector<MusicalScale>> ReadScalesFile(const std::string& path) {
  auto text = ReadRegularFile(path, kScalesFileMaxBytes);
  if (!text) return std::nullopt;
  return ParseScales(*text);
}

std::string ScalesFilePath() {
  // With no install folder known, the file is looked for in the current folder.
  return JoinPath(g_strInstallDir.empty() ? "." : g_strInstallDir, kScalesFile);
}
