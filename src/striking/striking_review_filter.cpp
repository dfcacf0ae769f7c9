/*
 * Builds the striking review's filter from the record: the rows to show and the error sums of the
 * shown blows. BuildStrikingFilter reads each row's blow range and stroke from the packed
 * row-start entries, keeps a row at the chosen stroke where the analysed bell struck the chosen
 * blow type, and adds that bell's measured errors to the hand or back sums.
 */
#include "striking/striking_review_filter.h"

#include <algorithm>
#include <cstdlib>

#include "platform/bell_chars.h"

const char* const g_StrokeFilterNames[kStrokeFilterCount] = {"H + B", "Hand", "Back"};

int RowFirstBlow(const CStrikingStats& stats, int r) {
  return stats.m_RowStart[static_cast<std::size_t>(r)] & ROW_START_INDEX_MASK;
}

int RowLastBlow(const CStrikingStats& stats, int r) {
  // Clamping to the last used blow keeps a row start recorded past m_nBlows from reaching unused
  // blows.
  const int last = r + 1 < stats.m_nRows ? RowFirstBlow(stats, r + 1) - 1 : stats.m_nBlows - 1;
  return std::min(last, stats.m_nBlows - 1);
}

bool IsHandstrokeRow(const CStrikingStats& stats, int r) {
  return (stats.m_RowStart[static_cast<std::size_t>(r)] & ROW_HANDSTROKE) != 0;
}

StrikingFilter BuildStrikingFilter(const CStrikingStats& stats, int bell, int strokeFilter,
                                   int typeFilter) {
  StrikingFilter filter;
  if (bell < 0 || bell >= kMaxBells || (strokeFilter == STROKE_FILTER_BOTH && typeFilter == BLOW_ANY))
    return filter;
  filter.bFiltered = true;
  const char bellChar = g_BellChars[bell];
  for (int r = 0; r < stats.m_nRows; ++r) {
    const bool hand = IsHandstrokeRow(stats, r);
    if ((strokeFilter == STROKE_FILTER_HAND && !hand) ||
        (strokeFilter == STROKE_FILTER_BACK && hand))
      continue;
    bool kept = false;
    for (int i = RowFirstBlow(stats, r), last = RowLastBlow(stats, r); i <= last; ++i) {
      const CStrikingData& blow = stats.m_Blows[static_cast<std::size_t>(i)];
      if (blow.bell != bellChar || (typeFilter != BLOW_ANY && blow.type != typeFilter)) continue;
      // Each row is listed once; a matching but unmeasured blow still keeps its row.
      if (!kept) filter.rows.push_back(r);
      kept = true;
      if (blow.error == STRIKE_ERROR_NONE) continue;
      // Each stroke takes three slots in FilterSum order: signed sum, absolute sum, count.
      const int base = hand ? FILTER_HAND_SUM : FILTER_BACK_SUM;
      filter.sums[base] += blow.error;
      filter.sums[base + 1] += std::llabs(static_cast<int64_t>(blow.error));
      filter.sums[base + 2] += 1;
    }
  }
  return filter;
}
