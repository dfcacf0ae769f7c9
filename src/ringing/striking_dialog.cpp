/*
 * Edits the view's striking sets through the pointers it was given. SelectSet points at the
 * current set's records and its All On, All Off and Link flags. Each record handler then writes to
 * the entry for m_nBell in that set, and Shown turns that record back into control positions.
 * SelectSet must run before any handler, since Record() reads through m_pSet.
 */
#include "ringing/striking_dialog.h"

#include <algorithm>

#include "ringing/bells_view.h"

namespace {

int Clamp(int pos, int lo, int hi) { return std::clamp(pos, lo, hi); }

}  // namespace

CStrikingDialog::CStrikingDialog(bool* pUseSetA, BellStrikingControls* pSetA,
                                 BellStrikingControls* pSetB, bool* pAllOffA, bool* pAllOffB,
                                 bool* pAllOnA, bool* pAllOnB, bool* pLinkA, bool* pLinkB)
    : m_pUseSetA(pUseSetA),
      m_pSetA(pSetA),
      m_pSetB(pSetB),
      m_pAllOffA(pAllOffA),
      m_pAllOffB(pAllOffB),
      m_pAllOnA(pAllOnA),
      m_pAllOnB(pAllOnB),
      m_pLinkA(pLinkA),
      m_pLinkB(pLinkB) {
  SelectSet();
}

CStrikingDialog::CStrikingDialog(CBellsView& view)
    : CStrikingDialog(&view.m_bUseSetA, view.m_StrikingSetA, view.m_StrikingSetB,
                      &view.m_bAllOffA, &view.m_bAllOffB, &view.m_bAllOnA, &view.m_bAllOnB,
                      &view.m_bLinkHBA, &view.m_bLinkHBB) {}

// Picks again on opening, since the view may have switched sets since construction.
void CStrikingDialog::OnInitDialog() { SelectSet(); }

void CStrikingDialog::SelectSet() {
  const bool a = *m_pUseSetA;
  m_pSet = a ? m_pSetA : m_pSetB;
  m_pAllOff = a ? m_pAllOffA : m_pAllOffB;
  m_pAllOn = a ? m_pAllOnA : m_pAllOnB;
  m_pLink = a ? m_pLinkA : m_pLinkB;
}

void CStrikingDialog::ResetBell(int bell) {
  if (bell >= 0 && bell < kStrikingSetBells) m_pSet[bell].Reset();
}

// An out-of-range bell is clamped, so 30 shows bell 23 and -1 shows bell 0.
void CStrikingDialog::OnBellChosen(int bell) { m_nBell = Clamp(bell, 0, kStrikingSetBells - 1); }

void CStrikingDialog::OnShowBell(int bell) {
  if (bell != m_nBell) OnBellChosen(bell);
}

void CStrikingDialog::OnOwnBell(bool on) { Record().bOwnBell = on ? 1 : 0; }
void CStrikingDialog::OnExtBell(bool on) { Record().bExtBell = on ? 1 : 0; }

void CStrikingDialog::OnAllOn(bool on) {
  *m_pAllOn = on;
  // Turning one of All On and All Off on clears the other; turning it off leaves the other alone.
  if (on) *m_pAllOff = false;
}

void CStrikingDialog::OnAllOff(bool on) {
  *m_pAllOff = on;
  if (on) *m_pAllOn = false;
}

void CStrikingDialog::OnResetAll() {
  for (int bell = 0; bell < kStrikingSetBells; ++bell) ResetBell(bell);
  *m_pAllOff = false;
  *m_pAllOn = false;
}

void CStrikingDialog::OnHandSlider(int pos) {
  // Position 3 stores 15 percent, and 25 is clamped to 20, storing 100. With Link set, the other
  // stroke gets the same value.
  const int value = Clamp(pos, -kOffsetPositions, kOffsetPositions) * kOffsetStep;
  Record().nHandOffset = value;
  if (*m_pLink) Record().nBackOffset = value;
}

void CStrikingDialog::OnBackSlider(int pos) {
  const int value = Clamp(pos, -kOffsetPositions, kOffsetPositions) * kOffsetStep;
  Record().nBackOffset = value;
  if (*m_pLink) Record().nHandOffset = value;
}

void CStrikingDialog::OnHandUpDown(int pos) {
  // Position 4 stores 40; with Link set, both strokes get it.
  const int value = Clamp(pos, 0, kUnsteadyPositions) * kUnsteadyStep;
  Record().nHandUnsteady = value;
  if (*m_pLink) Record().nBackUnsteady = value;
}

void CStrikingDialog::OnBackUpDown(int pos) {
  const int value = Clamp(pos, 0, kUnsteadyPositions) * kUnsteadyStep;
  Record().nBackUnsteady = value;
  if (*m_pLink) Record().nHandUnsteady = value;
}

void CStrikingDialog::OnLink(bool on) {
  *m_pLink = on;
  // Turning Link off keeps the values. Turning it on copies the handstroke values to backstroke
  // for every bell of the current set only.
  if (!on) return;
  for (int bell = 0; bell < kStrikingSetBells; ++bell) {
    m_pSet[bell].nBackOffset = m_pSet[bell].nHandOffset;
    m_pSet[bell].nBackUnsteady = m_pSet[bell].nHandUnsteady;
  }
}

void CStrikingDialog::OnOnOff(bool on) { Record().bOn = on ? 1 : 0; }
void CStrikingDialog::OnSight(bool sight) { Record().bSight = sight ? 1 : 0; }
void CStrikingDialog::OnResetBell() { ResetBell(m_nBell); }

void CStrikingDialog::OnSetChosen(int entry) {
  *m_pUseSetA = entry == 0;
  SelectSet();
}

StrikingDialogShown CStrikingDialog::Shown() const {
  const BellStrikingControls& r = Record();
  StrikingDialogShown s;
  s.nBell = m_nBell;
  s.nSet = *m_pUseSetA ? 0 : 1;
  s.bOwnBell = r.bOwnBell != 0;
  s.bExtBell = r.bExtBell != 0;
  s.bAllOn = *m_pAllOn;
  s.bAllOff = *m_pAllOff;
  s.bLink = *m_pLink;
  // Division truncates toward zero, so an offset of 12 shows at position 2 and -7 at -1. The
  // percent text keeps the exact unsteadiness: 35 shows position 3 and "35%".
  s.nHandSlider = Clamp(r.nHandOffset / kOffsetStep, -kOffsetPositions, kOffsetPositions);
  s.nBackSlider = Clamp(r.nBackOffset / kOffsetStep, -kOffsetPositions, kOffsetPositions);
  s.nHandUpDown = Clamp(r.nHandUnsteady / kUnsteadyStep, 0, kUnsteadyPositions);
  s.nBackUpDown = Clamp(r.nBackUnsteady / kUnsteadyStep, 0, kUnsteadyPositions);
  s.strHandUnsteady = std::to_string(r.nHandUnsteady) + "%";
  s.strBackUnsteady = std::to_string(r.nBackUnsteady) + "%";
  s.bOn = r.bOn != 0;
  s.bSight = r.bSight != 0;
  return s;
}
