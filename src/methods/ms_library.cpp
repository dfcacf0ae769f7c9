/*
 * Parses microSIRIL index and library text with one shared line splitter, and reads the files
 * through ReadRegularFile with a size cap. It decodes a library file's name into class, stage and
 * bell count, and drives the name box completion. ReadLibraryIndex and ReadLibraryLines give
 * nullopt only when the read fails; parsing itself never fails. CGetMSLineModel keeps a pointer to
 * the lines it was given, so they must outlive it. Between calls it keeps the typed name, the
 * found line and its index.
 */
#include "methods/ms_library.h"

#include <algorithm>

#include "platform/ascii.h"
#include "platform/bell_chars.h"
#include "platform/regular_file.h"

namespace {

// A library is a few hundred kilobytes at most; a file far beyond that is not one.
constexpr std::size_t kMaxLibraryBytes = std::size_t{16} << 20;

// Splits text into lines (LF, with a CR before it dropped), each cut at maxLength. A last
// line without a line end counts; nothing after the last line end does.
template <typename Fn>
void ForEachLine(std::string_view text, std::size_t maxLength, Fn fn) {
  // Example: "a\r\nb" gives "a" then "b"; "a\n" gives only "a", because start then equals the
  // size; empty text gives no lines at all. When fn returns false, the walk stops.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > maxLength) line = line.substr(0, maxLength);
    if (!fn(line)) return;
    if (last) return;
    start = end + 1;
  }
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

const char* const kStageWords[] = {" Singles",   " Minimus",    " Doubles",    " Minor",
                                   " Triples",   " Major",      " Caters",     " Royal",
                                   " Cinques",   " Maximus",    " Sextuples",  " Fourteen",
                                   " Septuples", " Sixteen",    " Seventeen",  " Eighteen",
                                   " Nineteen",  " Twenty",     " Twenty-one", " Twenty-two"};

}  // namespace

LibraryIndex ParseLibraryIndex(std::string_view text) {
  LibraryIndex index;
  ForEachLine(text, kLibraryIndexLineLength, [&](std::string_view line) {
    // "Zzz" ends the index and "!" marks a skipped line. The first line is taken like any other,
    // unlike in ParseLibraryLines.
    if (StartsWith(line, "Zzz")) return false;
    if (StartsWith(line, "!")) return true;
    const auto tab = line.find('\t');
    // A line without a tab, an empty one included, still adds a row with an empty file and
    // description, so both vectors keep the same length.
    if (tab == std::string_view::npos) {
      index.files.emplace_back();
      index.descriptions.emplace_back();
    } else {
      index.files.emplace_back(line.substr(0, tab));
      index.descriptions.emplace_back(line.substr(tab + 1));
    }
    return true;
  });
  return index;
}

std::optional<LibraryIndex> ReadLibraryIndex(const std::string& path) {
  const auto text = ReadRegularFile(path, kMaxLibraryBytes);
  if (!text) return std::nullopt;
  return ParseLibraryIndex(*text);
}

int DefaultLibraryRow(int rows, int lastChoice) {
  // Example: 32 rows with no earlier choice (-1) gives 224 / 16 = 14; a last choice of 0 is kept.
  return lastChoice >= 0 ? lastChoice : rows * 7 / 16;
}

LibraryFileKind KindOfLibraryFile(const std::string& path) {
  LibraryFileKind kind;
  const auto slash = path.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return kind;
  // "Tp" is tested before the switch so it is not taken as Treble Bob. 'O' gives no class word and
  // turns the default calls off.
  if (name.size() > 1 && name[0] == 'T' && name[1] == 'p') {
    kind.classWord = " Treble Place";
  } else {
    switch (name[0]) {
      case 'A': kind.classWord = " Alliance"; break;
      case 'D': kind.classWord = " Delight"; break;
      case 'S': kind.classWord = " Surprise"; break;
      case 'T': kind.classWord = " Treble Bob"; break;
      case 'O': kind.defaultCalls = false; break;
      default: break;
    }
  }
  // The number starts at the first nonzero digit, so "D012.txt" reads 12. A name with no such
  // digit keeps bells at -1.
  const auto first = name.find_first_of("123456789");
  if (first == std::string::npos) return kind;
  // A run of digits too long for any ring is out of range, never cut down into it.
  int bells = 0;
  for (std::size_t i = first; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    bells = bells * 10 + (name[i] - '0');
    // Stopping at the first value past kMaxBells also keeps a long run such as "S99999" from
    // overflowing int.
    if (bells > kMaxBells) {
      bells = kMaxBells + 1;
      break;
    }
  }
  kind.bells = bells;
  // Stage words cover only up to 22 bells; more bells keep the count but leave stageWord empty.
  if (bells >= kMinBells && bells <= 22) kind.stageWord = kStageWords[bells - kMinBells];
  return kind;
}

std::vector<std::string> ParseLibraryLines(std::string_view text) {
  std::vector<std::string> lines;
  // The first line is the heading and is dropped, so text with no line end yields no lines. Empty
  // lines are kept.
  const auto heading = text.find('\n');
  if (heading == std::string_view::npos) return lines;
  ForEachLine(text.substr(heading + 1), kLibraryMethodLineLength, [&](std::string_view line) {
    if (StartsWith(line, "Zzz")) return false;
    lines.emplace_back(line);
    return true;
  });
  return lines;
}

std::optional<std::vector<std::string>> ReadLibraryLines(const std::string& path) {
  const auto text = ReadRegularFile(path, kMaxLibraryBytes);
  if (!text) return std::nullopt;
  return ParseLibraryLines(*text);
}

std::string CGetMSLineModel::OnNameChange(const std::string& text, int caret) {
  const int oldSelStart = m_nSelStart;
  m_nSelStart = std::max(0, std::min(caret, static_cast<int>(text.size())));
  if (m_nSelStart == 0) {
    m_strName.clear();
    m_strLine.clear();
    m_nIndex = 0;
    return {};
  }
  if (text == m_strName) return text;
  // Only the part before the caret is kept, which drops the completion shown after it. For the
  // key, blanks are dropped, letters lowercased and the first capitalised: "cambridge s" gives
  // "Cambridges", which is matched case-sensitively against line starts.
  m_strName = text.substr(0, static_cast<std::size_t>(m_nSelStart));
  m_strName[0] = UpperAscii(m_strName[0]);
  std::string key;
  for (char c : m_strName)
    if (c != ' ') key += LowerAscii(c);
  if (!key.empty()) key[0] = UpperAscii(key[0]);
  const int count = m_pLines ? static_cast<int>(m_pLines->size()) : 0;
  const int start = (m_nSelStart >= oldSelStart && m_nIndex < count) ? m_nIndex : 0;
  int found = -1;
  for (int k = 0; k < count && found < 0; ++k) {
    const int i = (start + k) % count;
    if (StartsWith((*m_pLines)[static_cast<std::size_t>(i)], key)) found = i;
  }
  // With no lines, count is 0 and the search never runs, so the result is also not found.
  if (found < 0) {
    m_strName += " : NOT FOUND!";
    m_strLine.clear();
    return m_strName;
  }
  m_strLine = (*m_pLines)[static_cast<std::size_t>(found)];
  // The completion is the rest of the line's name, from the key's length up to the next blank: key
  // "Cam" on "Cambridge ..." appends "bridge".
  const auto end = m_strLine.find(' ', key.size());
  if (key.size() < m_strLine.size())
    m_strName += m_strLine.substr(key.size(), end == std::string::npos ? std::string::npos
                                                                      : end - key.size());
  m_nIndex = found;
  return m_strName;
}

void CGetMSLineModel::ChooseLine(int line) {
  // An out-of-range row, or a model without lines, changes nothing. The name is the line up to its
  // first blank, or the whole line.
  if (!m_pLines || line < 0 || line >= static_cast<int>(m_pLines->size())) return;
  m_strLine = (*m_pLines)[static_cast<std::size_t>(line)];
  m_strName = m_strLine.substr(0, m_strLine.find(' '));
  m_nIndex = line;
}
