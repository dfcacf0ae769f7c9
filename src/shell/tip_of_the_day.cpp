#include "shell/tip_of_the_day.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/profile.h"
#include "platform/random15.h"
#include "platform/regular_file.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a whole number as the C library's scanf would: blanks, a sign, digits. Values beyond
// an int are held at its limits. False when no digit follows.
bool ScanInt(std::string_view line, std::size_t& pos, long long& value) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  bool negative = false;
  if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) negative = line[pos++] == '-';
  if (pos >= line.size() || !IsDigit(line[pos])) return false;
  long long n = 0;
  for (; pos < line.size() && IsDigit(line[pos]); ++pos) n = std::min(n * 10 + (line[pos] - '0'), 1LL << 31);
  value = negative ? -n : n;
  return true;
}

int ClampToInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL));
}

// The number after the "[" that begins a line; false when there is none.
bool TipNumber(std::string_view line, int& n) {
  std::size_t pos = 1;
  long long value = 0;
  if (!ScanInt(line, pos, value)) return false;
  n = ClampToInt(value);
  return true;
}

// A line of tip text: only its first characters are shown.
std::string_view TextLine(std::string_view line) { return line.substr(0, kTipLineMax); }

std::string NotFoundText(int k) {
  char text[64];
  std::snprintf(text, sizeof text, kTipNotFound, k);
  return text;
}

}  // namespace

std::string_view CTipStream::NextLine() {
  const std::size_t end = std::min(m_text.find('\n', m_pos), m_text.size());
  std::string_view line = m_text.substr(m_pos, end - m_pos);
  m_pos = end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

TipsHeader ReadTipsHeader(CTipStream& stream) {
  TipsHeader header;
  if (stream.AtEnd()) return header;
  std::string_view line = stream.NextLine();
  std::size_t pos = 0;
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  ++pos;  // the first character is not used
  long long n = 0, f = 0;
  if (pos > line.size() || !ScanInt(line, pos, n)) return header;
  header.nTips = ClampToInt(std::max(n, 0LL));
  if (ScanInt(line, pos, f)) header.nFirst = ClampToInt(std::max(f, 0LL));
  return header;
}

CTipOfTheDay::CTipOfTheDay(CProfile& profile, CRandom15& random, std::string path)
    : m_profile(profile), m_random(random), m_strPath(std::move(path)) {}

bool CTipOfTheDay::ReadFile(std::string& text) const {
  // A tips file is small text: a folder, a device, a pipe or a huge file is not read.
  std::optional<std::string> bytes = ReadRegularFile(m_strPath, kTipsFileMaxBytes);
  if (!bytes) return false;
  text = std::move(*bytes);
  return true;
}

void CTipOfTheDay::OnInitDialog() {
  std::string text;
  if (!ReadFile(text)) {
    m_strTip = kTipCannotOpen;
    return;  // nothing is written to the profile
  }
  CTipStream stream(text);
  const TipsHeader header = ReadTipsHeader(stream);
  m_nTips = header.nTips;
  const long long n = header.nTips;
  const long long v = m_profile.GetProfileInt("Settings", "NextTipOfTheDay", kNextTipDefault);
  long long tip, next;
  if (v <= 0) {
    // The run of first-use tips: a stored value further back than its start begins it again.
    const long long k = std::min<long long>(-v, header.nFirst);
    tip = header.nFirst - k + 1;
    next = 1 - k;
  } else {
    tip = v + 1;
    next = (m_random.Next() * n - 1) / kRandom15Max;  // 0 to N - 1
  }
  tip = std::max<long long>(std::min(tip, n), 1);
  m_profile.WriteProfileInt("Settings", "NextTipOfTheDay", ClampToInt(next));
  m_nTip = ClampToInt(tip);
  m_strTip.clear();
  ReadTip(stream, m_nTip, m_strTip);
}

void CTipOfTheDay::OnNextTip() {
  int t = 1;
  if (m_nTips >= 2) {
    // Some other tip always comes: the source runs through every 15-bit value.
    do {
      t = static_cast<int>((m_random.Next() * static_cast<long long>(m_nTips) - 1) / kRandom15Max + 1);
    } while (t == m_nTip);
  }
  // With fewer than two tips there is no other to wait for: tip 1 is shown again.
  m_nTip = t;
  std::string text;
  if (!ReadFile(text)) return;  // the box keeps its text
  CTipStream stream(text);
  ReadTipsHeader(stream);
  ReadTip(stream, t, m_strTip);
}

void CTipOfTheDay::ReadTip(CTipStream& stream, int k, std::string& out) {
  bool found = false;
  while (!found && !stream.AtEnd()) {
    const std::string_view line = stream.NextLine();
    int n = -1;
    if (line.empty() || line[0] != '[' || !TipNumber(line, n)) continue;
    if (n == k) {
      found = true;
    } else if (n == 0) {
      out = NotFoundText(k);
      return;
    }
  }
  if (!found) return;  // the end of the file leaves out as it was
  out.clear();
  if (stream.AtEnd()) return;
  std::string_view line = TextLine(stream.NextLine());
  if (!line.empty() && line[0] == '[') return;  // an empty tip
  while (true) {
    out.append(line);
    if (stream.AtEnd()) {
      out.append("\r\n");
      return;
    }
    line = TextLine(stream.NextLine());
    if (!line.empty() && line[0] == '[') return;
    out.append("\r\n");
  }
}
