// How long a row lasts and where it starts, from the times of the blows held.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "striking/sp_striking_buffer.h"

// Walks the held blows once. A bell's first blow not of stroke enters it in m_RowOrder and sets
// its gap to the time of its next held blow. A blow of stroke that is the bell's second or third
// held blow enters it in m_NextRowOrder. A bell with no later blow keeps gap 0, which means
// unmeasured.
void CSPStrikingBuffer::BuildGaps(int stroke) {
  std::fill_n(m_Gap, 24, 0);
  std::fill_n(m_RowOrder, 24, -1);
  std::fill_n(m_NextRowOrder, 24, -1);
  int earlier[24] = {};
  int inRow = 0;
  int inNext = 0;
  const std::size_t n = m_Blows.size();
  for (std::size_t i = 0; i < n; ++i) {
    const CSPStrikingData& blow = m_Blows[i];
    if (blow.bell < 0) continue;
    const int bell = blow.bell;
    if (blow.parity == stroke) {
      if ((earlier[bell] == 1 || earlier[bell] == 2) && inNext < 24) m_NextRowOrder[inNext++] = bell;
    } else if (m_Gap[bell] == 0) {
      if (inRow < 24) m_RowOrder[inRow++] = bell;
      for (std::size_t j = i + 1; j < n; ++j) {
        if (m_Blows[j].bell != bell) continue;
        const int32_t gap = static_cast<int32_t>(m_Blows[j].time - blow.time);
        // A zero difference is stored as 1 so the bell is not taken for unmeasured and still
        // counts in the estimate.
        m_Gap[bell] = gap == 0 ? 1 : gap;
        break;
      }
    }
    ++earlier[bell];
  }
}

// Pairs the two orders place by place; each mismatch must be two neighbours exchanged, and that
// pair is then stepped over. Each swap moves one interval from the bell that rang later in the
// next row to the one that rang earlier: with interval 250, gaps 2250 and 1750 both become 2000.
bool CSPStrikingBuffer::CorrectGapsForSwaps(int stroke) {
  if (m_nBellsHeard < 2) return true;
  const int n = std::min(m_nBellsHeard, 24);
  int swapAt[24];
  int swaps = 0;
  for (int i = 0; i < n; ++i) {
    if (m_RowOrder[i] == m_NextRowOrder[i]) continue;
    if (i + 1 >= 24 || m_RowOrder[i] != m_NextRowOrder[i + 1] ||
        m_RowOrder[i + 1] != m_NextRowOrder[i])
      return false;
    swapAt[swaps++] = i;
    ++i;
  }
  // The span a gap should show: the row length, plus the handstroke gap for stroke 1.
  const int64_t expected = static_cast<int64_t>(m_nRowLength) + (stroke == 1 ? m_nHandstrokeGap : 0);
  for (int s = 0; s < swaps; ++s) {
    const int later = m_RowOrder[swapAt[s]];        // one place later in the next row
    const int earlierBell = m_RowOrder[swapAt[s] + 1];
    if (later < 0 || earlierBell < 0 || m_Gap[later] == 0 || m_Gap[earlierBell] == 0) continue;
    // When only one of the two is a known outlier and the other's gap already fits, the swap
    // is the outlier's doing: leave both.
    const bool laterPenalised = m_Penalty[later] > 0;
    if (laterPenalised != (m_Penalty[earlierBell] > 0)) {
      const int other = laterPenalised ? earlierBell : later;
      if (std::llabs(m_Gap[other] - expected) <= m_nInterval / 2) continue;
    }
    m_Gap[later] = static_cast<int32_t>(static_cast<uint32_t>(m_Gap[later]) -
                                        static_cast<uint32_t>(m_nInterval));
    m_Gap[earlierBell] = static_cast<int32_t>(static_cast<uint32_t>(m_Gap[earlierBell]) +
                                              static_cast<uint32_t>(m_nInterval));
  }
  return true;
}

// Averages the corrected gaps. When the orders cannot be paired it uses a trimmed mean. Otherwise
// it takes the gaps that lie near the mean of the unpenalised bells, updating m_Penalty as it
// goes.
int CSPStrikingBuffer::EstimateRowLength(int stroke) {
  BuildGaps(stroke);
  const bool ok = CorrectGapsForSwaps(stroke);
  // The last estimate of the same span, returned when no bell has a gap.
  const int previous = static_cast<int>(static_cast<int64_t>(m_nRowLength) +
                                       (stroke == 1 ? m_nHandstrokeGap : 0));

  int64_t gapSum = 0;
  int gaps = 0;
  for (int b = 0; b < 24; ++b) {
    if (m_Gap[b] == 0) continue;
    gapSum += m_Gap[b];
    ++gaps;
  }
  const auto meanOfGaps = [&] { return gaps > 0 ? static_cast<int>(gapSum / gaps) : previous; };

  if (!ok) {
    // The rows are too far apart to pair the bells up: a trimmed mean of the gaps.
    if (m_nBellsHeard <= 2) return meanOfGaps();
    uint32_t sum = 0;
    int largest = 0;
    int smallest = 0;
    bool any = false;
    for (int b = 0; b < 24; ++b) {
      if (m_Gap[b] == 0) continue;
      sum += static_cast<uint32_t>(m_Gap[b]);
      largest = any ? std::max(largest, m_Gap[b]) : m_Gap[b];
      smallest = any ? std::min(smallest, m_Gap[b]) : m_Gap[b];
      any = true;
    }
    // Drops the largest and smallest gap: gaps 1900, 2000, 2050, 2400 from four bells give (8350 -
    // 2400 - 1900) / 2 = 2025.
    return static_cast<int>((sum - static_cast<uint32_t>(largest) - static_cast<uint32_t>(smallest)) /
                            static_cast<uint32_t>(m_nBellsHeard - 2));
  }

  // Bells that missed this row or were outliers lately earn back some trust and sit this one out.
  int64_t cleanSum = 0;
  int clean = 0;
  for (int b = 0; b < 24; ++b) {
    if (m_Gap[b] == 0 || m_Penalty[b] > 0) {
      if (m_Penalty[b] > 0) --m_Penalty[b];
    } else {
      cleanSum += m_Gap[b];
      ++clean;
    }
  }
  const int mean = clean > 0 ? static_cast<int>(cleanSum / clean) : meanOfGaps();

  // The spread of every measured gap about the clean mean sets the outlier threshold, never under
  // 10 ms. Gaps 2000, 2000, 2000, 2100 with mean 2025 give squares of 7500 and a spread of
  // sqrt(7500 / 4) ≈ 43, so 2100 is an outlier and the result is 2000.
  uint32_t squares = 0;
  for (int b = 0; b < 24; ++b) {
    if (m_Gap[b] == 0) continue;
    const int64_t d = static_cast<int64_t>(m_Gap[b]) - mean;
    squares += static_cast<uint32_t>(static_cast<uint64_t>(d * d));
  }
  const double spread = std::sqrt(static_cast<double>(squares) / m_nBellsHeard);
  const int threshold = std::max(static_cast<int>(spread), 10);

  int64_t countedSum = 0;
  int counted = 0;
  for (int b = 0; b < 24; ++b) {
    if (m_Gap[b] == 0) continue;
    if (std::llabs(static_cast<int64_t>(m_Gap[b]) - mean) <= threshold) {
      countedSum += m_Gap[b];
      ++counted;
    } else {
      // Two points make the bell sit out the clean mean of the next two estimates, unless the loop
      // below releases it.
      m_Penalty[b] += 2;
    }
  }
  int cleanBells = 0;
  for (int b = 0; b < 24; ++b)
    if (m_Gap[b] != 0 && m_Penalty[b] == 0) ++cleanBells;
  // Never leave fewer than half the band trusted.
  while (cleanBells < m_nBellsHeard / 2) {
    bool anyPenalty = false;
    for (int b = 0; b < 24; ++b) {
      if (m_Penalty[b] <= 0) continue;
      anyPenalty = true;
      if (--m_Penalty[b] == 0) ++cleanBells;
    }
    if (!anyPenalty) break;
  }
  return counted > 0 ? static_cast<int>(countedSum / counted) : mean;
}

// A blow of the other parity restarts the run; removed blows are passed over without breaking it.
int CSPStrikingBuffer::FirstRun(int parity) const {
  if (m_nBellsHeard < 1) return -1;
  int run = 0;
  int first = -1;
  for (std::size_t i = 0; i < m_Blows.size(); ++i) {
    if (m_Blows[i].bell < 0) continue;
    if (m_Blows[i].parity != parity) {
      run = 0;
      continue;
    }
    if (run == 0) first = static_cast<int>(i);
    if (++run == m_nBellsHeard) return first;
  }
  return -1;
}

// The stroke's row start becomes the time of the run's first blow; with no run it stays as it was.
void CSPStrikingBuffer::FindRowStart(int stroke) {
  const int first = FirstRun(stroke);
  if (first >= 0) RowStartOf(stroke) = m_Blows[first].time;
}

namespace {

// Moves a row start by shift ms, either way, on the wrapping clock.
void MoveStart(uint32_t& start, int64_t shift) {
  // Narrowing through int32_t turns a negative shift into the unsigned amount that steps the start
  // back.
  start += static_cast<uint32_t>(static_cast<int32_t>(shift));
}

}  // namespace

// Takes the first run of blows of stroke and compares each with its slot, the start plus j
// intervals, then moves the start in two steps.
void CSPStrikingBuffer::AdjustRowStart(int stroke) {
  const int first = FirstRun(stroke);
  if (first < 0) return;
  const int n = m_nBellsHeard;
  const int64_t interval = m_nInterval;
  uint32_t& start = RowStartOf(stroke);

  int run[24];
  int taken = 0;
  for (std::size_t i = static_cast<std::size_t>(first); i < m_Blows.size() && taken < n; ++i)
    if (m_Blows[i].bell >= 0) run[taken++] = static_cast<int>(i);
  const auto offset = [&](int j) {
    const uint32_t ideal = start + static_cast<uint32_t>(j * interval);
    // Signed ms from the slot, read on the wrapping clock.
    return static_cast<int64_t>(static_cast<int32_t>(m_Blows[run[j]].time - ideal));
  };

  // Whole run early or whole run late: move the start.
  const int64_t dFirst = offset(0);
  const int64_t dLast = offset(n - 1);
  const bool late = dFirst > 0;
  if (late == (dLast > 0)) {
    bool shiftIt = true;
    int64_t shift = 0;
    // When both ends are more than half an interval off, the start moves by the mean of the two:
    // with interval 250 and both 200 late, it moves 200 later. Otherwise it moves by the mean of
    // all offsets, and only if all of them lie on the first one's side.
    if (std::llabs(dFirst) > interval / 2 && std::llabs(dLast) > interval / 2) {
      shift = (dFirst + dLast) / 2;
    } else {
      int64_t sum = 0;
      for (int j = 0; j < n; ++j) {
        const int64_t d = offset(j);
        if ((d > 0) != late) shiftIt = false;
        sum += d;
      }
      shift = sum / n;
    }
    if (shiftIt) MoveStart(start, shift);
  }

  // Then centre the trusted bells on their nearest slots.
  if (interval <= 0) return;
  int64_t sum = 0;
  int count = 0;
  for (int j = 0; j < n; ++j) {
    const CSPStrikingData& blow = m_Blows[run[j]];
    if (m_Penalty[blow.bell] != 0) continue;
    const int64_t d = static_cast<int32_t>(blow.time - start);
    // Distance to the nearest slot: with interval 250, d = 510 gives 635 / 250 = 2 slots, so the
    // blow is 10 ms late.
    sum += d - interval * ((d + interval / 2) / interval);
    ++count;
  }
  if (count == 0) return;
  const int64_t shift = sum / count;
  if (shift != 0) MoveStart(start, shift);
}
