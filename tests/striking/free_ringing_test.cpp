/*
 * Tests CSPStrikingBuffer, which turns a stream of (bell, time) blows into rows in its owner's
 * striking record. Bands are simulated with RingRows, sometimes with one blow late, early, dropped
 * or doubled. Their blows are fed to AddBlow in time order, and Flush is called at the end. The
 * record's rows, strokes, times and fractional places are then compared with what was rung. Other
 * tests cover when rows reach the record, the timing estimates, long pauses, changes of band size,
 * the clock wrap and random input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "free_ringing.h"

namespace {

// The change made to one blow of a touch; None rings it as struck.
enum class Fault { None, LateBlow, EarlyBlow, MissingBlow, ExtraBlow };

// One simulated touch: the rows, the spacing in ms, the RMS jitter and the seed that fixes the
// jitter.
struct ReconstructionCase {
  const char* name;
  std::vector<std::string> rows;
  int interval;
  double jitterMs;
  uint32_t seed;
  Fault fault = Fault::None;
};

// Plain hunt with its rounds, as the bands below ring it.
std::vector<std::string> Hunt(int n, int changes) {
  // PlainHunt rings two rows of rounds before the changes; adding rounds at the end gives, for
  // example, 2 + 24 + 1 = 27 rows for Hunt(6, 24).
  std::vector<std::string> rows = PlainHunt(n, changes);
  rows.push_back(Rounds(n));
  return rows;
}

// Each case has its own seed, so the jitter differs from case to case. A late or early blow moves
// by 45% of an interval, which is under half an interval before jitter is added.
const ReconstructionCase kCases[] = {
    {"rounds_on_6_even", std::vector<std::string>(8, "123456"), 200, 0, 1},
    {"rounds_on_8_jitter_20", std::vector<std::string>(12, "12345678"), 250, 20, 2},
    {"plain_hunt_6_jitter_30", Hunt(6, 24), 220, 30, 3},
    {"plain_hunt_8_jitter_30", Hunt(8, 32), 250, 30, 4},
    {"plain_hunt_12_jitter_25", Hunt(12, 48), 200, 25, 5},
    {"plain_hunt_8_jitter_40", Hunt(8, 32), 260, 40, 6},
    {"late_blow", Hunt(8, 16), 250, 25, 7, Fault::LateBlow},
    {"early_blow", Hunt(8, 16), 250, 25, 8, Fault::EarlyBlow},
    {"missing_blow", Hunt(8, 16), 250, 30, 4, Fault::MissingBlow},
    {"extra_blow", Hunt(8, 16), 250, 30, 4, Fault::ExtraBlow},
    {"missing_blow_6", Hunt(6, 24), 220, 20, 9, Fault::MissingBlow},
    {"extra_blow_12", Hunt(12, 24), 200, 25, 10, Fault::ExtraBlow},
};

// Stable, so blows with equal times keep the order in which they were rung.
void SortByTime(std::vector<FreeBlow>& blows) {
  std::stable_sort(blows.begin(), blows.end(),
                   [](const FreeBlow& a, const FreeBlow& b) { return a.time < b.time; });
}

// The faulty blow is one in the middle of the touch, in row 5.
std::vector<FreeBlow> Ring(const ReconstructionCase& c) {
  FreeTiming timing;
  timing.interval = c.interval;
  timing.jitterMs = c.jitterMs;
  timing.seed = c.seed;
  std::vector<FreeBlow> blows = RingRows(c.rows, timing);
  // Every case has at least six rows and four bells, so this always finds the blow in row 5, place
  // 3.
  const auto victim = std::find_if(blows.begin(), blows.end(),
                                   [](const FreeBlow& b) { return b.row == 5 && b.place == 3; });
  switch (c.fault) {
    case Fault::None:
      break;
    case Fault::LateBlow:
      // Integer arithmetic: an interval of 250 ms moves the blow 112 ms.
      victim->time += static_cast<uint32_t>(c.interval * 45 / 100);
      break;
    case Fault::EarlyBlow:
      victim->time -= static_cast<uint32_t>(c.interval * 45 / 100);
      break;
    case Fault::MissingBlow:
      blows.erase(victim);
      break;
    case Fault::ExtraBlow: {
      // The copy keeps row 5 and place 3, so the expected rows include both blows of the doubled
      // bell.
      FreeBlow extra = *victim;
      extra.time += 60;  // the bell bounced on its stay
      blows.push_back(extra);
      break;
    }
  }
  // The moved or added blow may now be out of order, and the buffer is fed in time order.
  SortByTime(blows);
  return blows;
}

// What the record should hold: each row's blows in the order they sounded, handstroke first.
std::vector<RecordedRow> ExpectedRows(const std::vector<FreeBlow>& blows) {
  // Groups the blows by their rung row, in sounding order; even rows are handstrokes (1). Places
  // are left empty, so only bells, strokes and times are compared.
  std::vector<RecordedRow> rows;
  for (const FreeBlow& b : blows) {
    if (rows.size() <= static_cast<std::size_t>(b.row)) rows.resize(b.row + 1);
    RecordedRow& row = rows[b.row];
    row.stroke = b.row % 2 == 0 ? 1 : 0;
    row.bells += g_BellChars[b.bell];
    row.times.push_back(b.time);
  }
  return rows;
}

class ReconstructionTest : public testing::TestWithParam<ReconstructionCase> {};

TEST_P(ReconstructionTest, GivesTheRowsRung) {
  const ReconstructionCase& c = GetParam();
  const std::vector<FreeBlow> blows = Ring(c);
  const int bells = static_cast<int>(c.rows[0].size());
  auto owner = std::make_unique<TestStrikingOwner>(bells);
  CSPStrikingBuffer buffer;
  buffer.Init(owner.get());
  // The largest time given to Flush pushes out every row the buffer still holds.
  for (const FreeBlow& b : blows) buffer.AddBlow(b.bell, b.time);
  buffer.Flush(0xFFFFFFFF);

  const std::vector<RecordedRow> expected = ExpectedRows(blows);
  const std::vector<RecordedRow> got = RecordedRows(owner->m_stats);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t r = 0; r < got.size(); ++r) {
    EXPECT_EQ(got[r].bells, expected[r].bells) << "row " << r;
    EXPECT_EQ(got[r].stroke, expected[r].stroke) << "row " << r;
    EXPECT_EQ(got[r].times, expected[r].times) << "row " << r;
  }
  // Each blow stands near its place in the row (the rows of these bands start with the treble's
  // place 0); none is measured.
  for (int i = 0; i < owner->m_stats.m_nBlows; ++i) {
    const CStrikingData& blow = owner->m_stats.m_Blows[i];
    // Finds the rung blow by its time and bell; a doubled bell's two blows differ by 60 ms, so
    // each finds its own source.
    const auto source = std::find_if(blows.begin(), blows.end(), [&](const FreeBlow& b) {
      return b.time == blow.time && g_BellChars[b.bell] == blow.bell;
    });
    ASSERT_NE(source, blows.end());
    // The row that lost a bell has fewer blows to find its start from.
    const double slack = c.fault == Fault::MissingBlow && source->row == 5 ? 1.0 : 0.75;
    EXPECT_NEAR(blow.fplace, source->place, slack) << "blow " << i;
    // Free ringing gives no integer place, error or blow type, so every blow keeps the unset
    // values.
    EXPECT_EQ(blow.iplace, -1);
    EXPECT_EQ(blow.error, STRIKE_ERROR_NONE);
    EXPECT_EQ(blow.type, BLOW_ANY);
  }
  const int interval = buffer.Interval();
  // Allows 10%: 250 ms may be estimated anywhere from 225 to 275.
  EXPECT_NEAR(interval, c.interval, c.interval / 10) << "estimated interval";
}

INSTANTIATE_TEST_SUITE_P(FreeRinging, ReconstructionTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReconstructionCase>& info) {
                           return std::string(info.param.name);
                         });

// Rounds on consecutive bells starting at firstBell, evenly struck with no jitter.
std::vector<FreeBlow> EvenRounds(int firstBell, int bells, int rows, uint32_t start, int interval) {
  std::string row;
  for (int b = firstBell; b < firstBell + bells; ++b) row += g_BellChars[b];
  FreeTiming timing;
  timing.interval = interval;
  timing.start = start;
  return RingRows(std::vector<std::string>(static_cast<std::size_t>(rows), row), timing);
}

TEST(FreeRinging, ARowReachesTheRecordOnceTheNextRowIsRung) {
  auto owner = std::make_unique<TestStrikingOwner>(6);
  CSPStrikingBuffer buffer;
  buffer.Init(owner.get());
  const std::vector<FreeBlow> blows = EvenRounds(0, 6, 3, 1000, 200);
  const CStrikingStats& stats = owner->m_stats;
  for (std::size_t i = 0; i < blows.size(); ++i) {
    buffer.AddBlow(blows[i].bell, blows[i].time);
    // Blow 10 is the fifth of the backstroke row, so even the finished handstroke row is still
    // held.
    if (i == 10) {
      EXPECT_EQ(stats.m_nBlows, 0);
    }
    if (i == 11) {  // the first backstroke row is complete
      ASSERT_EQ(stats.m_nBlows, 6);
      ASSERT_EQ(stats.m_nRows, 1);
      // Row 0 starts at blow 0 with only the handstroke flag set.
      EXPECT_EQ(stats.m_RowStart[0], ROW_HANDSTROKE);
      for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(stats.m_Blows[p].bell, g_BellChars[p]);
        EXPECT_FLOAT_EQ(stats.m_Blows[p].fplace, static_cast<float>(p));
        EXPECT_EQ(stats.m_Blows[p].stroke, 1);
      }
    }
  }
  // The next handstroke row is complete: the backstroke row follows.
  ASSERT_EQ(stats.m_nBlows, 12);
  // After 18 blows, the third row (a handstroke) completes and releases row 1.
  ASSERT_EQ(stats.m_nRows, 2);
  // Blow 6 with no handstroke flag marks the backstroke row.
  EXPECT_EQ(stats.m_RowStart[1], 6);
  for (int p = 0; p < 6; ++p) {
    EXPECT_FLOAT_EQ(stats.m_Blows[6 + p].fplace, static_cast<float>(p));
    EXPECT_EQ(stats.m_Blows[6 + p].stroke, 0);
  }
  // 6 bells at 200 ms give a 1200 ms row; RingRows adds one interval before each handstroke row
  // after the first.
  EXPECT_EQ(buffer.Interval(), 200);
  EXPECT_EQ(buffer.RowLength(), 1200);
  EXPECT_EQ(buffer.HandstrokeGap(), 200);
}

// In plain hunt every bell changes place each row, so each bell's gap from one stroke to the
// next is a row length plus or minus an interval; struck evenly, the rows still come out exact.
TEST(FreeRinging, EvenPlainHuntGivesExactTimingAndPlaces) {
  auto owner = std::make_unique<TestStrikingOwner>(8);
  CSPStrikingBuffer buffer;
  buffer.Init(owner.get());
  FreeTiming timing;
  timing.interval = 250;
  for (const FreeBlow& b : RingRows(PlainHunt(8, 16), timing)) buffer.AddBlow(b.bell, b.time);
  EXPECT_EQ(buffer.Interval(), 250);
  EXPECT_EQ(buffer.RowLength(), 2000);
  EXPECT_EQ(buffer.HandstrokeGap(), 250);
  buffer.Flush(0xFFFFFFFF);
  const CStrikingStats& stats = owner->m_stats;
  // PlainHunt(8, 16) rings 2 rows of rounds plus 16 changes, which is 18 rows of 8; each blow's
  // place is its position in its row.
  ASSERT_EQ(stats.m_nBlows, 18 * 8);
  for (int i = 0; i < stats.m_nBlows; ++i)
    EXPECT_FLOAT_EQ(stats.m_Blows[i].fplace, static_cast<float>(i % 8)) << i;
}

TEST(FreeRinging, ABandOfBackBellsStandsInItsOwnPlaces) {
  auto owner = std::make_unique<TestStrikingOwner>(8);
  CSPStrikingBuffer buffer;
  buffer.Init(owner.get());
  for (const FreeBlow& b : EvenRounds(2, 6, 6, 1000, 200)) buffer.AddBlow(b.bell, b.time);
  buffer.Flush(0xFFFFFFFF);
  const CStrikingStats& stats = owner->m_stats;
  ASSERT_EQ(stats.m_nBlows, 36);
  for (int i = 0; i < stats.m_nBlows; ++i) {
    EXPECT_EQ(stats.m_Blows[i].bell, g_BellChars[2 + i % 6]);
    // Six back bells of eight take places 2 to 7, not 0 to 5.
    EXPECT_FLOAT_EQ(stats.m_Blows[i].fplace, static_cast<float>(2 + i % 6));
  }
  EXPECT_EQ(stats.m_nBells, 8);  // the record was reset with the owner's number of bells
}

TEST(FreeRinging, APauseOfMoreThanTenSecondsStartsAfresh) {
  // 10000 ms is the limit itself and 10001 ms is just past it.
  for (uint32_t pause : {10000u, 10001u}) {
    auto owner = std::make_unique<TestStrikingOwner>(6);
    CSPStrikingBuffer buffer;
    buffer.Init(owner.get());
    const std::vector<FreeBlow> blows = EvenRounds(0, 6, 5, 1000, 200);
    for (const FreeBlow& b : blows) buffer.AddBlow(b.bell, b.time);
    // 30 blows make 5 rows, and at this point 4 of them are held.
    ASSERT_EQ(buffer.Rows(), 4);
    const int recorded = owner->m_stats.m_nBlows;
    buffer.AddBlow(0, blows.back().time + pause);
    if (pause == 10000) {
      EXPECT_EQ(buffer.Rows(), 4);
      EXPECT_EQ(owner->m_stats.m_nBlows, recorded);
    } else {
      // The held rows went to the record with the last timing.
      EXPECT_EQ(buffer.Rows(), 0);
      // All 5 rows, 30 blows, were written; the blow after the pause is held alone.
      EXPECT_EQ(owner->m_stats.m_nBlows, 30);
      EXPECT_EQ(buffer.HeldBlows(), 1u);
      EXPECT_EQ(buffer.BellsReported(), 6);
    }
  }
}

TEST(FreeRinging, ANewBandSizeStartsANewRecord) {
  struct Case {
    int bellsAfter;
    bool reset;
  };
  // Only the change from 6 bells to 5 clears the record; staying at 6, or going to 2 or 1, appends
  // the new blows.
  for (const Case c : {Case{6, false}, Case{5, true}, Case{2, false}, Case{1, false}}) {
    auto owner = std::make_unique<TestStrikingOwner>(6);
    CSPStrikingBuffer buffer;
    buffer.Init(owner.get());
    for (const FreeBlow& b : EvenRounds(0, 6, 4, 1000, 200)) buffer.AddBlow(b.bell, b.time);
    buffer.Flush(0xFFFFFFFF);
    const int before = owner->m_stats.m_nBlows;
    ASSERT_EQ(before, 24);
    // The second touch starts at 30000 ms, about 24 s after the first ends at roughly 6000 ms.
    for (const FreeBlow& b : EvenRounds(0, c.bellsAfter, 4, 30000, 200))
      buffer.AddBlow(b.bell, b.time);
    buffer.Flush(0xFFFFFFFF);
    const int added = 4 * c.bellsAfter;
    EXPECT_EQ(owner->m_stats.m_nBlows, c.reset ? added : before + added) << c.bellsAfter;
  }
}

// The millisecond clock wraps after 49 days: a touch rung across the wrap is rebuilt into the
// same rows as the same touch rung at any other time, all of it, not just the rows before the wrap.
TEST(FreeRinging, ATouchAcrossTheClockWrapGivesTheSameRows) {
  FreeTiming timing;
  timing.interval = 200;
  timing.jitterMs = 10;
  // PlainHunt(12, 160) gives 162 rows of 12.
  const std::vector<FreeBlow> blows = RingRows(PlainHunt(12, 160), timing);
  const uint32_t middle = blows[blows.size() / 2].time;
  struct Shift {
    const char* name;
    uint32_t by;
  };
  std::vector<RecordedRow> rows[2];
  // Unsigned subtraction moves the middle blow to time 0, so the earlier blows sit just below
  // 2^32.
  const Shift shifts[] = {{"none", 0}, {"wrap in the middle", 0u - middle}};
  for (int s = 0; s < 2; ++s) {
    auto owner = std::make_unique<TestStrikingOwner>(12);
    CSPStrikingBuffer buffer;
    buffer.Init(owner.get());
    for (const FreeBlow& b : blows) buffer.AddBlow(b.bell, b.time + shifts[s].by);
    buffer.Flush(0xFFFFFFFF);
    rows[s] = RecordedRows(owner->m_stats);
    ASSERT_EQ(owner->m_stats.m_nBlows, static_cast<int>(blows.size())) << shifts[s].name;
    // Undoing the shift with the same unsigned wrap gives times that compare directly with the
    // unshifted run.
    for (RecordedRow& row : rows[s])
      for (uint32_t& t : row.times) t -= shifts[s].by;
  }
  ASSERT_EQ(rows[1].size(), rows[0].size());
  for (std::size_t r = 0; r < rows[0].size(); ++r) {
    EXPECT_EQ(rows[1][r].stroke, rows[0][r].stroke) << "row " << r;
    EXPECT_EQ(rows[1][r].bells, rows[0][r].bells) << "row " << r;
    EXPECT_EQ(rows[1][r].times, rows[0][r].times) << "row " << r;
    EXPECT_EQ(rows[1][r].places, rows[0][r].places) << "row " << r;
  }
}

TEST(FreeRinging, FlushWithoutTimingDropsWhatIsHeld) {
  auto owner = std::make_unique<TestStrikingOwner>(6);
  CSPStrikingBuffer buffer;
  buffer.Init(owner.get());
  // One row alone gives no timing yet, so Flush drops it: nothing is held and nothing is recorded.
  for (int b = 0; b < 6; ++b) buffer.AddBlow(b, 1000 + 200 * b);
  buffer.Flush(0xFFFFFFFF);
  EXPECT_EQ(buffer.HeldBlows(), 0u);
  EXPECT_EQ(owner->m_stats.m_nBlows, 0);
}

// Whatever arrives (bells at once, two bells, one bell, blows at random), the reconstructor never
// divides by zero and the record stays whole: rows start in order, inside the blows.
TEST(FreeRinging, AnyBlowsKeepTheRecordWhole) {
  std::mt19937 random(42);
  for (int trial = 0; trial < 200; ++trial) {
    auto owner = std::make_unique<TestStrikingOwner>(12);
    CSPStrikingBuffer buffer;
    buffer.Init(owner.get());
    // Band sizes cycle through 1 to 12, and the step between blows is random up to 1, 40 or 400
    // ms. About one blow in 500 is followed by a 20 s jump.
    const int bells = 1 + trial % 12;
    uint32_t t = 1 + random() % 100;
    const int spread = trial % 3 == 0 ? 1 : trial % 3 == 1 ? 40 : 400;
    for (int i = 0; i < 600; ++i) {
      buffer.AddBlow(static_cast<int>(random() % bells), t);
      t += static_cast<uint32_t>(random() % spread);
      if (random() % 500 == 0) t += 20000;
    }
    buffer.Flush(0xFFFFFFFF);
    const CStrikingStats& stats = owner->m_stats;
    int last = -1;
    for (int r = 0; r < stats.m_nRows; ++r) {
      const int first = stats.m_RowStart[r] & ROW_START_INDEX_MASK;
      // Row starts must strictly increase and stay below the blow count; last starts at -1 so the
      // first row may start at 0.
      EXPECT_GT(first, last);
      EXPECT_LT(first, stats.m_nBlows);
      last = first;
    }
  }
}

}  // namespace
