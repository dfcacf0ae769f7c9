// Turning a composition's typed text into the compiled text the change engine steps through,
// and the checks of call-change texts.

#include <algorithm>
#include <cstddef>

#include "methods/comp.h"
#include "platform/ascii.h"
#include "platform/bell_chars.h"
#include "platform/user_prompts.h"

namespace {

// A text from a file may nest or repeat without bound; these keep expansion in memory and on
// the stack. No real touch comes near them.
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

struct ExpandContext {
  bool tooDeep = false;
  bool tooLong = false;
};

// The expansion of text from start up to the ")" that closes the current level; *end is left
// just past that ")". Groups that follow one another at one level are taken in a loop.
std::string Expand(const std::string& text, int start, int* end, ExpandContext& ctx, int depth) {
  const int len = static_cast<int>(text.size());
  std::string r;
  if (depth > kMaxBracketNesting) {
    ctx.tooDeep = true;
    *end = len;
    return r;
  }
  for (;;) {
    int open = -1, close = -1;
    if (start >= 0 && start < len) {
      auto o = text.find('(', start), c = text.find(')', start);
      open = o == std::string::npos ? -1 : static_cast<int>(o);
      close = c == std::string::npos ? -1 : static_cast<int>(c);
    }
    if (open < 0 || close <= open) {
      if (close < 0) {
        if (start >= 0 && start < len) r.append(text, start, std::string::npos);
        *end = len;
      } else {
        r.append(text, start, close - start);
        *end = close + 1;
      }
      return r;
    }
    const int digitPos = open - 1;
    if (digitPos > start) r.append(text, start, digitPos - start);
    int repeat = 1;
    if (digitPos >= 0 && text[digitPos] >= '0' && text[digitPos] <= '9')
      repeat = text[digitPos] - '0';
    const std::string inner = Expand(text, open + 1, end, ctx, depth + 1);
    if (ctx.tooDeep || ctx.tooLong) return r;
    if (r.size() + inner.size() * static_cast<std::size_t>(repeat) > kMaxExpandedLength) {
      ctx.tooLong = true;
      return r;
    }
    for (int i = 0; i < repeat; ++i) r += inner;
    if (*end < 0 || *end >= len) return r;
    start = *end;
  }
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
  ExpandContext ctx;
  return Expand(text, start, end, ctx, 0);
}

bool CComp::ExpandRepeats(std::string& text) {
  ExpandContext ctx;
  int end = 0;
  std::string expanded = Expand(text, 0, &end, ctx, 0);
  if (ctx.tooDeep) {
    ShowCompError("brackets nested too deeply.");
    return false;
  }
  if (ctx.tooLong) {
    ShowCompError("touch too long once its repeats are written out.");
    return false;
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
  std::string codes, calls;
  for (char c : text) (IsMethodCode(c) ? codes : calls) += c;
  if (calls.empty()) calls = "p";
  text = codes + calls;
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
