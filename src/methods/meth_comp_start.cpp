// The steps of starting a composition that need the collection's methods: random touches,
// random call changes, and writing out a call-place composition lead by lead.

#include <algorithm>
#include <cstddef>

#include "methods/meth_comp.h"
#include "platform/bell_chars.h"
#include "platform/random15.h"
#include "platform/user_prompts.h"

namespace {

// A random index below k, drawn the classic way so that a seed always gives the same touch.
int RandomBelow(int k) { return static_cast<int>(static_cast<long long>(Rand15()) * k / 32768); }

// Where the bell in place pos stands after a lead whose lead head is leadHead; -1 when the lead
// head does not hold it.
int Follow(const std::string& leadHead, int pos) {
  // A place outside the bell table, including -1 from an earlier failed step, gives -1 at once, so
  // a lost bell stays lost.
  if (pos < 0 || pos >= kMaxBells) return -1;
  const auto at = leadHead.find(g_BellChars[pos]);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

void ShowError(const std::string& text) { ShowPrompt(text); }

}  // namespace

// The compiled text is split into leading method codes and the call letters after them, a plain
// call standing in when there are none. The result is an optional opening code, then 49 leads of a
// drawn call plus a drawn code written only when it changes, then a fiftieth call.
int CMethComp::RandomTouch(CComp* comp) {
  const std::string& pools = comp->m_strCompiled;
  std::size_t m = 0;
  while (m < pools.size() && IsMethodCode(pools[m])) ++m;
  const std::string codes = pools.substr(0, m);
  std::string calls = pools.substr(m);
  if (calls.empty()) calls = "p";
  const int nCodes = static_cast<int>(codes.size()), nCalls = static_cast<int>(calls.size());

  std::string out;
  char last = 0;
  if (nCodes >= 1) {
    last = nCodes == 1 ? codes[0] : codes[RandomBelow(nCodes)];
    out += last;
  }
  for (int lead = 0; lead < 49; ++lead) {
    out += calls[RandomBelow(nCalls)];
    if (nCodes > 1) {
      const char code = codes[RandomBelow(nCodes)];
      if (code != last) out += last = code;
    }
  }
  out += calls[RandomBelow(nCalls)];
  comp->m_strCompiled = out;
  return 1;
}

// The first two characters, the bell and pull header, are kept; each of 100 draws picks p from 0
// to n-2, swaps places p and p+1, and writes the character for p.
int CMethComp::RandomCallChanges(CComp* comp) {
  const int n = comp->CallChangeBells();
  if (n < kMinBells || n > kMaxBells) return 1;  // refused when the touch starts
  std::string text = comp->m_strText.substr(0, 2);
  const std::string rounds = Rounds(n);
  std::string row = rounds;
  int count = 0, first = -1;
  for (int draw = 0; draw < 100; ++draw) {
    int p = RandomBelow(n - 1);
    if (draw == 0) first = p;
    // The second swap may not repeat the first, which would undo it: on 3 bells a repeated 1
    // becomes 0.
    if (draw == 1 && p == first) p = p < n - 2 ? p + 1 : p - 1;
    text += g_BellChars[p];
    std::swap(row[p], row[p + 1]);
    // Rounds reached within the first 99 swaps are counted; m_nStopAtRounds becomes that count
    // plus one, or 0 when rounds never came up.
    if (draw < 99 && row == rounds) ++count;
  }
  // Bring the bells home one at a time from the front.
  for (int k = 0; k < n - 1; ++k) {
    // Each bell k in turn is moved down to place k by adjacent swaps written in the same code, so
    // the row ends in rounds; the last bell is in place once the others are.
    for (int i = static_cast<int>(row.find(g_BellChars[k])); i > k; --i) {
      text += g_BellChars[i - 1];
      std::swap(row[i - 1], row[i]);
    }
  }
  comp->m_strText = text;
  comp->m_nStopAtRounds = count >= 1 ? count + 1 : 0;
  return 1;
}

// With NamesMethods the opening method code picks the method; otherwise the one passed in is used.
int CMethComp::ExpandComposition(CComp* comp, const std::string& startRow, CMethod* method,
                                 int /*unused*/) {
  std::string text = comp->m_strCompiled;
  std::string out;
  CMethod* m = method;
  bool afterCode = false;
  if (comp->NamesMethods()) {
    if (text.empty() || !IsMethodCode(text[0])) return 0;
    m = GetCompMethod(comp, MethodCodeEntry(text[0]));
    out += text[0];
    text.erase(0, 1);
    afterCode = true;
  }
  if (!m || m->m_nBells < kMinBells || m->m_nBells > kMaxBells) return 0;

  int n = m->m_nBells;
  const char obsBell = comp->m_nObsBell == kNoObsBell ? g_BellChars[n - 1]
                                                      : static_cast<char>(comp->m_nObsBell);
  const auto found = startRow.find(obsBell);
  int pos = found == std::string::npos ? n : static_cast<int>(found);
  if (pos > n - 1) {
    ShowError("Error in composition: observation bell number too high.");
    return -1;
  }

  char letter = 'b';
  const std::string* leadHead = &m->m_strBobLeadHead;
  auto setCall = [&](char c) {
    letter = c;
    switch (c) {
      case 'p': leadHead = &m->m_strLeadHead; break;
      case 's': leadHead = &m->m_strSingleLeadHead; break;
      case 'x': leadHead = &m->m_strCallXLeadHead; break;
      case 'y': leadHead = &m->m_strCallYLeadHead; break;
      default: leadHead = &m->m_strBobLeadHead; break;
    }
  };

  for (char c : text) {
    if (IsMethodCode(c)) {
      // With no call since the last change of method, the old method rang one plain lead.
      if (afterCode) pos = Follow(m->m_strLeadHead, pos);
      out += c;
      CMethod* next = GetCompMethod(comp, MethodCodeEntry(c));
      if (!next || next->m_nBells < kMinBells || next->m_nBells > kMaxBells) return 0;
      m = next;
      n = m->m_nBells;
      setCall('b');
      if (pos < 0 || pos > n - 1) {
        ShowError("Error in composition: observation bell too high on change to method " +
                  m->m_strName + ".");
        return -1;
      }
      afterCode = true;
    } else if (c == 'p' || c == 's' || c == 'x' || c == 'y') {
      setCall(c);
      afterCode = false;
    } else {
      if (leadHead->empty()) {
        const char* call = letter == 's'   ? "Single"
                           : letter == 'x' ? "CallX"
                           : letter == 'y' ? "CallY"
                           : letter == 'p' ? "Plain"
                                           : "Bob";
        ShowError(std::string("Composition error: ") + call + " not defined for method " +
                  m->m_strName + ".");
        return -1;
      }
      // h, w and m stand for the last three places; any other character is used as the bell
      // character itself, and matching is by place: on 8 bells h asks that the call leave the
      // observation bell in 8th place.
      const char target = c == 'h' ? g_BellChars[n - 1]
                          : c == 'w' ? g_BellChars[n - 2]
                          : c == 'm' ? g_BellChars[n - 3]
                                     : c;
      bool reached = false;
      // Each try either calls this lead, if that lands the observation bell on the target, or
      // writes a plain lead and follows it; n tries, or a lost bell, end in the error below.
      for (int tries = 0; tries < n && pos >= 0; ++tries) {
        const int p2 = Follow(*leadHead, pos);
        if (p2 >= 0 && g_BellChars[p2] == target) {
          out += letter;
          pos = p2;
          reached = true;
          break;
        }
        out += 'p';
        pos = Follow(m->m_strLeadHead, pos);
      }
      if (!reached) {
        ShowError("Composition error: observation bell never \ngets to call position " +
                  std::string(1, target) + ".");
        return -1;
      }
      setCall('b');
      afterCode = false;
    }
  }
  // The compiled text is replaced only on success; every error return leaves it unchanged.
  comp->m_strCompiled = out;
  return 1;
}
