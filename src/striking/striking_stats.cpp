#include "striking/striking_stats.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/bell_chars.h"
#include "platform/user_prompts.h"

const char* const g_BlowTypeNames[BLOW_TYPE_COUNT] = {
    "Any blow", "Hunt Up", "Hunt Down", "Dodge Up", "Dodge Down", "Place Up", "Place Down",
    "Long Place"};

namespace {

// Points for one measured blow by its error in ms: the nearer the better, none beyond an interval.
int PointsFor(int64_t absMs, int interval) {
  if (absMs >= interval) return 0;
  static constexpr struct { int below; int points; } kBands[] = {
      {25, 10}, {50, 9}, {75, 8}, {100, 7}, {125, 6}, {150, 5}, {200, 4}, {250, 3}, {350, 2}};
  for (const auto& band : kBands)
    if (absMs < band.below) return band.points;
  return 1;
}

}  // namespace

CStrikingStats::CStrikingStats()
    : m_RowStart(MAX_STRIKING_ROWS, 0), m_Blows(MAX_STRIKING_BLOWS) {
  Init(-1, true);
}

void CStrikingStats::Init(int nBells, bool clearBlows) {
  std::fill_n(m_HandErrSum, 24, 0);
  std::fill_n(m_HandAbsErrSum, 24, 0);
  std::fill_n(m_HandCount, 24, 0);
  std::fill_n(m_BackErrSum, 24, 0);
  std::fill_n(m_BackAbsErrSum, 24, 0);
  std::fill_n(m_BackCount, 24, 0);
  std::fill_n(m_Points, 24, 0);
  std::fill_n(&m_HandHist[0][0], 24 * STRIKE_HIST_BINS, 0);
  std::fill_n(&m_BackHist[0][0], 24 * STRIKE_HIST_BINS, 0);
  m_nHistMax = 0;
  m_nBells = nBells;
  m_nLowestBell = 24;
  m_bLive = true;
  if (clearBlows) {
    // Only the counts: the blow elements are overwritten as new blows come.
    m_nBlows = 0;
    m_nRows = 0;
    m_nLastLowndesBlow = -1;
    m_bSaved = true;
  }
}

int CStrikingStats::BlowTypeFor(char bellChar, int iplace) const {
  if (iplace == -1) return BLOW_ANY;
  int i = m_nBlows - 1;
  while (i >= 0 && m_Blows[i].bell != bellChar) --i;
  if (i < 0) return BLOW_LONG_PLACE;
  const CStrikingData& prev = m_Blows[i];
  const int p1 = prev.iplace;
  --i;
  while (i >= 0 && m_Blows[i].bell != bellChar) --i;
  if (i < 0) {
    if (iplace > p1) return BLOW_HUNT_UP;
    if (iplace < p1) return BLOW_HUNT_DOWN;
    return BLOW_LONG_PLACE;
  }
  const int p2 = m_Blows[i].iplace;
  if (iplace == p1) {
    if (iplace == p2) return BLOW_LONG_PLACE;
    return iplace < p2 ? BLOW_PLACE_DOWN : BLOW_PLACE_UP;
  }
  // Back to the place of two blows ago: the return step of a dodge, unless the previous blow was
  // itself such a return in the other direction, in which case the bell is hunting on.
  if (iplace == p2) {
    if (iplace < p1) return prev.type == BLOW_DODGE_DOWN ? BLOW_HUNT_DOWN : BLOW_DODGE_UP;
    return prev.type == BLOW_DODGE_UP ? BLOW_HUNT_UP : BLOW_DODGE_DOWN;
  }
  return iplace > p1 ? BLOW_HUNT_UP : BLOW_HUNT_DOWN;
}

void CStrikingStats::AddBlow(int bell, int stroke, bool firstOfRow, float fplace, int iplace,
                             uint32_t t) {
  m_nLowestBell = std::min(m_nLowestBell, bell);
  m_bSaved = false;
  // Once either table is full every further blow is dropped, so no row is left half recorded.
  if (m_nBlows >= MAX_STRIKING_BLOWS || m_nRows >= MAX_STRIKING_ROWS) return;
  if (firstOfRow) m_RowStart[m_nRows++] = m_nBlows | (stroke == 1 ? ROW_HANDSTROKE : 0);
  const char bellChar = g_BellChars[bell];
  CStrikingData& blow = m_Blows[m_nBlows];
  blow.type = BlowTypeFor(bellChar, iplace);
  blow.bell = bellChar;
  blow.fplace = fplace;
  blow.iplace = iplace;
  blow.error = STRIKE_ERROR_NONE;
  blow.stroke = stroke;
  blow.time = t;
  ++m_nBlows;
}

void CStrikingStats::SetError(int bell, int stroke, int errMs, uint32_t t) {
  if (m_nInterval <= 0) return;  // no interval to measure against
  const int64_t absMs = std::llabs(static_cast<int64_t>(errMs));
  m_Points[bell] += PointsFor(absMs, m_nInterval);

  // Integer division truncates toward zero, as the percent wants.
  const int e = static_cast<int>(static_cast<int64_t>(errMs) * 100 / m_nInterval);
  const bool hand = stroke != 0;
  int& binCount = (hand ? m_HandHist : m_BackHist)[bell][GetErrorBin(e)];
  ++binCount;
  m_nHistMax = std::max(m_nHistMax, binCount);
  (hand ? m_HandErrSum : m_BackErrSum)[bell] += e;
  (hand ? m_HandAbsErrSum : m_BackAbsErrSum)[bell] += std::abs(e);
  ++(hand ? m_HandCount : m_BackCount)[bell];
  m_bSaved = false;

  const char bellChar = g_BellChars[bell];
  for (int i = m_nBlows - 1; i >= 0; --i) {
    if (m_Blows[i].bell == bellChar && m_Blows[i].time == t) {
      m_Blows[i].error = e;
      return;
    }
  }
}

bool CStrikingStats::CanSaveLowndes(bool bWarn) {
  if (m_nBlows > m_nLastLowndesBlow + LOWNDES_MIN_BLOWS) return true;
  if (bWarn) {
    ShowPrompt("Not enough ringing to save striking (" + std::to_string(LOWNDES_MIN_BLOWS) +
                   " blows needed).",
               PromptIcon::Warning, PromptButtons::Ok, "Warning", true);
  }
  return false;
}
