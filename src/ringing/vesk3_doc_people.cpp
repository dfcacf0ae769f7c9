// People's bells: the lead manual bell and the call points of the row step. The countdowns
// that hand a bell back to the computer and the call-change moves are filled in by the
// people's-bells work; until then nobody holds a bell past a Clear.

#include <algorithm>

#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"

void CVesk3Doc::SetLeadManualBell(int bell) {
  ClearPersonBells(true);
  m_nLeadManualBell = bell;
  m_nLowestPersonBell = bell;
  GetRingingSound().SetPan(bell);
}

int CVesk3Doc::GetLeadManualBell() { return m_nLeadManualBell; }

void CVesk3Doc::ClearPersonBells(bool notify) {
  std::fill(std::begin(m_nPersonCountdown), std::end(m_nPersonCountdown), -1);
  if (!notify) return;
  m_nLowestPersonBell = -1;
  if (!m_actions.m_bRinging || m_actions.m_bPause)
    UpdateAllViews(nullptr, HINT_PERSON_BELLS_CHANGED);
}

bool CVesk3Doc::AllBellsAtHandstroke(bool allBells) {
  for (int i = 0; i < m_nBells; ++i)
    if ((allBells || m_nPersonCountdown[i] >= 0) && !m_bHandstrokeNext[i]) return false;
  return true;
}
