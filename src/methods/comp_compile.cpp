// Turning a composition's typed text into the compiled text the change engine steps through,
// and the checks of call-change texts.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "methods/comp.h"
#include "platform/ascii.h"
#include "platform/bell_chars.h"
#include "platform/user_prompts.h"

namespace {

// A text from a file may nest or repeat without bound; these bound its expansion. No real
// touch comes near them.
constexpr int kMaxBracketNesting = 100;
constexpr std::size_t kMaxExpandedLength = 1000000;

const std::string kCallPlaceChars = std::string("psxywhiom()") + g_BellChars;
const std::string kOrdinaryChars = "pb-sxy()23456789";

void ShowCompError(const std::string& text) { ShowPrompt("Error in composition: " + text); }

void LowerNonCodes(std::string& text) {
  for (char& c : text)
    if (!IsMethodCode(c)) c = LowerAscii(c);
}

bool IsBellChar(char c) { return c != '\0' && BellIndex(c) >= 0; }

// Walks a composition text from `start` up to the ")" that closes the level it starts in (or
// the end of the text, which closes every group still open), and tells the sink of each run of
// letters, each group that opens with its repeat count, and each group that closes. The
// character just before a "(" is the group's repeat count, not a letter. One pass, so the time
// is linear in the text; a sink that gives up (too long) ends the walk.
template <typename Sink>
bool WalkRepeats(const std::string& text, int start, int* end, Sink& sink, bool* tooDeep) {
  const int len = static_cast<int>(text.size());
  *tooDeep = false;
  *end = len;
  if (start < 0) return true;  // nothing to expand
  // A "(" with no ")" anywhere after it opens nothing: it is a letter.
  const std::size_t lastClose = text.rfind(')');
  int depth = 0;
  int run = start;
  for (int pos = run; pos < len; ++pos) {
    const char c = text[pos];
    if (c == '(' && lastClose != std::string::npos && static_cast<std::size_t>(pos) < lastClose) {
      int repeat = 1;
      if (pos > 0 && text[pos - 1] >= '0' && text[pos - 1] <= '9') repeat = text[pos - 1] - '0';
      if (pos - 1 > run) sink.Letters(run, pos - 1 - run);
      if (++depth > kMaxBracketNesting) {
        *tooDeep = true;
        return false;
      }
      sink.Open(repeat);
      run = pos + 1;
    } else if (c == ')') {
      if (pos > run) sink.Letters(run, pos - run);
      run = pos + 1;
      if (depth == 0) {
        *end = pos + 1;
        return true;
      }
      --depth;
      if (!sink.Close()) return false;
    }
  }
  if (len > run) sink.Letters(run, len - run);
  for (; depth > 0; --depth)
    if (!sink.Close()) return false;
  return true;
}

// The length of the expansion, without writing it; too long when a group written out would
// take its level beyond kMaxExpandedLength.
class ExpandedLength {
 public:
  void Letters(int, int count) { m_levels.back().length += static_cast<std::size_t>(count); }
  void Open(int repeat) { m_levels.push_back({0, repeat}); }
  bool Close() {
    const Level inner = m_levels.back();
    m_levels.pop_back();
    std::size_t& outer = m_levels.back().length;
    if (outer + inner.length * static_cast<std::size_t>(inner.repeat) > kMaxExpandedLength) {
      m_tooLong = true;
      return false;
    }
    outer += inner.length * static_cast<std::size_t>(inner.repeat);
    return true;
  }
  std::size_t Length() const { return m_levels.front().length; }
  bool TooLong() const { return m_tooLong; }

 private:
  struct Level {
    std::size_t length;
    int repeat;
  };
  std::vector<Level> m_levels{{0, 1}};
  bool m_tooLong = false;
};

// Writes the expansion into a string made once at its full length. A group repeated no times
// writes nothing, so the string never outgrows what was reserved and the copies of a group read
// from it in place.
class ExpandedText {
 public:
  ExpandedText(const std::string& text, std::size_t length) : m_text(text) { m_out.reserve(length); }
  void Letters(int from, int count) {
    if (!Muted()) m_out.append(m_text, from, count);
  }
  void Open(int repeat) { m_groups.push_back({m_out.size(), repeat, Muted() || repeat == 0}); }
  bool Close() {
    const Group g = m_groups.back();
    m_groups.pop_back();
    if (g.muted) return true;
    const std::size_t once = m_out.size() - g.start;
    for (int i = 1; i < g.repeat; ++i) m_out.append(m_out.data() + g.start, once);
    return true;
  }
  std::string Take() { return std::move(m_out); }

 private:
  struct Group {
    std::size_t start;
    int repeat;
    bool muted;
  };
  bool Muted() const { return !m_groups.empty() && m_groups.back().muted; }
  const std::string& m_text;
  std::string m_out;
  std::vector<Group> m_groups;
};

enum class ExpandResult { kDone, kTooDeep, kTooLong };

// The expansion of the text from start, measured first and written only when it may be.
ExpandResult Expand(const std::string& text, int start, int* end, std::string* out) {
  ExpandedLength length;
  bool tooDeep = false;
  WalkRepeats(text, start, end, length, &tooDeep);
  if (tooDeep) return ExpandResult::kTooDeep;
  if (length.TooLong()) return ExpandResult::kTooLong;
  ExpandedText written(text, length.Length());
  WalkRepeats(text, start, end, written, &tooDeep);
  *out = written.Take();
  return ExpandResult::kDone;
}

}  // namespace

// One pass: a "#" starts a comment that ends at the end of its line (CR, or LF as the text of a
// multi-line edit has it) or at the end of the text; blanks and line ends go too.
void CComp::StripComments(std::string& text) {
  std::size_t out = 0;
  bool inComment = false;
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      inComment = false;
      continue;
    }
    if (inComment) continue;
    if (c == '#') {
      inComment = true;
      continue;
    }
    if (c == ' ' || c == '\t') continue;
    text[out++] = c;
  }
  text.resize(out);
}

bool CComp::CheckCharacters(std::string& text) {
  if (m_bCallPlace) {
    const auto bang = text.find('!');
    if (bang == std::string::npos) {
      m_nObsBell = kNoObsBell;
    } else {
      if (bang != 1 || text.find('!', 2) != std::string::npos) {
        ShowCompError("observation bell must be first, before methods.");
        return false;
      }
      if (!IsBellChar(text[0])) {
        ShowCompError("invalid observation bell.");
        return false;
      }
      m_nObsBell = static_cast<unsigned char>(text[0]);
      text.erase(0, 2);
    }
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsMethodCode(c)) continue;
    const std::string& allowed = m_bCallPlace ? kCallPlaceChars : kOrdinaryChars;
    if (allowed.find(c) != std::string::npos) continue;
    const std::string message = "Error in composition: invalid character " + std::string(1, c) + ".";
    if (!m_bCallPlace && kCallPlaceChars.find(c) != std::string::npos) {
      if (ShowPrompt(message + "\nShould this be a call-place composition?", PromptIcon::Error,
                     PromptButtons::YesNo) != IDYES)
        return false;
      m_bCallPlace = true;
      m_bRandom = false;
      // Check the text again as a call-place one from the start, observation bell included,
      // so that this load reads it exactly as every later load of the saved touch will.
      return CheckCharacters(text);
    }
    ShowPrompt(message);
    return false;
  }
  return true;
}

bool CComp::CheckBrackets(const std::string& text) {
  int depth = 0;
  char prev = ' ';
  bool empty = false;
  for (char c : text) {
    if (c == '(') {
      ++depth;
      if (prev < '2' || prev > '9') {
        ShowCompError("invalid repeat value.");
        return false;
      }
    } else if (c == ')') {
      if (--depth < 0) {
        ShowCompError("close bracket with no previous open.");
        return false;
      }
      if (prev == '(') empty = true;
    }
    prev = c;
  }
  if (text.empty()) return true;
  if (depth > 0) {
    ShowCompError("too many open brackets.");
    return false;
  }
  if (empty && !m_bLoading)
    return ShowPrompt("Warning: Empty brackets in composition.  Save anyway?", PromptIcon::Warning,
                      PromptButtons::YesNo, "Warning") == IDYES;
  return true;
}

std::string CComp::ExpandBrackets(const std::string& text, int start, int* end) {
  std::string out;
  Expand(text, start, end, &out);
  return out;
}

bool CComp::ExpandRepeats(std::string& text) {
  int end = 0;
  std::string expanded;
  switch (Expand(text, 0, &end, &expanded)) {
    case ExpandResult::kTooDeep:
      ShowCompError("brackets nested too deeply.");
      return false;
    case ExpandResult::kTooLong:
      ShowCompError("touch too long once its repeats are written out.");
      return false;
    case ExpandResult::kDone:
      break;
  }
  text = std::move(expanded);
  return true;
}

bool CComp::CheckCallPlaces(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != 'p' && c != 's' && c != 'x' && c != 'y') continue;
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (!IsBellChar(next) && next != 'w' && next != 'h' && next != 'm') {
      ShowCompError("call " + std::string(1, c) + " not followed by call place.");
      return false;
    }
  }
  return true;
}

bool CComp::Compile(std::string& text) {
  StripComments(text);
  for (char& c : text) {
    if (c == '[' || c == '{') c = '(';
    if (c == ']' || c == '}') c = ')';
  }
  LowerNonCodes(text);
  if (!CheckCharacters(text) || !CheckBrackets(text) || !ExpandRepeats(text)) return false;
  if (!m_bCallPlace) {
    std::replace(text.begin(), text.end(), '-', 'b');
  } else {
    std::replace(text.begin(), text.end(), 'i', '2');
    std::replace(text.begin(), text.end(), 'o', '3');
    if (!CheckCallPlaces(text)) return false;
  }
  if (!m_bRandom) {
    if (NamesMethods() && (text.empty() || !IsMethodCode(text[0]))) {
      ShowCompError("No initial method given.");
      return false;
    }
    return true;
  }
  // A random touch draws from two pools: the method codes, then the calls.
  std::string pools;
  pools.reserve(text.size() + 1);
  for (char c : text)
    if (IsMethodCode(c)) pools += c;
  const std::size_t codes = pools.size();
  for (char c : text)
    if (!IsMethodCode(c)) pools += c;
  if (pools.size() == codes) pools += 'p';
  text = std::move(pools);
  return true;
}

bool CComp::CheckCallChanges(std::string& calls, int nBells, bool check) {
  return CheckCallChanges(calls, nBells, check, GetCallChangeModeOption());
}

bool CComp::CheckCallChanges(std::string& calls, int nBells, bool check, CallChangeMode mode) {
  StripComments(calls);
  LowerNonCodes(calls);
  if (!check) return true;
  std::string row = Rounds(nBells);
  const int n = static_cast<int>(row.size());
  for (char c : calls) {
    if (c == 'p') continue;
    const auto found = IsMethodCode(c) ? std::string::npos : row.find(c);
    if (c == '\0' || found == std::string::npos) {
      ShowCompError("invalid character " + std::string(1, c) + ".");
      return false;
    }
    const int i = static_cast<int>(found);
    if (mode == kCalledDown) {
      if (i == 0) {
        ShowCompError("cannot call lead bell down.");
        return false;
      }
      std::swap(row[i - 1], row[i]);
    } else {
      if (i == n - 1) {
        ShowCompError("cannot call final bell up.");
        return false;
      }
      if (mode == kCalledUp) std::swap(row[i], row[i + 1]);
    }
  }
  return true;
}
