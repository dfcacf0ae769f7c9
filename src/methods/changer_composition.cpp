// The change engine's operations that read the method collection, the composition being rung
// or the rewind records: choosing and starting a composition, stepping through its compiled
// text lead by lead, switching methods between leads, looking ahead to the next call and
// method, and saving and restoring the engine's position.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "methods/changer.h"
#include "methods/comp.h"
#include "methods/meth_comp.h"
#include "methods/method_panes.h"
#include "methods/method_voices.h"
#include "platform/bell_chars.h"
#include "platform/user_prompts.h"
#include "methods/rewind.h"

// --- what the composition is

bool CChanger::IsRandomComp() { return m_pComp && m_pComp->m_bRandom; }

bool CChanger::IsCallChanges() { return m_pComp && m_pComp->m_bCallChanges; }

bool CChanger::HasRoundsStop() { return !m_pComp || m_pComp->m_nStopAtRounds >= 1; }

bool CChanger::CountRounds() {
  ++m_nRounds;
  return m_pComp && m_nRounds == m_pComp->m_nStopAtRounds;
}

bool CChanger::IsTouchUnderway() {
  if (!m_pCompiled) return true;
  return !(*m_pCompiled == "p" && !m_bLeadEnd && !m_bCallMade);
}

bool CChanger::IsMethodKnown() {
  return m_pComp && (m_pComp->NamesMethods() || m_nSelMethodID != -1 || m_pMethod != nullptr);
}

bool CChanger::CompHasNoMethods() {
  return m_pComp && !m_pComp->NamesMethods() && !m_pComp->m_bCallChanges;
}

CMethod* CChanger::LookUpMethod(int methodID) {
  return m_pMethComp ? m_pMethComp->GetMethod(methodID) : nullptr;
}

int CChanger::CodeMethodID(char code) {
  if (!m_pMethComp || !IsMethodCode(code)) return -1;
  return m_pMethComp->GetCompMethodID(m_pComp, MethodCodeEntry(code));
}

int CChanger::CompiledLength() const {
  return m_pCompiled ? static_cast<int>(m_pCompiled->size()) : 0;
}

char CChanger::CompiledAt(int index) const {
  return index >= 0 && index < CompiledLength() ? (*m_pCompiled)[static_cast<std::size_t>(index)]
                                                : '\0';
}

// --- choosing and starting

void CChanger::SetComposition(CMethComp* methComp, int compID) {
  int previousCompID = -1, previousSelMethodID = -1;
  bool previousHadNoMethods = false;
  if (methComp) {
    m_pMethComp = methComp;
  } else {
    previousCompID = m_nCompID;
    previousSelMethodID = m_nSelMethodID;
    previousHadNoMethods = CompHasNoMethods();
  }
  if (!m_pMethComp) return;
  bool select = true;
  if (compID != -1) {
    m_pComp = m_pMethComp->GetComp(compID);
  } else if (methComp) {
    m_pComp = m_pMethComp->m_Comps.empty() ? nullptr : &m_pMethComp->m_Comps.front();
  } else {
    select = false;
  }
  if (select) {
    m_nCompID = m_pComp ? m_pComp->m_nCompID : -1;
    m_pMethComp->SelectComp(m_nCompID);
  }
  Reset();
  m_pCompiled = m_pComp ? &m_pComp->m_strCompiled : nullptr;
  if (CompHasNoMethods()) {
    const bool keepChoice = (m_nCompID == previousCompID || previousHadNoMethods) &&
                            previousSelMethodID != -1 && LookUpMethod(previousSelMethodID);
    SetMethod(keepChoice ? previousSelMethodID : m_pMethComp->m_nCurMethodID);
  }
}

bool CChanger::CheckMethodsRingable() {
  // Every method the touch can reach must exist and have a plain lead to ring.
  std::vector<const CMethod*> methods;
  if (m_pMethod) methods.push_back(m_pMethod);
  if (m_pCompiled)
    for (char c : *m_pCompiled) {
      if (!IsMethodCode(c)) continue;
      const CMethod* method = LookUpMethod(CodeMethodID(c));
      if (!method) {
        ShowPrompt("Error in composition: it names a method that is not in the collection.");
        return false;
      }
      methods.push_back(method);
    }
  for (const CMethod* method : methods)
    if (!method->CanRingPlainLead()) {
      ShowCannotRing(*method);
      return false;
    }
  return true;
}

void CChanger::ShowCannotRing(const CMethod& method) {
  ShowPrompt("Method " + method.m_strName +
             " has no place notation for a plain lead, so it cannot be rung.");
}

bool CChanger::StartCallChanges() {
  if (m_pComp->m_bRandom && m_pMethComp) m_pMethComp->RandomCallChanges(m_pComp);
  const int nBells = m_pComp->CallChangeBells();
  if (m_pComp->m_strText.size() < 2 || nBells < kMinBells || nBells > kMaxBells) {
    ShowPrompt("Error in composition: the number of bells must be from 3 to 24.");
    return false;
  }
  std::string calls = m_pComp->m_strText.substr(2);
  m_pComp->CheckCallChanges(calls, nBells, false);
  // The stored calls name places, whatever the calling convention: a file may hold one that
  // is no place of this stage, which must not reach the rows.
  std::string check = calls;
  if (!m_pComp->CheckCallChanges(check, nBells, true, kCalledByPlace)) return false;
  m_strCallChangePlaces.clear();
  for (char c : calls)
    m_strCallChangePlaces += c == 'p' ? 'p' : static_cast<char>(BellIndex(c));
  m_bCallChangesDone = false;
  BuildCallChangeMethod();
  m_pMethod = &m_CallChangeMethod;
  return true;
}

bool CChanger::StartComposition(std::string& startRow) {
  m_bRestored = false;
  if (m_pComp && m_pComp->m_bCallChanges) {
    if (!StartCallChanges()) return false;
  } else {
    m_pMethod = LookUpMethod(m_nSelMethodID);
    if (m_pComp) {
      std::string& compiled = m_pComp->m_strCompiled;
      compiled = m_pComp->m_strText;
      int result = m_pComp->Compile(compiled) ? 1 : 0;
      if (result >= 1 && !CheckMethodsRingable()) result = 0;
      if (result >= 1 && !m_pMethComp) result = 0;
      if (result >= 1 && m_pComp->m_bCallPlace)
        result = m_pMethComp->ExpandComposition(m_pComp, startRow, m_pMethod, 0);
      if (result >= 1 && m_pComp->m_bRandom) result = m_pMethComp->RandomTouch(m_pComp);
      if (result < 1) {
        compiled.clear();
        return false;
      }
    } else if (!CheckMethodsRingable()) {
      return false;
    }
  }
  m_bCallMade = false;
  m_bRingingStarted = true;
  return true;
}

void CChanger::BuildCallChangeMethod() {
  BuildCallChangeMethodFor(
      m_pComp ? std::clamp(m_pComp->CallChangeBells(), kMinBells, kMaxBells) : kMinBells);
}

// --- stepping

bool CChanger::SelectNextMethod() {
  m_nNewMethodID = -1;
  if (ChangesLeftInLead() != 0) return false;
  const bool atCode = IsMethodCode(CompiledAt(m_nCompIndex));
  if (atCode && m_nSelMethodID == -1) m_nSelMethodID = CodeMethodID(CompiledAt(m_nCompIndex));
  if (m_nSelMethodID != -1) {
    CMethod* next = LookUpMethod(m_nSelMethodID);
    // A method edited since it was chosen so that it cannot ring is not switched to.
    if (m_nSelMethodID != m_nMethodID && (!next || next->CanRingPlainLead())) {
      StartMethod(next);  // its ID, or -1 when it has gone
      m_nNewMethodID = m_nMethodID;
    }
    m_nSelMethodID = -1;
    if (atCode && ++m_nCompIndex >= CompiledLength() && !(m_pComp && m_pComp->m_bCallPlace))
      m_nCompIndex = 0;
    return true;
  }
  if (IsCallChanges() && !m_pNotation) {
    StartMethod(&m_CallChangeMethod);
    return true;
  }
  return false;
}

bool CChanger::RingChange(std::string& row, CallType t) { return NextChange(row, t, true); }

const std::string* CChanger::CallUnderwayNotation(CallType call) {
  // A "*" Single rings the one change built for it.
  if (call == CALL_SINGLE && !m_pMethod->m_strSingleExp.empty() && m_pMethod->m_strSingleExp[0] == '*')
    return &m_strStarSingle;
  return CallNotation(*m_pMethod, call);
}

bool CChanger::NextCompositionChange(std::string& row) {
  m_bStepping = true;
  SelectNextMethod();
  if (m_nCompIndex < CompiledLength()) {
    const char c = CompiledAt(m_nCompIndex);
    if (IsMethodCode(c)) {
      // The method changes at the next lead: this lead runs out plain.
      RingChange(row, CALL_NONE);
      return false;
    }
    // A call the conductor asks for overrides the composition's letter.
    const CallType t = m_nRequestedCall != CALL_NONE ? m_nRequestedCall : CallTypeFromChar(c);
    if (!RingChange(row, t)) return false;
    m_nRequestedCall = CALL_NONE;
    if (++m_nCompIndex >= CompiledLength() && !(m_pComp && m_pComp->m_bCallPlace)) {
      m_nCompIndex = 0;
      // When the calling position of the lead now being rung is still ahead, the first
      // letter belongs to this lead.
      const char first = CompiledAt(0);
      if (IsMethodCode(first) && CodeMethodID(first) == m_nMethodID &&
          ChangesUntilCall(CALL_PLAIN) < ChangesLeftInLead())
        m_nCompIndex = 1;
    }
    return true;
  }
  if (RingChange(row, m_nRequestedCall)) {
    m_nRequestedCall = CALL_NONE;
    return true;
  }
  return false;
}

void CChanger::RefreshPointers() {
  if (m_pComp || m_nCompID != -1) {
    m_pComp = m_pMethComp ? m_pMethComp->GetComp(m_nCompID) : nullptr;
    if (!m_pComp) m_nCompID = -1;
    m_pCompiled = m_pComp ? &m_pComp->m_strCompiled : nullptr;
  }
  if (m_pMethod && m_pMethod != &m_CallChangeMethod) {
    CMethod* method = LookUpMethod(m_nMethodID);
    if (!method) {
      // The method has gone: hold nothing that pointed into it.
      m_pMethod = nullptr;
      m_pNotation = nullptr;
      m_nMethodID = -1;
      m_bInCall = false;
      return;
    }
    m_pMethod = method;
    if (m_bInCall && m_nCallUnderway != CALL_NONE) {
      m_pNotation = CallUnderwayNotation(m_nCallUnderway);  // the same call, in its new place
    } else {
      if (m_bInCall) {  // a call of unknown kind: the lead goes on plain beside it
        m_nPos = m_nPlainPos;
        m_bInCall = false;
      }
      m_pNotation = &method->m_strNotationExp;
    }
  }
}

// --- looking ahead

int CChanger::GetFirstMethodID() {
  if (m_nSelMethodID != -1) return m_nSelMethodID;
  if (m_pComp && m_pComp->NamesMethods() && !m_pComp->m_bCallChanges && CompiledLength() > 0)
    return CodeMethodID(CompiledAt(0));
  return -1;
}

int CChanger::GetNextMethodID() {
  if (!m_pComp || IsCallChanges()) return -1;
  const int k = ChangesLeftInLead();
  if (m_bRestored && k > 0) return m_nMethodID;
  int r = m_nNewMethodID;
  if (k <= 1) {
    if (m_nSelMethodID != -1) {
      r = m_nSelMethodID;
    } else {
      if (m_nCompIndex >= CompiledLength()) return -1;
      const char c = CompiledAt(m_nCompIndex);
      if (IsMethodCode(c)) {
        r = CodeMethodID(c);
      } else if (ChangesUntilCallChar(c) < k) {
        const int nextIndex = m_nCompIndex + 1 < CompiledLength() ? m_nCompIndex + 1 : 0;
        const char next = CompiledAt(nextIndex);
        if (IsMethodCode(next)) r = CodeMethodID(next);
      }
    }
  }
  if (m_bRestored && k == 0) return r != -1 ? r : m_nMethodID;
  return r == m_nMethodID ? m_nNewMethodID : r;
}

int CChanger::MaxBellsInComp() {
  if (!m_pComp) return kMinBells;
  if (m_pComp->m_bCallChanges)
    return std::clamp(m_pComp->CallChangeBells(), kMinBells, kMaxBells);
  int most = kMinBells;
  if (const CMethod* chosen = LookUpMethod(m_nSelMethodID); chosen && chosen->m_nBells > 2)
    most = std::max(most, chosen->m_nBells);
  if (m_pMethod) most = std::max(most, m_pMethod->m_nBells);
  for (int e = 0; e < kCompMaxMethods && m_pMethComp; ++e) {
    if (m_pMethComp->GetCompMethodID(m_pComp, e) == -1) break;
    if (const CMethod* method = m_pMethComp->GetCompMethod(m_pComp, e))
      most = std::max(most, method->m_nBells);
  }
  return std::min(most, kMaxBells);
}

CallType CChanger::GetStartCall(int* now) {
  int ignored = 0;
  if (!now) now = &ignored;
  CallType t = m_nRequestedCall;
  if (t == CALL_NONE) {
    const int letterAt = IsMethodCode(CompiledAt(0)) ? 1 : 0;
    t = CallTypeFromChar(CompiledAt(letterAt));
  }
  if (t == CALL_PLAIN) return CALL_NONE;
  CMethod* method = LookUpMethod(m_nSelMethodID);
  if (!method && m_pComp && m_pComp->NamesMethods()) method = LookUpMethod(CodeMethodID(CompiledAt(0)));
  // Measured from the start of the lead with that method, which is set only for the look.
  m_pMethod = method;
  const int d = ChangesUntilCall(t);
  const int every = CallEvery(method, m_nRequestedCall);
  m_pMethod = nullptr;
  if (d >= 2 || (d == 1 && m_nRequestedCall != CALL_NONE && every == 2)) return CALL_NONE;
  *now = 1;
  return t;
}

CallType CChanger::GetCallDue(int* now, bool handstroke) {
  int ignored = 0;
  if (!now) now = &ignored;
  *now = 0;
  if (!m_bStepping) {
    if (!IsCallChanges()) return handstroke ? CALL_NONE : GetStartCall(now);
    if (CompiledAt(0) == 'b' && m_nRequestedCall != CALL_PLAIN) {
      *now = handstroke ? 1 : 0;
      return CALL_BOB;
    }
    return CALL_NONE;
  }
  const CallType due = m_nCallType;
  const char c = m_nCompIndex < CompiledLength() ? CompiledAt(m_nCompIndex) : 'p';
  const CallType q = m_nRequestedCall;
  // A call that may come every second change is spoken one change later.
  int f = (q == CALL_NONE || CallEvery(m_pMethod, q) != 2) ? 1 : 0;
  const int a = (m_bRestored && handstroke) ? 1 : 0;

  if (!IsMethodCode(c)) {
    if (f == 0 && CallTypeFromChar(c) == q) f = 1;
    if (q == CALL_NONE) {
      const int d = ChangesUntilCallChar(c) + a;
      if (c == 'p' || d > 1) return due;
      *now = d == f ? 1 : 0;
      return CallTypeFromChar(c);
    }
    const int d = ChangesUntilCall(q) + a;
    if (q == CALL_PLAIN || (CallEvery(m_pMethod, q) > 2 ? d > 1 : d > 0)) return due;
    *now = d == f ? 1 : 0;
    return q;
  }

  // The next lead changes method: its call may start right at the method's first change.
  const int k = ChangesLeftInLead();
  if (k > 1) return due;
  const int nextIndex = m_nCompIndex + 1 < CompiledLength() ? m_nCompIndex + 1 : 0;
  const char c2 = CompiledAt(nextIndex);
  if (f == 0 && CallTypeFromChar(c2) == q) f = 1;
  if (IsMethodCode(c2)) return due;
  const CallType t = q != CALL_NONE ? q : CallTypeFromChar(c2);
  if (t == CALL_NONE || t == CALL_PLAIN) return due;
  const CMethod* next = LookUpMethod(CodeMethodID(c));
  if (!next) return due;
  int s = CallStart(next, t);
  if (s < 1) s = next->CountChanges(next->m_strNotationExp);
  const int v = s + k - 1 + a;
  if (v != 0 && v != 1) return due;
  *now = v == f ? 1 : 0;
  return t;
}

// --- saved state

namespace {

// Field 18 holds the call under way in its low byte; for a "*" Single, whose text is built
// when it starts, the byte above holds the place that text was built from, so that a restore
// inside a two-change one rings the same second change.
constexpr int kStarPlaceShift = 8;

}  // namespace

void CChanger::SaveState(CRewind* rewind, int record) {
  int methodRef = kRewindMethodNone;
  if (m_pMethod == &m_CallChangeMethod)
    methodRef = kRewindMethodCallChanges;
  else if (m_pMethod)
    methodRef = m_pMethod->m_nMethodID;
  rewind->SetField(record, kRewindMethodID, m_nMethodID);
  rewind->SetField(record, kRewindSelMethodID, m_nSelMethodID);
  rewind->SetField(record, kRewindMethodRef, methodRef);
  rewind->SetField(record, kRewindCallChangeIndex, m_nCallChangeIndex);
  rewind->SetField(record, kRewindRounds, m_nRounds);
  rewind->SetField(record, kRewindStepping, m_bStepping ? 1 : 0);
  rewind->SetField(record, kRewindCompIndex, m_nCompIndex);
  rewind->SetField(record, kRewindEngineChanges, m_nChanges);
  rewind->SetField(record, kRewindPos, m_nPos);
  rewind->SetField(record, kRewindPlainPos, m_nPlainPos);
  rewind->SetField(record, kRewindInCall, m_bInCall ? 1 : 0);
  if (m_bInCall) {
    int call = m_nCallUnderway == CALL_NONE ? static_cast<int>(CALL_Y) : m_nCallUnderway;
    if (m_pNotation == &m_strStarSingle && m_strStarSingle.size() > 2)
      call |= static_cast<unsigned char>(m_strStarSingle[0]) << kStarPlaceShift;
    rewind->SetField(record, kRewindCallUnderway, call);
  }
}

bool CChanger::RestoreState(CRewind* rewind, int record) {
  // Read everything first: a record that was never saved leaves the engine as it was.
  int f[kRewindFieldCount] = {};
  for (int field = kRewindMethodID; field <= kRewindSelMethodID; ++field)
    if (!rewind->GetField(record, field, &f[field])) return false;
  if (f[kRewindInCall] && !rewind->GetField(record, kRewindCallUnderway, &f[kRewindCallUnderway]))
    return false;

  const int methodRef = f[kRewindMethodRef];
  CMethod* method = nullptr;
  if (methodRef == kRewindMethodCallChanges) {
    if (!IsCallChanges()) return false;
    method = &m_CallChangeMethod;
  } else if (methodRef != kRewindMethodNone) {
    method = LookUpMethod(methodRef);
    if (!method) return false;  // the method has been deleted since
  }

  m_nMethodID = f[kRewindMethodID];
  m_pMethod = method;
  RefreshPointers();
  if (m_pMethod && m_pMethod != &m_CallChangeMethod) GetMethodVoices().LoadNamedVoice(*m_pMethod);
  m_nCallChangeIndex = f[kRewindCallChangeIndex];
  m_nRounds = f[kRewindRounds];
  m_bStepping = f[kRewindStepping] != 0;
  m_nCompIndex = f[kRewindCompIndex];
  m_nChanges = f[kRewindEngineChanges];
  m_nPos = f[kRewindPos];
  m_nPlainPos = f[kRewindPlainPos];
  m_bInCall = f[kRewindInCall] != 0 && m_pMethod;
  m_nCallUnderway = CALL_NONE;
  if (!m_pMethod) {
    m_pNotation = nullptr;
  } else if (m_bInCall) {
    const int call = f[kRewindCallUnderway] & 0xFF;
    m_nCallUnderway = call >= CALL_BOB && call <= CALL_Y ? static_cast<CallType>(call) : CALL_Y;
    m_pNotation = CallUnderwayNotation(m_nCallUnderway);
    if (m_pNotation == &m_strStarSingle)
      m_strStarSingle = StarSingleText(
          static_cast<char>((f[kRewindCallUnderway] >> kStarPlaceShift) & 0xFF));
  } else {
    m_pNotation = &m_pMethod->m_strNotationExp;
  }

  if (!m_bStepping && CompHasNoMethods()) {
    m_nSelMethodID = f[kRewindSelMethodID];
    ShowCurrentMethodInPane();
  } else {
    // The methods pane shows the chosen method: for this moment, the one being rung.
    m_nSelMethodID = m_nMethodID;
    ShowCurrentMethodInPane();
    m_nSelMethodID = -1;
  }
  m_bRestored = m_pMethod != nullptr;
  return true;
}
