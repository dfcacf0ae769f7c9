// The double-clapper filter. A clapper can strike twice for one swing of the bell (it bounces
// back off the bow), and a sensor then reports two blows close together. While the bells are
// being rung up or down the blows come at any rhythm, so a short gap alone does not tell a
// bounce from a blow: each sensor keeps a score of how it has behaved. A strike coming sooner
// than the gap before it must still be at least a setting's worth of time after the last one;
// the setting runs from the treble's to the tenor's, heavier bells swinging more slowly.
// Once the ringing is in rows every strike counts.

#include <algorithm>

#include "external/ext_connections.h"
#include "options/options.h"
#include "platform/clock.h"
#include "ringing/vesk3_doc.h"

namespace {
constexpr int kUnknownScore = 1000000;  // the sensor has no score yet
constexpr int kClapperUnitMs = 16;      // one step of the double-clappering setting
}  // namespace

int CExtConnections::ClapperSetting(int sensor) const {
  const int treble = m_pOptions != nullptr ? m_pOptions->GetTrebleDoubleClapper() : 50;
  const int tenor = m_pOptions != nullptr ? m_pOptions->GetTenorDoubleClapper() : 60;
  if (sensor > 0 && sensor == m_nHighestSensor) return tenor;
  // With no bell row in use no sensor rings; the divisor is kept at 1 or more regardless.
  const int rows = std::max(1, m_nHighestSensor + 1);
  const float step = static_cast<float>(tenor - treble) / static_cast<float>(rows);
  return treble + static_cast<int>(std::max(0.0f, step * static_cast<float>(sensor)));
}

bool CExtConnections::AcceptStrike(int b) {
  if (IsRinging()) return true;
  if (b < 0 || b >= kSensorCount) return false;
  const auto at = [](int i) { return static_cast<std::size_t>(i); };
  const uint32_t now = GetTimeMs();
  const uint32_t gap = now - m_dwLastStrike[at(b)];
  m_dwLastStrike[at(b)] = now;
  const uint32_t prev = m_dwLastGap[at(b)];
  m_dwLastGap[at(b)] = gap;
  if (gap >= prev) return true;  // the interval did not shrink

  if (m_bResetFilters) {
    m_nScore.fill(kUnknownScore);
    m_nCandidate.fill(-1);
    m_bResetFilters = false;
  }
  const int v = ClapperSetting(b);
  int s = m_nScore[at(b)];
  const bool established = s > 0 && s != kUnknownScore;
  const int limit = established ? (v - 1 > 0 ? (v - 2) * kClapperUnitMs : 0) : v * kClapperUnitMs;
  const bool ok = static_cast<int32_t>(gap) >= limit;

  if (s == kUnknownScore) {
    s = 0;
  } else if (ok && !established) {
    // A lower sensor that has just begun to behave may be the one that is really bouncing:
    // hold this strike back once for each such sensor.
    for (int k = 0; k <= b - 2; ++k) {
      if (m_nScore[at(k)] != 1) continue;
      if (k != m_nCandidate[at(b)]) {
        m_nCandidate[at(b)] = k;
        --m_nScore[at(b)];
        return false;
      }
      m_nScore[at(k)] = kUnknownScore;
      m_nCandidate[at(b)] = -1;
    }
    m_nCandidate[at(b)] = -1;
    s = 0;
  } else if (!ok && established) {
    int m = 0;
    for (int k = 0; k < b; ++k) m = std::min(m, m_nScore[at(k)]);
    if (m < 0) {
      s = m;
    } else {
      for (int k = b + 1; k <= m_nHighestSensor && k < kSensorCount; ++k) {
        if (m_nScore[at(k)] >= 0) continue;
        if (m_nScore[at(k)] > -(k - b)) {
          ++m_nScore[at(b)];
          return true;
        }
        break;
      }
      s = 0;
    }
  }
  m_nScore[at(b)] = ok ? s + 1 : s - 1;
  return ok;
}
