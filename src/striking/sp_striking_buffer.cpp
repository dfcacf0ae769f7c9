#include "striking/sp_striking_buffer.h"

#include <algorithm>

#include "platform/clock.h"
#include "striking/striking_stats.h"

namespace {
constexpr int kMaxRowSteps = 2 * static_cast<int>(SP_RESTART_GAP);
}  // namespace

void CSPStrikingBuffer::Init(IStrikingRecordOwner* owner) {
  std::fill_n(m_Count, 24, 0);
  std::fill_n(m_Held, 24, 0);
  std::fill_n(m_Penalty, 24, 0);
  if (owner) m_pDoc = owner;
  m_Blows.clear();
  m_dwBackRowStart = 0;
  m_dwHandRowStart = 0;
  m_bRowTiming = false;
  m_nBellsHeard = 0;
  m_nBellsReported = 0;
  m_dwLastBlow = 0;
  m_nInterval = 0;
  m_nRowLength = 0;
  m_nRows = 0;
  m_bFirstBlow = true;
  m_bFirstRow = true;
  m_nPhase = 1;
  m_nLowestBell = 24;
  // The handstroke gap is kept: the same band's next touch starts from it.
}

bool CSPStrikingBuffer::RowComplete(int bell, int wantParity) const {
  if (m_Held[bell] <= 1) return false;
  for (int b = 0; b < 24; ++b) {
    if (m_Count[b] == 0) continue;
    if (m_Held[b] < 2) return false;
    if (m_Held[b] == 2 && (m_Count[b] & 1) != wantParity) return false;
  }
  return true;
}

void CSPStrikingBuffer::AddBlow(int bell, uint32_t t) {
  if (bell < 0 || bell >= 24) return;
  if (t - m_dwLastBlow > SP_RESTART_GAP) {
    // A new touch: what is held goes on with the last timing; the band size last reported stays,
    // so the same band carries on in the same record.
    Flush(t);
    const int reported = m_nBellsReported;
    Init(nullptr);
    m_nBellsReported = reported;
  }
  m_dwLastBlow = t;
  m_nLowestBell = std::min(m_nLowestBell, bell);
  const bool firstOfBell = m_Count[bell] == 0;
  m_Count[bell] += StrokesSinceLastBlow(bell, t);
  m_LastBlowOf[bell] = t;
  const int parity = m_Count[bell] & 1;
  m_Blows.push_back({bell, t, parity, false});
  ++m_Held[bell];

  if (firstOfBell) {
    if (m_bFirstBlow) {
      m_dwHandRowStart = t;
      m_bFirstBlow = false;
    }
    ++m_nBellsHeard;
    return;
  }

  if (m_nPhase == 1) {
    // The handstroke row is complete once every bell has rung its backstroke after it.
    if (parity != 0 || !RowComplete(bell, 0)) return;
    ++m_nRows;
    if (m_bFirstRow) {
      m_bFirstRow = false;
      if (m_nBellsHeard != m_nBellsReported && m_nBellsHeard > 2) {
        if (m_pDoc) m_pDoc->GetStrikingRecord().Init(m_pDoc->GetStrikingBells(), true);
        m_nBellsReported = m_nBellsHeard;
      }
    }
    m_nRowLength = EstimateRowLength(0);
    m_nInterval = m_nRowLength / m_nBellsHeard;
    const uint32_t oldStart = m_dwHandRowStart;
    if (AllBellsOnStroke(0))
      AdjustRowStart(1);
    else
      FindRowStart(1);
    const uint32_t newStart = m_dwHandRowStart;
    if (MsAfter(newStart, oldStart) > m_nRowLength) {
      // The ringing moved on by more than a row: what came before goes on with the old timing.
      m_dwHandRowStart = oldStart;
      Flush(newStart - static_cast<uint32_t>(m_nInterval));
      m_dwHandRowStart = newStart;
    }
    m_dwBackRowStart = m_dwHandRowStart + static_cast<uint32_t>(m_nRowLength);
    m_bRowTiming = true;
    EmitRow(m_dwHandRowStart, 1, m_dwBackRowStart,
            m_dwBackRowStart - static_cast<uint32_t>(m_nInterval / 2));
    Purge(1);
    m_nPhase = 0;
  } else {
    if (parity != 1 || !RowComplete(bell, 1)) return;
    ++m_nRows;
    const int backAndGap = EstimateRowLength(1);
    m_nHandstrokeGap = static_cast<int>(static_cast<int64_t>(backAndGap) - m_nRowLength);
    if (m_nHandstrokeGap < 0) {
      m_nHandstrokeGap = 0;
      m_nInterval = backAndGap / m_nBellsHeard;
    }
    m_dwHandRowStart = m_dwBackRowStart + static_cast<uint32_t>(backAndGap);
    EmitRow(m_dwBackRowStart, 0, m_dwHandRowStart,
            m_dwHandRowStart -
                static_cast<uint32_t>((static_cast<int64_t>(m_nHandstrokeGap) + m_nInterval) / 2));
    Purge(0);
    m_nPhase = 1;
  }
}

int CSPStrikingBuffer::StrokesSinceLastBlow(int bell, uint32_t t) const {
  // Until both strokes have been measured every blow is the bell's next stroke.
  if (m_Count[bell] == 0 || m_nRows < 2 || m_nRowLength < 1) return 1;
  // A bell strikes about once a row. A blow long after its last one follows a missed blow, and
  // one within half a row of it is an extra strike on the same stroke; either would otherwise
  // leave the bell on the wrong stroke for the rest of the touch.
  const int64_t row = m_nRowLength + m_nHandstrokeGap / 2;
  const int64_t since = MsAfter(t, m_LastBlowOf[bell]);
  if (since < row / 2) return 0;
  return static_cast<int>((since + row / 2) / row);
}

void CSPStrikingBuffer::HandOn(const CSPStrikingData& blow, int stroke, bool firstOfRow,
                               uint32_t rowStart, int orderInRow) {
  if (!m_pDoc) return;
  // Without an interval the blows stand in the order they came.
  float place = m_nInterval > 0
                    ? static_cast<float>(static_cast<int32_t>(blow.time - rowStart)) /
                          static_cast<float>(m_nInterval)
                    : static_cast<float>(orderInRow);
  if (place < -1.0f) place = -1.0f;
  place += static_cast<float>(m_nLowestBell);
  m_pDoc->GetStrikingRecord().AddBlow(blow.bell, stroke, firstOfRow, place, -1, blow.time);
}

void CSPStrikingBuffer::EmitRow(uint32_t start, int stroke, uint32_t nextStart, uint32_t cutOff) {
  const uint32_t rowEnd =
      start + static_cast<uint32_t>(m_nBellsHeard + 1) * static_cast<uint32_t>(m_nInterval);
  int emitted = 0;
  for (CSPStrikingData& blow : m_Blows) {
    if (blow.emitted || blow.bell < 0) continue;
    if (MsAfter(blow.time, nextStart) >= 0 || MsAfter(blow.time, rowEnd) >= 0) break;
    if (blow.parity != stroke && MsAfter(blow.time, cutOff) >= 0) break;
    HandOn(blow, stroke, emitted == 0, start, emitted);
    blow.emitted = true;
    ++emitted;
  }
}

void CSPStrikingBuffer::Purge(int stroke) {
  const uint32_t middle = m_dwHandRowStart + MsAfter(m_dwBackRowStart, m_dwHandRowStart) / 2;
  for (int i = static_cast<int>(m_Blows.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(m_Blows.size())) continue;
    const CSPStrikingData& blow = m_Blows[i];
    if (blow.bell < 0 || (blow.emitted && (blow.parity == stroke || MsAfter(blow.time, middle) < 0)))
      RemoveBlow(i);
  }
}

void CSPStrikingBuffer::RemoveBlow(int index) {
  if (index < 0 || index >= static_cast<int>(m_Blows.size())) return;
  const int bell = m_Blows[index].bell;
  if (bell >= 0) {
    // Earlier blows of the bell that no row took go with it.
    for (int i = 0; i < index; ++i) {
      if (m_Blows[i].bell == bell) {
        m_Blows[i].bell = -1;
        --m_Held[bell];
      }
    }
    --m_Held[bell];
  }
  m_Blows.erase(m_Blows.begin() + index);
}

bool CSPStrikingBuffer::AllBellsOnStroke(int parity) const {
  for (int b = 0; b < 24; ++b)
    if (m_Count[b] > 0 && (m_Count[b] & 1) != parity) return false;
  return true;
}

void CSPStrikingBuffer::Flush(uint32_t upTo) {
  if (!m_bRowTiming || m_nRowLength < 1 || m_nInterval < 1) {
    m_Blows.clear();
    std::fill_n(m_Held, 24, 0);
    return;
  }
  const uint32_t rowLength = static_cast<uint32_t>(m_nRowLength);
  const uint32_t interval = static_cast<uint32_t>(m_nInterval);
  const uint32_t gap = static_cast<uint32_t>(m_nHandstrokeGap);
  int stroke = MsAfter(m_dwHandRowStart, m_dwBackRowStart) > 0 ? 1 : 0;
  uint32_t start = stroke == 1 ? m_dwHandRowStart : m_dwBackRowStart;
  uint32_t next = start + rowLength + (stroke == 0 ? gap : 0);
  int inRow = 0;

  std::size_t stop = 0;
  for (; stop < m_Blows.size(); ++stop) {
    CSPStrikingData& blow = m_Blows[stop];
    if (upTo != kFlushAll && MsAfter(blow.time, upTo) >= 0) break;
    if (blow.emitted || blow.bell < 0) continue;
    // Each step moves the row on by at least a millisecond; the cap is a bound against a blow
    // that lies before the row it would have to fit.
    for (int steps = 0; steps < kMaxRowSteps; ++steps) {
      const bool fits = MsAfter(blow.time, next) < 0 &&
                        MsAfter(blow.time, start + rowLength + interval) < 0 &&
                        (blow.parity == stroke || MsAfter(next, blow.time + interval) >= 0);
      if (fits) break;
      start = next;
      stroke ^= 1;
      // The row after a backstroke row is a handstroke row, which the handstroke gap precedes.
      next = start + rowLength + (stroke == 0 ? gap : 0);
      inRow = 0;
    }
    HandOn(blow, stroke, inRow == 0, start, inRow);
    blow.emitted = true;
    ++inRow;
  }
  for (int i = static_cast<int>(stop) - 1; i >= 0; --i) {
    if (i < static_cast<int>(m_Blows.size())) RemoveBlow(i);
  }
}
