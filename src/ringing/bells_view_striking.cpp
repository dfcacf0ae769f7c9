// The computer's striking in the bells view: the two sets of striking controls and the
// interval before each blow that they give.

#include <algorithm>
#include <chrono>

#include "options/options.h"
#include "ringing/bells_view.h"

void CBellsView::InitStrikingControls() {
  for (int i = 0; i < kStrikingSetBells; ++i) {
    m_StrikingSetA[i].Reset();
    m_StrikingSetB[i].Reset();
  }
  m_bUseSetA = true;
  m_bAllOnA = m_bAllOnB = false;
  m_bAllOffA = m_bAllOffB = false;
  m_bLinkHBA = m_bLinkHBB = true;
  m_nStrokeOffset = 0;
  SeedRandom15(static_cast<uint32_t>(
      std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1)));
}

const BellStrikingControls* CBellsView::GetStrikingRecord(int bell) const {
  if (bell < 0 || bell >= kStrikingSetBells) return nullptr;
  return m_bUseSetA ? &m_StrikingSetA[bell] : &m_StrikingSetB[bell];
}

int CBellsView::GetStrokePercent(int bell) {
  if (IsWeightedRingers()) {
    // Heavier bells strike ahead of the rhythm; the striking controls play no part.
    const int offset = -10 * WeightedRingerAdvance(GetNumBells(), bell);
    const int percent = 100 + offset - m_nStrokeOffset;
    m_nStrokeOffset = offset;
    return std::max(1, percent);
  }
  if (m_bUseSetA ? m_bAllOffA : m_bAllOffB) {
    m_nStrokeOffset = 0;
    return 100;
  }
  const BellStrikingControls* r = GetStrikingRecord(bell);
  const bool allOn = m_bUseSetA ? m_bAllOnA : m_bAllOnB;
  // A blow on no bell of the stage has no error of its own.
  const bool applies = r != nullptr && (allOn || r->bOn != 0);
  int e = 0;
  if (applies) {
    const bool hand = IsHandstrokeRow();
    const int offset = hand ? r->nHandOffset : r->nBackOffset;
    const int unsteady = hand ? r->nHandUnsteady : r->nBackUnsteady;
    e = offset + GaussRandom() * unsteady / 32;  // truncates toward zero
  }
  if (applies && r->bSight != 0) {
    // The error carries on: later blows keep the shift until a Rhythm bell takes it out.
    const int off = m_nStrokeOffset + e;
    if (off > 99) {
      m_nStrokeOffset = 99;
      e -= off - 99;
    } else if (off < -99) {
      m_nStrokeOffset = -99;
      e += -99 - off;
    } else {
      m_nStrokeOffset = off;
    }
    return std::max(1, std::max(e, -99) + 100);
  }
  // Rhythm: the blow lies e from its rhythmic time, whatever the blows before did.
  if (e > 99) e = 99;
  if (e - m_nStrokeOffset < -99) e = m_nStrokeOffset - 99;
  const int percent = 100 + e - m_nStrokeOffset;
  m_nStrokeOffset = e;
  return std::max(1, percent);
}

bool CBellsView::HasBadStriking() const {
  const int n = std::clamp(GetNumBells(), 0, kStrikingSetBells);
  for (const BellStrikingControls* set : {m_StrikingSetA, m_StrikingSetB})
    for (int i = 0; i < n; ++i)
      if (set[i].nHandOffset != 0 || set[i].nBackOffset != 0 || set[i].nHandUnsteady != 0 ||
          set[i].nBackUnsteady != 0)
        return true;
  return false;
}

bool CBellsView::IsExtBellEnabled(int bell) const {
  const BellStrikingControls* r = GetStrikingRecord(bell);
  return r != nullptr && r->bExtBell != 0;
}

bool CBellsView::IsOwnBell(int bell) const {
  const BellStrikingControls* r = GetStrikingRecord(bell);
  return r != nullptr && r->bOwnBell != 0;
}

bool CBellsView::IsWeightedRingers() const {
  return m_bMovingRingers && g_pOptions != nullptr && g_pOptions->GetWeightedBells();
}

int CBellsView::GetNumBells() const { return m_pClockDoc != nullptr ? m_pClockDoc->GetBells() : 0; }
bool CBellsView::IsHandstrokeRow() const {
  return m_pClockDoc == nullptr || m_pClockDoc->IsHandstrokeRow();
}
