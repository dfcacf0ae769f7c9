#pragma once
// Free ringing for the reconstructor's tests and benchmark: the blows a band makes ringing a
// list of rows with human timing, and the rows the striking record ends up with.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/bell_chars.h"
#include "striking/sp_striking_buffer.h"
#include "striking/striking_stats.h"

struct FreeBlow {
  int bell;
  uint32_t time;
  int row;    // the row it was rung in
  int place;  // its place in that row
};

struct FreeTiming {
  int interval = 250;      // ms between blows
  double jitterMs = 0;     // RMS of each blow's error, normal
  uint32_t seed = 1;
  uint32_t start = 5000;
};

// Rows on handstroke first, a handstroke gap of one interval before every handstroke row but the
// first; the blows in the order they sound.
inline std::vector<FreeBlow> RingRows(const std::vector<std::string>& rows, const FreeTiming& timing) {
  std::mt19937 random(timing.seed);
  std::normal_distribution<double> jitter(0.0, timing.jitterMs > 0 ? timing.jitterMs : 1.0);
  std::vector<FreeBlow> blows;
  double rowStart = timing.start;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0 && r % 2 == 0) rowStart += timing.interval;  // handstroke gap
    for (std::size_t p = 0; p < rows[r].size(); ++p) {
      double t = rowStart + static_cast<double>(p) * timing.interval;
      if (timing.jitterMs > 0) t += jitter(random);
      blows.push_back({BellIndex(rows[r][p]), static_cast<uint32_t>(std::lround(t)),
                       static_cast<int>(r), static_cast<int>(p)});
    }
    rowStart += static_cast<double>(rows[r].size()) * timing.interval;
  }
  std::stable_sort(blows.begin(), blows.end(),
                   [](const FreeBlow& a, const FreeBlow& b) { return a.time < b.time; });
  return blows;
}

// Plain hunt on n bells from rounds, `changes` changes, then rounds again once.
inline std::vector<std::string> PlainHunt(int n, int changes, int roundsBefore = 2) {
  std::vector<std::string> rows(static_cast<std::size_t>(roundsBefore), Rounds(n));
  std::string row = Rounds(n);
  for (int c = 0; c < changes; ++c) {
    for (int p = c % 2 == 0 ? 0 : 1; p + 1 < n; p += 2) std::swap(row[p], row[p + 1]);
    rows.push_back(row);
  }
  return rows;
}

class TestStrikingOwner : public IStrikingRecordOwner {
 public:
  explicit TestStrikingOwner(int bells) : m_bells(bells) {}
  CStrikingStats& GetStrikingRecord() override { return m_stats; }
  int GetStrikingBells() const override { return m_bells; }
  CStrikingStats m_stats;
  int m_bells;
};

// One row of the record: its stroke and the bells in the order they were recorded.
struct RecordedRow {
  int stroke;
  std::string bells;
  std::vector<uint32_t> times;
  std::vector<float> places;
};

inline std::vector<RecordedRow> RecordedRows(const CStrikingStats& stats) {
  std::vector<RecordedRow> rows;
  for (int r = 0; r < stats.m_nRows; ++r) {
    const int first = stats.m_RowStart[r] & ROW_START_INDEX_MASK;
    const int end = r + 1 < stats.m_nRows ? (stats.m_RowStart[r + 1] & ROW_START_INDEX_MASK)
                                          : stats.m_nBlows;
    RecordedRow row{(stats.m_RowStart[r] & ROW_HANDSTROKE) ? 1 : 0, "", {}, {}};
    for (int i = first; i < end; ++i) {
      row.bells += stats.m_Blows[i].bell;
      row.times.push_back(stats.m_Blows[i].time);
      row.places.push_back(stats.m_Blows[i].fplace);
    }
    rows.push_back(row);
  }
  return rows;
}
