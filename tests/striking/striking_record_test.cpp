/*
 * Tests how CStrikingStats records blows: its starting state, how rows are marked by stroke, and
 * what happens when the blow table or the row table fills. They also check what Init keeps or
 * clears, and when there is enough new ringing for a Lowndes file. RingRounds feeds rounds through
 * AddBlow, and the fixture adds one measured error so the tests can see which figures survive
 * Init.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/user_prompts.h"
#include "striking/striking_stats.h"

namespace {

// Rings whole rows of rounds on nBells, handstroke first, until `blows` blows have been added.
void RingRounds(CStrikingStats& stats, int nBells, int blows, uint32_t start = 1000) {
  // Blow i falls in place i mod nBells, and rows alternate handstroke (1) and backstroke (0), each
  // blow 200 ticks after the last. The place serves as both the fractional and the whole place,
  // and place 0 marks a row's first blow.
  for (int i = 0; i < blows; ++i) {
    const int place = i % nBells;
    const int stroke = (i / nBells) % 2 == 0 ? 1 : 0;
    stats.AddBlow(place, stroke, place == 0, static_cast<float>(place), place,
                  start + static_cast<uint32_t>(i) * 200);
  }
}

TEST(StrikingRecord, StartsEmptyWithItsArraysAllocated) {
  auto stats = std::make_unique<CStrikingStats>();
  EXPECT_EQ(stats->m_nBlows, 0);
  EXPECT_EQ(stats->m_nRows, 0);
  EXPECT_EQ(stats->m_nInterval, -1);
  EXPECT_FALSE(stats->m_bInUse);
  EXPECT_TRUE(stats->m_bSaved);
  EXPECT_TRUE(stats->m_bLive);
  // 24 is the starting value, and blows lower it to the lowest bell seen.
  EXPECT_EQ(stats->m_nLowestBell, 24);
  EXPECT_EQ(stats->m_nLastLowndesBlow, -1);
  EXPECT_EQ(stats->m_Blows.size(), static_cast<std::size_t>(MAX_STRIKING_BLOWS));
  EXPECT_EQ(stats->m_RowStart.size(), static_cast<std::size_t>(MAX_STRIKING_ROWS));
}

TEST(StrikingRecord, RowStartsMarkHandstrokeRows) {
  auto stats = std::make_unique<CStrikingStats>();
  stats->Init(6, true);
  RingRounds(*stats, 6, 18);
  ASSERT_EQ(stats->m_nRows, 3);
  // Rows 0 and 2 are handstrokes, so their start index carries the ROW_HANDSTROKE bit, and the
  // mask recovers the index.
  EXPECT_EQ(stats->m_RowStart[0], 0 | ROW_HANDSTROKE);
  EXPECT_EQ(stats->m_RowStart[1], 6);
  EXPECT_EQ(stats->m_RowStart[2] & ROW_START_INDEX_MASK, 12);
  EXPECT_NE(stats->m_RowStart[2] & ROW_HANDSTROKE, 0);

  // Blow 9 is place 3 of row 1, a backstroke, rung by the fourth bell. It held place 3 in row 0
  // too, hence a long place, and its time is 1000 + 9 x 200.
  const CStrikingData& blow = stats->m_Blows[9];
  EXPECT_EQ(blow.bell, '4');
  EXPECT_FLOAT_EQ(blow.fplace, 3.0f);
  EXPECT_EQ(blow.iplace, 3);
  EXPECT_EQ(blow.error, STRIKE_ERROR_NONE);
  EXPECT_EQ(blow.stroke, 0);
  EXPECT_EQ(blow.type, BLOW_LONG_PLACE);
  EXPECT_EQ(blow.time, 1000u + 9 * 200);
  EXPECT_FALSE(stats->m_bSaved);
  EXPECT_EQ(stats->m_nLowestBell, 0);
}

TEST(StrikingRecord, KeepsTheLastBlowThatFitsAndDropsTheNext) {
  auto stats = std::make_unique<CStrikingStats>();
  stats->Init(10, true);
  const CStrikingData* storage = stats->m_Blows.data();
  RingRounds(*stats, 10, MAX_STRIKING_BLOWS);  // 35,000 rows: within the row table
  ASSERT_EQ(stats->m_nBlows, MAX_STRIKING_BLOWS);
  // The last blow is the tenth place, whose bell character is '0'.
  EXPECT_EQ(stats->m_Blows[MAX_STRIKING_BLOWS - 1].bell, '0');
  EXPECT_EQ(stats->m_Blows.data(), storage);  // never reallocated

  // Set so the dropped blow can be seen to clear it.
  stats->m_bSaved = true;
  const int rows = stats->m_nRows;
  stats->AddBlow(0, 1, true, 0.0f, 0, 999);
  EXPECT_EQ(stats->m_nBlows, MAX_STRIKING_BLOWS);
  EXPECT_EQ(stats->m_nRows, rows);
  EXPECT_FALSE(stats->m_bSaved);
  EXPECT_EQ(stats->m_Blows.size(), static_cast<std::size_t>(MAX_STRIKING_BLOWS));

  // Its error still counts in the figures, though no blow carries it.
  stats->SetInterval(250);
  stats->SetError(0, 1, 10, 999);
  EXPECT_EQ(stats->m_HandCount[0], 1);
}

TEST(StrikingRecord, OnceTheRowsAreFullEveryBlowIsDropped) {
  auto stats = std::make_unique<CStrikingStats>();
  stats->Init(3, true);
  // Exactly enough three-blow rows to fill the row table.
  RingRounds(*stats, 3, MAX_STRIKING_ROWS * 3);
  ASSERT_EQ(stats->m_nRows, MAX_STRIKING_ROWS);
  const int blows = stats->m_nBlows;

  stats->m_bSaved = true;
  stats->AddBlow(0, 1, true, 0.0f, 0, 5);
  stats->AddBlow(1, 1, false, 1.0f, 1, 6);  // not first of a row, dropped all the same
  EXPECT_EQ(stats->m_nRows, MAX_STRIKING_ROWS);
  EXPECT_EQ(stats->m_nBlows, blows);
  EXPECT_FALSE(stats->m_bSaved);
}

TEST(StrikingRecord, ADroppedBlowStillLowersTheLowestBell) {
  auto stats = std::make_unique<CStrikingStats>();
  stats->Init(10, true);
  RingRounds(*stats, 10, MAX_STRIKING_BLOWS);
  // Reset by hand so the dropped blow's effect on it shows.
  stats->m_nLowestBell = 24;
  stats->AddBlow(4, 1, true, 0.0f, 0, 5);
  EXPECT_EQ(stats->m_nLowestBell, 4);
}

class StrikingInit : public testing::Test {
 protected:
  void SetUp() override {
    stats->Init(6, true);
    stats->SetInterval(200);
    stats->m_bInUse = true;
    RingRounds(*stats, 6, 12);
    // With an interval of 200, this error of 20, matched by the time of blow 2, is stored on that
    // blow as 10, as the Init tests check.
    stats->SetError(2, 1, 20, 1000 + 2 * 200);
    // Set so the tests can see whether Init keeps it.
    stats->m_nLastLowndesBlow = 5;
  }
  std::unique_ptr<CStrikingStats> stats = std::make_unique<CStrikingStats>();
};

TEST_F(StrikingInit, KeepingBlowsRestartsOnlyTheFigures) {
  stats->m_bLive = false;
  // Keeping the blows leaves the rows, the stored errors and the Lowndes mark alone. It still
  // clears the figures, takes the new stage, restores the lowest bell to 24 and sets m_bLive,
  // while the interval and in-use survive.
  stats->Init(8, false);
  EXPECT_EQ(stats->m_nBlows, 12);
  EXPECT_EQ(stats->m_nRows, 2);
  EXPECT_EQ(stats->m_Blows[2].error, 10);
  EXPECT_EQ(stats->m_nLastLowndesBlow, 5);
  EXPECT_FALSE(stats->m_bSaved);
  EXPECT_EQ(stats->m_HandCount[2], 0);
  EXPECT_EQ(stats->m_HandErrSum[2], 0);
  EXPECT_EQ(stats->m_Points[2], 0);
  EXPECT_EQ(stats->m_HandHist[2][5], 0);
  EXPECT_EQ(stats->m_nHistMax, 0);
  EXPECT_FLOAT_EQ(stats->GetScore(2), -1.0f);
  EXPECT_EQ(stats->m_nBells, 8);
  EXPECT_EQ(stats->m_nLowestBell, 24);
  EXPECT_TRUE(stats->m_bLive);
  EXPECT_EQ(stats->m_nInterval, 200);
  EXPECT_TRUE(stats->m_bInUse);
}

TEST_F(StrikingInit, ClearingBlowsEmptiesTheRecord) {
  // Clearing also drops the Lowndes mark and marks the empty record saved, while the interval and
  // in-use still survive.
  stats->Init(8, true);
  EXPECT_EQ(stats->m_nBlows, 0);
  EXPECT_EQ(stats->m_nRows, 0);
  EXPECT_EQ(stats->m_nLastLowndesBlow, -1);
  EXPECT_TRUE(stats->m_bSaved);
  EXPECT_EQ(stats->m_HandCount[2], 0);
  EXPECT_EQ(stats->m_nInterval, 200);
  EXPECT_TRUE(stats->m_bInUse);

  // A bell's first blow after the reset has nothing earlier to compare with.
  stats->AddBlow(3, 1, true, 1.0f, 1, 9000);
  EXPECT_EQ(stats->m_Blows[0].type, BLOW_LONG_PLACE);
}

TEST(StrikingLowndes, NeedsSixtyNewBlowsAndWarnsWhenAsked) {
  RecordingPrompts prompts;
  auto stats = std::make_unique<CStrikingStats>();
  stats->Init(6, true);
  // One short of the 60 blows needed.
  RingRounds(*stats, 6, 59);
  // Without the flag the check stays silent; with it, exactly one warning prompt is raised.
  EXPECT_FALSE(stats->CanSaveLowndes(false));
  EXPECT_TRUE(prompts.Requests().empty());
  EXPECT_FALSE(stats->CanSaveLowndes(true));
  ASSERT_EQ(prompts.Requests().size(), 1u);
  const PromptRequest request = prompts.Requests()[0];
  EXPECT_EQ(request.text, "Not enough ringing to save striking (60 blows needed).");
  EXPECT_EQ(request.caption, "Warning");
  EXPECT_EQ(request.icon, PromptIcon::Warning);
  EXPECT_EQ(request.buttons, PromptButtons::Ok);
  EXPECT_TRUE(request.stayOnTop);

  RingRounds(*stats, 6, 1, 50000);
  EXPECT_TRUE(stats->CanSaveLowndes(true));
  EXPECT_EQ(prompts.Requests().size(), 1u);

  // After a Lowndes file up to blow 59, another needs blows past 119.
  stats->m_nLastLowndesBlow = 59;
  // Blows 60 to 118 make 59 new blows past the mark; the next one, blow 119, is the 60th.
  RingRounds(*stats, 6, 59, 60000);
  EXPECT_FALSE(stats->CanSaveLowndes(false));
  RingRounds(*stats, 6, 1, 80000);
  EXPECT_TRUE(stats->CanSaveLowndes(false));
}

}  // namespace
