// The change engine ringing one method: tokens, calls standing in for the plain lead, lead
// ends, and how far each call is from its next calling position.

#include "methods/changer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "methods/method_panes.h"
#include "methods/method_voices.h"
#include "methods/notation_text.h"
#include "platform/bell_chars.h"

namespace {

constexpr int kNever = 100;  // distance of a call that cannot be made

// Pointer to the token at pos, never past the terminator.
const char* TokenAt(const std::string& notation, int pos) {
  return notation.c_str() + std::clamp<std::size_t>(static_cast<std::size_t>(std::max(pos, 0)), 0,
                                                    notation.size());
}

}  // namespace

std::string CChanger::StarSingleText(char place) {
  return (place != '\0' ? std::string(1, place) : std::string()) + "45";
}

CChanger::CChanger() = default;

bool CChanger::TakeCallChangesDone() { return std::exchange(m_bCallChangesDone, false); }

void CChanger::SetRequestedCall(CallType t) { m_nRequestedCall = t; }

CallType CChanger::CallTypeFromChar(char c) {
  switch (c) {
    case 'p': return CALL_PLAIN;
    case 'b': return CALL_BOB;
    case 's': return CALL_SINGLE;
    case 'x': return CALL_X;
    case 'y': return CALL_Y;
    default: return CALL_NONE;
  }
}

int CChanger::ChangesUntilCallChar(char c) { return ChangesUntilCall(CallTypeFromChar(c)); }

int CChanger::PeekCallChange() {
  if (m_nCallChangeIndex < 0 || m_nCallChangeIndex >= static_cast<int>(m_strCallChangePlaces.size()))
    return -1;
  const char entry = m_strCallChangePlaces[static_cast<std::size_t>(m_nCallChangeIndex)];
  if (entry == 'p') return -1;
  return static_cast<signed char>(entry);
}

void CChanger::Reset() {
  m_bInCall = false;
  m_pMethod = nullptr;
  m_nMethodID = -1;
  m_pNotation = nullptr;
  m_nRequestedCall = CALL_NONE;
  m_nCallType = CALL_NONE;
  m_nCallUnderway = CALL_NONE;
  m_nSelMethodID = -1;
  m_nNewMethodID = -1;
  m_nPos = 0;
  m_nPlainPos = 0;
  m_nChanges = 0;
  m_nCompIndex = 0;
  m_nCallChangeIndex = 0;
  m_bCallChangesDone = false;
  m_bLeadEnd = false;
  m_bStepping = false;
  m_bRingingStarted = false;
  m_nRounds = 0;
  ShowPlaceNotation("");
}

void CChanger::StartMethod(CMethod* method) {
  m_pMethod = method;
  m_nMethodID = method ? method->m_nMethodID : -1;
  m_pNotation = method ? &method->m_strNotationExp : nullptr;
  m_bInCall = false;
  m_nPos = 0;
  m_nPlainPos = 0;
  m_nChanges = 0;
}

void CChanger::SetMethod(int methodID) {
  CMethod* method = LookUpMethod(methodID);  // none for -1
  // While ringing, a method with no plain lead it can ring is refused, and the ringing goes on
  // with the method it has: switched to, it would ring a lead end at every row.
  if (method && (m_bRingingStarted || m_bStepping) && !method->CanRingPlainLead()) {
    ShowCannotRing(*method);
    return;
  }
  m_nSelMethodID = methodID;
  // Before ringing, a composition without methods rings the chosen one: it is set at once so
  // that the look-ahead sees it, and switched to (and named) at the first change.
  if (!m_bStepping && CompHasNoMethods()) m_pMethod = method;
  if (method) GetMethodVoices().LoadNamedVoice(*method);
}

CMethod* CChanger::MethodForCallCheck() {
  if (m_pMethod) return m_pMethod;
  if (IsCallChanges()) return &m_CallChangeMethod;
  const int id = GetNextMethodID();
  return id == -1 ? nullptr : LookUpMethod(id);
}

bool CChanger::IsCallDefined(CallType t) {
  const CMethod* method = MethodForCallCheck();
  if (!method) return false;
  switch (t) {
    case CALL_BOB: return method->m_nBobEvery != 0 && !method->m_strBobExp.empty();
    case CALL_SINGLE: return method->m_nSingleEvery != 0 && !method->m_strSingleExp.empty();
    case CALL_X: return method->m_nCallXEvery != 0 && !method->m_strCallXExp.empty();
    case CALL_Y: return method->m_nCallYEvery != 0 && !method->m_strCallYExp.empty();
    case CALL_PLAIN: return !method->m_strNotationExp.empty();
    default: return false;
  }
}

const std::string* CChanger::CallNotation(const CMethod& method, CallType t) const {
  switch (t) {
    case CALL_BOB: return &method.m_strBobExp;
    case CALL_SINGLE: return &method.m_strSingleExp;
    case CALL_X: return &method.m_strCallXExp;
    case CALL_Y: return &method.m_strCallYExp;
    default: return &method.m_strNotationExp;
  }
}

int CChanger::CallStart(const CMethod* method, CallType t) {
  if (!method) return 0;
  switch (t) {
    case CALL_BOB: return method->m_nBobStart;
    case CALL_SINGLE: return method->m_nSingleStart;
    case CALL_X: return method->m_nCallXStart;
    case CALL_Y: return method->m_nCallYStart;
    default: return 0;
  }
}

int CChanger::CallEvery(const CMethod* method, CallType t) {
  if (!method) return 0;
  switch (t) {
    case CALL_BOB: return method->m_nBobEvery;
    case CALL_SINGLE: return method->m_nSingleEvery;
    case CALL_X: return method->m_nCallXEvery;
    case CALL_Y: return method->m_nCallYEvery;
    default: return 0;
  }
}

// The distance for call t (1..4) of a defined call, k plain changes into the lead.
int CChanger::UntilCall(const CMethod& method, CallType t, int changesRung) {
  const int every = CallEvery(&method, t);
  if (every == 0) return kNever;
  // 64-bit, so that values from a damaged file cannot overflow.
  const int64_t e = every, s = CallStart(&method, t), k = changesRung;
  return static_cast<int>((e + ((s - 1 + e) % e) - (k % e)) % e);
}

int CChanger::ChangesUntilCall(CallType t) {
  if (!m_pMethod || !IsCallDefined(t)) return kNever;
  if (t == CALL_PLAIN) {
    int least = kNever;
    for (CallType c : {CALL_BOB, CALL_SINGLE, CALL_X, CALL_Y}) least = std::min(least, ChangesUntilCall(c));
    return least;
  }
  const std::string& plain = m_pMethod->m_strNotationExp;
  const int rung = m_pMethod->CountChanges(std::string_view(plain).substr(
      0, std::min<std::size_t>(static_cast<std::size_t>(std::max(PlainPos(), 0)), plain.size())));
  return UntilCall(*m_pMethod, t, rung);
}

int CChanger::ChangesLeftInLead() {
  if (!m_pMethod) return 0;
  const std::string& plain = m_pMethod->m_strNotationExp;
  const int p = PlainPos();
  if (p <= 0 || p >= static_cast<int>(plain.size())) return 0;
  return m_pMethod->CountChanges(plain) -
         m_pMethod->CountChanges(std::string_view(plain).substr(0, static_cast<std::size_t>(p)));
}

bool CChanger::IsAtLeadEnd() {
  return m_pMethod && PlainPos() >= static_cast<int>(m_pMethod->m_strNotationExp.size());
}

int CChanger::NextTokenPos(int pos, const char* p) {
  if (*p == 'x') {
    ++pos, ++p;
  } else {
    while (*p != '\0' && *p != ' ' && *p != 'x') ++pos, ++p;
  }
  while (*p == ' ') ++pos, ++p;
  return pos;
}

void CChanger::ApplyToken(std::string& row, const char* token) {
  if (!m_pMethod) return;
  const int n = std::min({m_pMethod->m_nBells, static_cast<int>(row.size()), kMaxBells});
  const bool cross = *token == 'x';
  std::size_t length = 0;
  if (!cross)
    while (token[length] != '\0' && token[length] != ' ' && token[length] != 'x') ++length;
  const std::string_view places(token, length);
  for (int i = 0; i < n;) {
    if (cross || places.find(g_BellChars[i]) == std::string_view::npos) {
      if (i < n - 1) std::swap(row[static_cast<std::size_t>(i)], row[static_cast<std::size_t>(i) + 1]);
      i += 2;
    } else {
      i += 1;
    }
  }
}

void CChanger::BuildCallChangeMethodFor(int nBells) {
  CMethod& m = m_CallChangeMethod;
  const std::string rounds = Rounds(nBells);
  m.m_strName = "Call Changes";
  m.m_strShortName = "   ";
  m.m_nBells = nBells;
  m.m_nCallStyle = 0;
  m.m_strNotationExp = rounds + " " + rounds;  // one whole pull in which no bell moves
  m.m_strBobExp = "x";                          // replaced at every call change
  m.m_nBobStart = 1;
  m.m_nBobEvery = 2;
  m.m_nSingleEvery = 0;
  m.m_nCallXEvery = 0;
  m.m_nCallYEvery = 0;
  m.m_bVoiceLoaded = 0;
  m.m_nMethodID = -1;
}

int CChanger::ChangesBefore(const CMethod& method, const std::string& plain, int pos) {
  const std::string_view s(plain);
  PlainCount& c = m_plainCount;
  // The count of the change before can be carried on when it was taken at a token boundary,
  // so that no run of places is split between the two counts.
  const auto separator = [&](int i) { return s[static_cast<std::size_t>(i)] == 'x' || s[static_cast<std::size_t>(i)] == ' '; };
  const bool carry = c.notation == &plain && c.size == s.size() && c.change == m_nChanges - 1 &&
                     c.pos <= pos &&
                     (c.pos == 0 || c.pos >= pos || separator(c.pos - 1) || separator(c.pos));
  const int count =
      carry ? c.count + method.CountChanges(s.substr(static_cast<std::size_t>(c.pos),
                                                     static_cast<std::size_t>(pos - c.pos)))
            : method.CountChanges(s.substr(0, static_cast<std::size_t>(pos)));
  c = PlainCount{&plain, s.size(), m_nChanges, pos, count};
  return count;
}

bool CChanger::NextChange(std::string& row, CallType call, bool showNotation) {
  if (!m_pMethod || !m_pNotation) return false;
  CMethod& method = *m_pMethod;
  const std::string& plain = method.m_strNotationExp;
  const int plainLength = static_cast<int>(plain.size());

  ++m_nChanges;
  m_bRestored = false;
  if (!m_bInCall && m_nPos >= plainLength) m_nPos = 0;
  if (m_bInCall && m_nPlainPos >= plainLength) m_nPlainPos = 0;

  const CallType t = IsCallDefined(call) ? call : CALL_PLAIN;
  // Distances to each call before this change; computed from one count of the lead so far.
  int until[5] = {kNever, kNever, kNever, kNever, kNever};
  {
    const int rung = ChangesBefore(method, plain, std::clamp(PlainPos(), 0, plainLength));
    for (CallType c : {CALL_BOB, CALL_SINGLE, CALL_X, CALL_Y})
      if (IsCallDefined(c)) until[c] = UntilCall(method, c, rung);
  }
  bool made = true;
  m_nCallType = CALL_NONE;

  auto startCall = [&](const std::string* notation, CallType type) {
    // A call due while another is still rung replaces it from the same plain position.
    if (!m_bInCall) m_nPlainPos = m_nPos;
    m_bInCall = true;
    m_nPos = 0;
    m_pNotation = notation;
    m_nCallType = type;
    m_nCallUnderway = type;  // kept until the next call, for saving the position
    m_bCallMade = true;
  };

  switch (t) {
    case CALL_BOB:
      if (until[CALL_BOB] != 0) {
        made = false;
        break;
      }
      if (IsCallChanges()) {
        // The Bob of the pseudo-method is the next call change: all places stay but the pair.
        const std::string rounds = Rounds(method.m_nBells);
        std::string places = rounds;
        const auto count = static_cast<int>(m_strCallChangePlaces.size());
        if (m_nCallChangeIndex >= 0 && m_nCallChangeIndex < count) {
          const char entry = m_strCallChangePlaces[static_cast<std::size_t>(m_nCallChangeIndex++)];
          if (entry != 'p') {
            const int c = static_cast<unsigned char>(entry);
            places = notation_text::Left(rounds, c) + notation_text::Mid(rounds, c + 2);
          }
          if (m_nCallChangeIndex == count) m_bCallChangesDone = true;
        }
        method.m_strBobExp = places;
      }
      startCall(&method.m_strBobExp, CALL_BOB);
      break;
    case CALL_SINGLE:
      if (until[CALL_SINGLE] != 0) {
        made = false;
        break;
      }
      if (!method.m_strSingleExp.empty() && method.m_strSingleExp[0] == '*') {
        // One change keeping the place of the token due and the fourth and fifth.
        const char place = *TokenAt(*m_pNotation, m_nPos);
        m_strStarSingle = StarSingleText(place);
        startCall(&m_strStarSingle, CALL_SINGLE);
      } else {
        startCall(&method.m_strSingleExp, CALL_SINGLE);
      }
      break;
    case CALL_X:
    case CALL_Y:
      if (until[t] != 0) {
        made = false;
        break;
      }
      startCall(CallNotation(method, t), t);
      break;
    default:
      made = until[CALL_BOB] == 0 || until[CALL_SINGLE] == 0 || until[CALL_X] == 0 ||
             until[CALL_Y] == 0;
      break;
  }

  const std::string& notation = *m_pNotation;
  const int from = std::clamp(m_nPos, 0, static_cast<int>(notation.size()));
  const char* token = notation.c_str() + from;
  ApplyToken(row, token);
  m_nPos = NextTokenPos(from, token);
  if (showNotation && HasPlaceNotationPane())
    ShowPlaceNotation(notation.substr(static_cast<std::size_t>(from),
                                      static_cast<std::size_t>(m_nPos - from)));

  const bool callChanges = IsCallChanges();
  if (m_bInCall) {
    const int plainFrom = std::clamp(m_nPlainPos, 0, plainLength);
    m_nPlainPos = NextTokenPos(plainFrom, plain.c_str() + plainFrom);
    m_bLeadEnd = m_nPlainPos >= plainLength && !callChanges;
    if (m_nPos >= static_cast<int>(notation.size())) {
      m_nPos = m_nPlainPos;
      m_bInCall = false;
      m_pNotation = &plain;
    }
  } else {
    m_bLeadEnd = m_nPos >= plainLength && !callChanges;
  }

  const bool noCalls = until[CALL_BOB] == kNever && until[CALL_SINGLE] == kNever &&
                       until[CALL_X] == kNever && until[CALL_Y] == kNever;
  return made || (noCalls && m_bLeadEnd);
}
