#pragma once
// Which rows the striking review shows while a filter is chosen: the rows in which the bell
// being analysed made a chosen kind of blow at a chosen stroke, and the error sums of those
// blows that were measured. Also where each row's blows lie in the record.

#include <cstdint>
#include <vector>

#include "striking/striking_stats.h"

// The review's stroke filter.
enum StrokeFilter { STROKE_FILTER_BOTH = 0, STROKE_FILTER_HAND = 1, STROKE_FILTER_BACK = 2 };
inline constexpr int kStrokeFilterCount = 3;
extern const char* const g_StrokeFilterNames[kStrokeFilterCount];

// Indexes into StrikingFilter::sums.
enum FilterSum {
  FILTER_HAND_SUM = 0,
  FILTER_HAND_ABS_SUM = 1,
  FILTER_HAND_COUNT = 2,
  FILTER_BACK_SUM = 3,
  FILTER_BACK_ABS_SUM = 4,
  FILTER_BACK_COUNT = 5,
};

struct StrikingFilter {
  bool bFiltered = false;
  std::vector<int> rows;  // the row shown on each row line while filtered
  int64_t sums[6] = {};   // by FilterSum (64 bits: errors read from a file may be huge)
};

// The first blow of row r and its last (the last blow of the record for the last row). A row
// whose start lies past the blows recorded has no blows: last < first.
int RowFirstBlow(const CStrikingStats& stats, int r);
int RowLastBlow(const CStrikingStats& stats, int r);
bool IsHandstrokeRow(const CStrikingStats& stats, int r);

// The filter for the analysed bell (index, -1 none), the stroke filter and the blow type to
// keep (BLOW_ANY: any). Without a bell, or with both filters at their first entry, nothing is
// filtered.
StrikingFilter BuildStrikingFilter(const CStrikingStats& stats, int bell, int strokeFilter,
                                   int typeFilter);
