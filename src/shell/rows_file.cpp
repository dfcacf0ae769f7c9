/*
 * Builds what Save Rows writes and the span of rows that printing uses, from row lines whose bells
 * start after one leading character. RowsToPrint trims surplus rounds with IsRoundsLine, and
 * RowsTitle names the composition from the document. FormatRowsFile joins the title and rows with
 * CR LF line ends, and SafeFileName turns a title into a file name.
 */
#include "shell/rows_file.h"

#include <algorithm>
#include <cstring>

#include "platform/bell_chars.h"
#include "ringing/vesk3_doc.h"

bool IsRoundsLine(const std::string& line, int nBells) {
  const auto n = static_cast<std::size_t>(std::clamp(nBells, 0, kMaxBells));
  return line.size() >= n + 1 && line.compare(1, n, Rounds(nBells)) == 0;
}

RowsRange RowsToPrint(const std::vector<std::string>& lines, int count, int nBells) {
  count = std::clamp(count, 0, static_cast<int>(lines.size()));
  auto rounds = [&](int i) { return IsRoundsLine(lines[static_cast<std::size_t>(i)], nBells); };
  int lead = 0;
  for (int i = 1; i < count && rounds(i); ++i) ++lead;
  RowsRange range{lead, count - lead};
  if (lead < count - 1 && rounds(count - 1))
    for (int i = count - 2; i >= 1 && rounds(i); --i) --range.nCount;
  return range;
}

std::string RowsTitle(CVesk3Doc& doc, const std::string& separator) {
  if (doc.m_changer.m_nCompID == -1 || !doc.m_pMethComp) return "";
  const CComp* comp = doc.m_pMethComp->GetComp(doc.m_changer.m_nCompID);
  if (!comp) return "";
  std::string title = comp->m_strName;
  if (doc.m_changer.CompHasNoMethods())
    if (const CMethod* method = doc.m_pMethComp->GetMethod(doc.m_changer.GetFirstMethodID()))
      title = comp->m_strName == "Plain Course" ? method->m_strName
                                                : comp->m_strName + separator + method->m_strName;
  return title;
}

std::string FormatRowsFile(const std::string& title, const std::vector<std::string>& lines,
                           const RowsRange& range) {
  std::string out = title + "\r\n\r\n";
  for (int i = range.nFirst; i < range.nFirst + range.nCount; ++i)
    if (i >= 0 && static_cast<std::size_t>(i) < lines.size())
      out += lines[static_cast<std::size_t>(i)] + "\r\n";
  return out;
}

std::string SafeFileName(const std::string& title) {
  std::string name;
  for (char c : title) {
    const auto u = static_cast<unsigned char>(c);
    name += (u < 0x20 || u == 0x7F || std::strchr("/\\:*?\"<>|", c)) ? '_' : c;
  }
  // No hidden file, and no name of only dots or blanks.
  const std::size_t start = name.find_first_not_of(". ");
  // So ' .x. ' becomes 'x', while '...' becomes empty and then 'Rows'.
  name = start == std::string::npos ? std::string() : name.substr(start);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return name.empty() ? "Rows" : name;
}
