// Which rows the striking review keeps for a bell, a kind of blow and a stroke, and the sums
// of the errors it shows for them.

#include <gtest/gtest.h>

#include <vector>

#include "review_record.h"
#include "striking/striking_review_filter.h"

namespace {

struct FilterCase {
  const char* name;
  int bell, stroke, type;
  bool filtered;
  std::vector<int> rows;
  int64_t sums[6];  // hand sum, abs, count; back sum, abs, count
};

// Bell 2 rings places 1,0,0,1,2,3: Long Place, Hunt Down, Place Down, then Hunt Up three times;
// bell 3 rings 2,3,3,2,1,0 and none of its blows were measured.
const FilterCase kCases[] = {
    {"no bell", -1, STROKE_FILTER_HAND, BLOW_HUNT_UP, false, {}, {}},
    {"first entries", 1, STROKE_FILTER_BOTH, BLOW_ANY, false, {}, {}},
    {"handstrokes", 1, STROKE_FILTER_HAND, BLOW_ANY, true, {0, 2, 4}, {90, 90, 3, 0, 0, 0}},
    {"backstrokes", 1, STROKE_FILTER_BACK, BLOW_ANY, true, {1, 3, 5}, {0, 0, 0, -120, 120, 3}},
    {"hunt up", 1, STROKE_FILTER_BOTH, BLOW_HUNT_UP, true, {3, 4, 5}, {50, 50, 1, -100, 100, 2}},
    {"hunt up at hand", 1, STROKE_FILTER_HAND, BLOW_HUNT_UP, true, {4}, {50, 50, 1, 0, 0, 0}},
    {"hunt down at hand", 1, STROKE_FILTER_HAND, BLOW_HUNT_DOWN, true, {}, {}},
    {"place down", 1, STROKE_FILTER_BOTH, BLOW_PLACE_DOWN, true, {2}, {30, 30, 1, 0, 0, 0}},
    {"long place", 1, STROKE_FILTER_BOTH, BLOW_LONG_PLACE, true, {0}, {10, 10, 1, 0, 0, 0}},
    {"unmeasured bell", 2, STROKE_FILTER_BOTH, BLOW_HUNT_DOWN, true, {3, 4, 5}, {}},
};

TEST(StrikingReviewFilter, KeepsTheRowsOfTheChosenBlowsAndSumsTheirErrors) {
  CStrikingStats stats;
  FillReviewRecord(stats);
  for (const FilterCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const StrikingFilter f = BuildStrikingFilter(stats, c.bell, c.stroke, c.type);
    EXPECT_EQ(f.bFiltered, c.filtered);
    EXPECT_EQ(f.rows, c.rows);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.sums[i], c.sums[i]) << "sum " << i;
  }
}

TEST(StrikingReviewFilter, RowsKnowTheirBlowsAndStrokes) {
  CStrikingStats stats;
  FillReviewRecord(stats);
  EXPECT_EQ(RowFirstBlow(stats, 1), 4);
  EXPECT_EQ(RowLastBlow(stats, 1), 7);
  EXPECT_EQ(RowLastBlow(stats, 5), 23);  // the last row runs to the last blow
  EXPECT_TRUE(IsHandstrokeRow(stats, 0));
  EXPECT_FALSE(IsHandstrokeRow(stats, 1));
}

TEST(StrikingReviewFilter, HugeErrorsFromAFileDoNotOverflowTheSums) {
  CStrikingStats stats;
  FillReviewRecord(stats);
  for (int i = 0; i < stats.m_nBlows; ++i)
    if (stats.m_Blows[i].bell == '2') stats.m_Blows[i].error = -2147483647 - 1;
  const StrikingFilter f = BuildStrikingFilter(stats, 1, STROKE_FILTER_HAND, BLOW_ANY);
  EXPECT_EQ(f.sums[FILTER_HAND_SUM], 3 * (-2147483648LL));
  EXPECT_EQ(f.sums[FILTER_HAND_ABS_SUM], 3 * 2147483648LL);
}

}  // namespace
