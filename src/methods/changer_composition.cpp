// The change engine's operations that read the method collection, the composition being
// rung or the rewind records. Until compositions and collections exist, the engine rings
// without a composition (m_pComp is null) and these take their no-composition paths; the
// composition work completes them.

#include "methods/changer.h"

bool CChanger::IsRandomComp() { return false; }

bool CChanger::IsCallChanges() { return false; }

bool CChanger::HasRoundsStop() { return true; }

bool CChanger::CountRounds() {
  ++m_nRounds;
  return false;
}

bool CChanger::IsTouchUnderway() { return true; }

CallType CChanger::GetCallDue(int* now, bool) {
  if (now) *now = 0;
  return CALL_NONE;
}

int CChanger::GetNextMethodID() { return -1; }

int CChanger::GetFirstMethodID() { return m_nSelMethodID; }

bool CChanger::IsMethodKnown() { return false; }

bool CChanger::CompHasNoMethods() { return false; }

int CChanger::MaxBellsInComp() { return 3; }

void CChanger::SaveState(CRewind*, int) {}

void CChanger::RestoreState(CRewind*, int) {}

void CChanger::BuildCallChangeMethod() {}

CallType CChanger::GetStartCall(int* now) {
  if (now) *now = 0;
  return CALL_NONE;
}

bool CChanger::StartComposition(std::string&) {
  m_bRestored = false;
  m_pMethod = LookUpMethod(m_nSelMethodID);
  m_bCallMade = false;
  return true;
}

void CChanger::SetComposition(CMethComp* methComp, int) {
  if (methComp) m_pMethComp = methComp;
  Reset();
}

bool CChanger::NextCompositionChange(std::string& row) {
  m_bStepping = true;
  SelectNextMethod();
  if (NextChange(row, m_nRequestedCall, true)) {
    m_nRequestedCall = CALL_NONE;
    return true;
  }
  return false;
}

bool CChanger::SelectNextMethod() {
  m_nNewMethodID = -1;
  if (ChangesLeftInLead() != 0) return false;
  if (m_nSelMethodID == -1) return false;
  if (m_nSelMethodID != m_nMethodID) {
    CMethod* method = LookUpMethod(m_nSelMethodID);
    StartMethod(method);
    m_nNewMethodID = m_nMethodID;
  }
  m_nSelMethodID = -1;
  return true;
}

void CChanger::RefreshPointers() {
  if (m_pMethod && m_pMethod != &m_CallChangeMethod) {
    CMethod* method = LookUpMethod(m_nMethodID);
    if (method) {
      m_pMethod = method;
      m_pNotation = &method->m_strNotationExp;
    }
  }
}

CMethod* CChanger::LookUpMethod(int) { return nullptr; }
