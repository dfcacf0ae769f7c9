// The two striking files for other programs: bell numbers and gaps (.csv), and the Lowndes
// striking-analysis format.

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/bell_chars.h"
#include "striking/striking_stats.h"

namespace {

// 1-based, 0 for a character that is not a bell.
int BellNumber(char bellChar) { return BellIndex(bellChar) + 1; }

// The Lowndes name of bell index i: "O" for the tenth, letters in upper case.
char LowndesBell(int index) {
  const char c = g_BellChars[index];
  if (c == '0') return 'O';
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

void CStrikingStats::WriteCsv(std::string& out) const {
  char line[40];
  for (int i = 0; i < m_nBlows; ++i) {
    const CStrikingData& blow = m_Blows[i];
    const int gap = i == 0 ? 0 : static_cast<int32_t>(blow.time - m_Blows[i - 1].time);
    std::snprintf(line, sizeof line, "%d,%d\r\n", BellNumber(blow.bell), gap);
    out += line;
  }
}

void CStrikingStats::WriteLowndes(std::string& out) const {
  const int first = std::max(m_nLastLowndesBlow + 1, 0);
  if (first >= m_nBlows) return;
  // The lowest bell rung becomes the first. After statistics were reset with the blows kept,
  // the lowest bell added can lie above a bell of these blows; the blows' own lowest holds then.
  int offset = m_nLowestBell;
  for (int i = first; i < m_nBlows; ++i) {
    const int bell = BellIndex(m_Blows[i].bell);
    if (bell >= 0) offset = std::min(offset, bell);
  }
  const uint32_t start = m_Blows[first].time;
  char line[40];
  for (int i = first; i < m_nBlows; ++i) {
    const CStrikingData& blow = m_Blows[i];
    const int bell = BellIndex(blow.bell);
    const char name = bell >= 0 ? LowndesBell(bell - offset) : blow.bell;
    // The format keeps 16 bits of milliseconds; readers follow the wrap.
    std::snprintf(line, sizeof line, "%c %c 0X%04x\r\n", blow.stroke == 1 ? 'H' : 'B', name,
                  static_cast<unsigned>((blow.time - start) & 0xFFFFu));
    out += line;
  }
}

void CStrikingStats::MarkLowndesWritten() {
  m_nLowestBell = 24;
  m_nLastLowndesBlow = m_nBlows - 1;
}
