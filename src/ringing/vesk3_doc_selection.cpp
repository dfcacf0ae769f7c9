// Choosing what to ring: compositions and methods of the collection, and the number of bells
// that follows from them.

#include <string>
#include <vector>

#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"

// When the rounds-stop kind changes, the plain stop-at-rounds switch is set aside or brought back.
// Example: moving to a composition with its own rounds stop while the switch is on stores on and
// turns it off. Going back restores on. Nothing is swapped for the first composition.
void CVesk3Doc::SetComposition(CMethComp* pMethComp, int compID, bool previousRoundsStop) {
  const bool hadComposition = m_changer.m_pComp != nullptr;
  m_changer.SetComposition(pMethComp, compID);
  if (!hadComposition) return;
  const bool roundsStop = m_changer.HasRoundsStop();
  if (roundsStop == previousRoundsStop) return;
  if (roundsStop) {
    // The composition's own count ends it: the plain-method switch waits aside.
    m_actions.m_bSavedStopAtRounds = m_actions.m_bStopAtRounds;
    m_actions.m_bStopAtRounds = false;
  } else {
    m_actions.m_bStopAtRounds = m_actions.m_bSavedStopAtRounds;
  }
}

void CVesk3Doc::SelectComposition(int compID) {
  // A value of -1 keeps the current composition and only recomputes the bells and resets the
  // counters.
  if (compID != -1) {
    const bool previous = m_changer.m_pComp != nullptr && m_changer.HasRoundsStop();
    SetComposition(nullptr, compID, previous);
  }
  m_nBellsNeeded = m_changer.MaxBellsInComp();
  // An even number of bells, with a tenor behind odd stages (Doubles may go without).
  int bells = m_nBellsNeeded;
  // Example: 7 bells needed gives 8. 5 gives 6 unless the tenor-behind-Doubles option is off, in
  // which case it stays 5. 6 stays 6.
  if (bells % 2 != 0 && !(bells == 5 && !m_options.GetTenorBehindDoubles())) ++bells;
  SetNumberOfBells(bells);
  m_nChanges = 0;
  m_nElapsed = 0;
  ClearPersonBells(false);
  m_actions.Reset();
}

void CVesk3Doc::SelectMethod(int methodID, bool notify) {
  m_changer.SetMethod(methodID);
  // The number of bells needed does not change in the middle of changes. The rows are only cleared
  // when not ringing.
  if (!m_bInChanges) m_nBellsNeeded = m_changer.MaxBellsInComp();
  if (!m_actions.m_bRinging && notify) {
    m_nRows = 0;
    UpdateAllViews(nullptr, HINT_SELECTION_CHANGED);
  }
}

void CVesk3Doc::DeleteComposition(int index) {
  if (!m_pMethComp || index < 0 || index >= static_cast<int>(m_pMethComp->m_Comps.size())) return;
  const int compID = m_pMethComp->m_Comps[static_cast<std::size_t>(index)].m_nCompID;
  // Deleting the composition in use reselects through SetComposition, passing its rounds-stop so
  // the switch can swap. Otherwise only the changer's pointers into the changed collection are
  // refreshed.
  if (m_changer.m_pComp && compID == m_changer.m_nCompID) {
    const bool roundsStop = m_changer.HasRoundsStop();
    m_pMethComp->DeleteComp(index);
    SetComposition(m_pMethComp.get(), -1, roundsStop);
  } else {
    m_pMethComp->DeleteComp(index);
    m_changer.RefreshPointers();
  }
  SetModifiedFlag();
  UpdateAllViews(nullptr, HINT_COMPOSITION_DELETED, static_cast<uintptr_t>(compID));
}

int CVesk3Doc::ChooseComposition() {
  // With fewer than two entries, 0 is returned and no dialog is shown. The preselection stays -1
  // when nothing matches.
  if (!m_pMethComp || m_pMethComp->m_Comps.size() < 2) return 0;
  std::vector<std::string> names;
  int preselect = -1;
  for (const CComp& comp : m_pMethComp->m_Comps) {
    if (m_changer.m_pComp && comp.m_nCompID == m_changer.m_nCompID)
      preselect = static_cast<int>(names.size());
    names.push_back(comp.m_strName);
  }
  return GetSelectDialog().Choose(names, preselect);
}

int CVesk3Doc::ChooseMethod() {
  if (!m_pMethComp || m_pMethComp->m_Methods.size() < 2) return 0;
  std::vector<std::string> names;
  int preselect = -1;
  // The list opens on the current composition's first method.
  const int firstMethodID = m_changer.GetFirstMethodID();
  for (const CMethod& method : m_pMethComp->m_Methods) {
    if (method.m_nMethodID == firstMethodID) preselect = static_cast<int>(names.size());
    names.push_back(method.m_strName);
  }
  return GetSelectDialog().Choose(names, preselect);
}

void CVesk3Doc::UpdateSelectionDisplays() {
  UpdateAllViews(nullptr, HINT_SELECTION_CHANGED);
  GetDocFrame().UpdateProgressChanges();
}
