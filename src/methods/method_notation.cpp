// Place notation as typed, and every step that turns it into the expanded form the change
// engine rings.

#include <algorithm>
#include <cstdio>
#include <utility>

#include "methods/method.h"
#include "methods/notation_text.h"
#include "platform/ascii.h"
#include "platform/bell_chars.h"
#include "platform/user_prompts.h"

using namespace notation_text;

namespace {

constexpr std::string_view kEvenLeadHeadCodes = "abcdefghjklm";
constexpr std::string_view kOddLeadHeadCodes = "pqrs";
constexpr std::string_view kLeadEndTwelveCodes = "abcdefpq";  // lead end 12; the others: 1

// 1-based place of a bell character, 0 for anything else.
int PlaceOf(char c) { return BellIndex(c) + 1; }

// The character of the back place on n bells (n clamped to the characters there are).
char BackBell(int nBells) { return g_BellChars[std::clamp(nBells, 1, kMaxBells) - 1]; }

// One check shows its first few messages one by one, then a single box that counts the rest,
// so that a runaway text (thousands of bad characters) cannot bury the user in boxes.
class LimitedMessages {
 public:
  LimitedMessages(bool owned, std::string caption)
      : m_owned(owned), m_caption(std::move(caption)) {}
  LimitedMessages(const LimitedMessages&) = delete;
  LimitedMessages& operator=(const LimitedMessages&) = delete;
  ~LimitedMessages() {
    if (m_further == 0) return;
    ShowPrompt(m_lastHead + std::to_string(m_further) +
                   (m_further == 1 ? " further fault like this was found."
                                   : " further faults like this were found."),
               PromptIcon::Error, PromptButtons::Ok, m_caption, m_owned);
  }
  // head: the message's first words, repeated in the count box.
  void Show(const std::string& message, const std::string& head) {
    m_lastHead = head;
    if (m_shown < kMaxBoxesPerCheck) {
      ++m_shown;
      ShowPrompt(message, PromptIcon::Error, PromptButtons::Ok, m_caption, m_owned);
    } else {
      ++m_further;
    }
  }

 private:
  static constexpr int kMaxBoxesPerCheck = 5;
  bool m_owned;
  std::string m_caption;
  int m_shown = 0;
  int m_further = 0;
  std::string m_lastHead;
};

}  // namespace

bool CMethod::CleanNotation(std::string& s) const {
  for (char& c : s) {
    c = LowerAscii(c);  // ASCII only: the other bytes are Windows-1252 text
    if (c == '.') c = ' ';
    if (c == '-') c = 'x';
  }
  const auto first = std::find_if_not(s.begin(), s.end(), IsWhite);
  const auto last = std::find_if_not(s.rbegin(), s.rend(), IsWhite).base();
  s = (first < last) ? std::string(first, last) : std::string();
  for (std::size_t i; (i = s.find("  ")) != std::string::npos;) s.erase(i, 1);
  for (std::size_t i = 0; i < s.size();) {
    const bool joins = s[i] == ' ' && ((i > 0 && Contains("x&+", s[i - 1])) ||
                                       (i + 1 < s.size() && Contains("x&+", s[i + 1])));
    if (joins)
      s.erase(i, 1);
    else
      ++i;
  }
  return true;
}

int CMethod::FindSymmetryMark(const std::string& s) const {
  if (s.size() < 2) return 0;
  const std::size_t amp = s.find('&', 1);
  if (amp != std::string::npos) return static_cast<int>(amp);
  const std::size_t plus = s.find('+', 1);
  if (plus != std::string::npos && 2 * plus < s.size()) return static_cast<int>(plus);
  return 0;
}

bool CMethod::MirrorNotation(std::string& s) const {
  const std::size_t plus = s.find('+');
  const std::string section = s.substr(0, plus);
  std::string out = section;

  // The half-lead change is not repeated: step back over the last token.
  long i = static_cast<long>(section.size()) - 1;
  if (i >= 0 && section[i] == 'x') {
    --i;
  } else {
    while (i >= 0 && section[i] != ' ' && section[i] != 'x') --i;
    if (i >= 0 && section[i] == ' ') {
      out += ' ';
      --i;
    }
  }
  // The rest in reverse order of tokens; each place run keeps its own order.
  while (i >= 0) {
    if (section[i] == 'x' || section[i] == ' ') {
      out += section[i];
      --i;
      continue;
    }
    long start = i;
    while (start > 0 && section[start - 1] != ' ' && section[start - 1] != 'x') --start;
    out.append(section, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start + 1));
    i = start - 1;
  }
  while (!out.empty() && IsWhite(out.back())) out.pop_back();

  if (plus != std::string::npos) {
    const std::string after = s.substr(plus + 1);
    const bool crossFollows = !after.empty() && after[0] == 'x';
    if (!crossFollows && !(!out.empty() && out.back() == 'x')) out += ' ';
    out += after;
  }
  s = out;
  return true;
}

bool CMethod::ConvertDoubles(std::string& s) const {
  static const char* const kByChange[10] = {nullptr, "345", "145", "125", "123",
                                            "5",     "123", "125", "145", "345"};
  bool ok = true;
  LimitedMessages messages(true, "Vesk");
  std::string out;
  int k = (!s.empty() && s[0] == 'x') ? 0 : 1;
  bool afterCross = false;
  for (char c : s) {
    if (c == 'x') {
      ++k;
      const char* replacement = (k <= 9) ? kByChange[k] : "1";
      if (k == 5 || k > 9) {
        ok = false;
        messages.Show("Error in place notation: x at half lead or lead end in doubles\n",
                      "Error in place notation: ");
      }
      if (!out.empty()) out += ' ';
      out += replacement;
      afterCross = true;
      continue;
    }
    if (c == ' ') {
      ++k;
      afterCross = false;
    } else if (afterCross) {
      ++k;
      out += ' ';
      afterCross = false;
    }
    out += c;
  }
  s = out;
  return ok;
}

bool CMethod::AppendLeadEnd(std::string& s, std::string part) const {
  // No separator in front of a cross change, nor at the start of an empty body.
  const bool crossBefore = !s.empty() && s.back() == 'x';
  const bool crossAfter = !part.empty() && part[0] == 'x';
  const std::string sep = (s.empty() || crossBefore || crossAfter) ? "" : " ";
  const std::size_t z = part.find('z');
  if (z != std::string::npos) {
    if (z > 0) s += sep + part.substr(0, z);
    return true;
  }
  if (part.empty()) return true;  // a mark with nothing before it: no lead-head code
  const char code = part[0];
  const bool oddCode = Contains(kOddLeadHeadCodes, code);
  if ((m_nBells % 2 != 0) != oddCode) return true;  // a code for the other kind of stage
  s += sep + "1";
  if (Contains(kLeadEndTwelveCodes, code)) s += '2';
  return true;
}

bool CMethod::AddImpliedPlaces(std::string& s) const {
  const char back = BackBell(m_nBells);
  // An odd number of bells above the last place of a finished token: the back bell stays.
  auto backStays = [&](char prev) { return ((m_nBells ^ PlaceOf(prev)) & 1) != 0; };
  std::string out;
  out.reserve(s.size() + s.size() / 2 + 2);
  char prev = back;
  bool inRun = false;
  for (char c : s) {
    if (c == 'x' || c == ' ') {
      if (backStays(prev)) out += back;
      inRun = false;
    } else if (!inRun) {
      // An even first place (or none) leaves the lead in place.
      if (PlaceOf(c) % 2 == 0) out += '1';
      inRun = true;
    }
    out += c;
    prev = c;
  }
  if (backStays(prev)) out += back;
  s = out;
  return true;
}

bool CMethod::CheckNotation(const std::string& s) const {
  const int n = std::clamp(m_nBells, 0, kMaxBells);
  const std::string_view places(g_BellChars, static_cast<std::size_t>(n));
  bool ok = true;
  LimitedMessages messages(false, kDefaultCaption);
  for (char c : s) {
    if (c == 'x' || c == ' ' || Contains(places, c)) continue;
    ok = false;
    char text[96];
    const auto code = static_cast<unsigned char>(c);
    // A control character would not show, and a NUL would end the message: its code is named.
    if (code < 32 || code == 127)
      std::snprintf(text, sizeof text, "Error: illegal character (code %d) in notation.", code);
    else
      std::snprintf(text, sizeof text, "Error: illegal character '%c' in notation.", c);
    std::string message = text;
    if (BellIndex(c) >= n) {
      std::snprintf(text, sizeof text, "\nNumber of bells specified for method is %d.", m_nBells);
      message += text;
    }
    messages.Show(message, "Error in notation: ");
  }
  return ok;
}

int CMethod::CountChanges(std::string_view s) const {
  int count = 0;
  bool inRun = false;
  for (char c : s) {
    if (c == 'x') {
      ++count;
      inRun = false;
    } else if (c == ' ') {
      inRun = false;
    } else if (!inRun) {
      ++count;
      inRun = true;
    }
  }
  return count;
}

bool CMethod::CanRingPlainLead() const {
  if (m_strNotationExp.empty() || m_nBells < kMinBells || m_nBells > kMaxBells) return false;
  const std::string_view places(g_BellChars, static_cast<std::size_t>(m_nBells));
  return std::all_of(m_strNotationExp.begin(), m_strNotationExp.end(), [&](char c) {
    return c == 'x' || c == ' ' || places.find(c) != std::string_view::npos;
  });
}

bool CMethod::ExpandNotation(std::string& s) const {
  if (s.empty() || s == "*") return true;
  const int p = FindSymmetryMark(s);
  std::string body;
  std::string leadHeadPart;
  bool mirror = false;
  bool useLeadHead = false;
  if (p < 1) {
    if (s[0] == '&' || s[0] == '+') {
      body = s.substr(1);
      mirror = s[0] == '&';
    } else {
      body = s;
    }
  } else {
    body = Mid(s, p + 1);
    mirror = s[p] == '&';
    const std::string_view codes = (m_nBells % 2 == 0) ? kEvenLeadHeadCodes : kOddLeadHeadCodes;
    useLeadHead = mirror || Contains(codes, s[0]);
    leadHeadPart = Left(s, p - 1);
  }

  // Every step runs, so that every message appears.
  bool ok = CleanNotation(body);
  if (mirror) ok &= MirrorNotation(body);
  if (m_nBells == 5) ok &= ConvertDoubles(body);
  if (useLeadHead) {
    CleanNotation(leadHeadPart);
    ok &= AppendLeadEnd(body, leadHeadPart);
  }
  ok &= AddImpliedPlaces(body);
  ok &= CheckNotation(body);
  if (ok) s = body;
  return ok;
}

void CMethod::MakeShortName(const std::string& name, std::string& shortName) const {
  shortName.clear();
  for (char c : name) {
    if (c == ' ') continue;
    shortName += c;
    if (shortName.size() == 3) break;
  }
}
