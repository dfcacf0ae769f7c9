/*
 * Checks how CStrikingStats scores a measured blow: its points, its percentage, its histogram bin,
 * its colour and the sums behind them. Each test builds a fresh record with MakeStats and calls
 * SetError with a bell, a stroke (1 hand, 0 back), an error in ms and a time, then reads the
 * public fields and getters. SetError counts the error for the bell even when no blow of that bell
 * is at that time. It marks a blow only when one is there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "striking/striking_stats.h"

namespace {

// Init with eight bells; the interval turns ms into percent and sets where points reach 0.
std::unique_ptr<CStrikingStats> MakeStats(int interval) {
  auto stats = std::make_unique<CStrikingStats>();
  stats->Init(8, true);
  stats->SetInterval(interval);
  return stats;
}

struct PointsCase {
  int errMs;
  int points;
};

// Each band's last value and the next, early and late alike, with an interval of 500 ms.
const PointsCase kPointsCases[] = {
    {0, 10},  {24, 10}, {25, 9},   {-25, 9},  {49, 9},  {50, 8},  {74, 8},  {75, 7},
    {99, 7},  {100, 6}, {-124, 6}, {125, 5},  {149, 5}, {150, 4}, {199, 4}, {200, 3},
    {249, 3}, {250, 2}, {349, 2},  {350, 1},  {499, 1}, {-499, 1}, {500, 0}, {-500, 0},
    {2000000000, 0}, {-2147483647 - 1, 0},
};

// One blow per fresh record, so m_Points is that blow's points, and GetScore, which is points per
// measured blow, equals them. Even the largest errors of either sign give 0.
TEST(StrikingPoints, FollowTheMillisecondBands) {
  for (const PointsCase& c : kPointsCases) {
    auto stats = MakeStats(500);
    stats->SetError(2, 1, c.errMs, 1000);
    EXPECT_EQ(stats->m_Points[2], c.points) << c.errMs << " ms";
    EXPECT_FLOAT_EQ(stats->GetScore(2), static_cast<float>(c.points)) << c.errMs << " ms";
  }
}

// 99 ms earns 7, as with a 500 ms interval, but -100 ms reaches the interval and earns 0: two
// measured blows give 7 / 2 = 3.5.
TEST(StrikingPoints, NoneForAnErrorAsLargeAsTheInterval) {
  auto stats = MakeStats(100);
  stats->SetError(0, 1, 99, 1000);
  stats->SetError(0, 0, -100, 1200);
  EXPECT_EQ(stats->m_Points[0], 7);
  EXPECT_FLOAT_EQ(stats->GetScore(0), 3.5f);
}

TEST(StrikingPoints, ScoreOfABellWithNoMeasuredBlowIsMinusOne) {
  auto stats = MakeStats(250);
  stats->AddBlow(1, 1, true, 0.0f, 0, 1000);
  EXPECT_FLOAT_EQ(stats->GetScore(1), -1.0f);
}

// percent = errMs * 100 / 300, so 23 ms gives 7.67 and keeps 7.
struct PercentCase {
  int errMs;    // with an interval of 300 ms
  int percent;  // truncated toward zero
  int bin;
};

const PercentCase kPercentCases[] = {
    {0, 0, 4},       {23, 7, 4},      {-23, -7, 4},  // -7.67 truncates to -7, not -8
    {24, 8, 5},      {-24, -8, 3},    {59, 19, 5},    {60, 20, 6},   {-60, -20, 2},
    {149, 49, 6},    {150, 50, 7},    {-150, -50, 1}, {269, 89, 7},  {-269, -89, 1},
    {270, 90, 8},    {-270, -90, 0},  {900, 300, 8},  {-900, -300, 0},
};

// Stroke 0 puts the error in the back sums, count and bins only, and the blow of bell 5 at 1000
// takes the percent.
TEST(StrikingErrors, PercentAndBinOfAMeasuredBlow) {
  for (const PercentCase& c : kPercentCases) {
    auto stats = MakeStats(300);
    stats->AddBlow(5, 0, true, 0.0f, 0, 1000);
    stats->SetError(5, 0, c.errMs, 1000);
    EXPECT_EQ(stats->m_Blows[0].error, c.percent) << c.errMs << " ms";
    EXPECT_EQ(stats->m_BackHist[5][c.bin], 1) << c.errMs << " ms";
    EXPECT_EQ(stats->m_BackErrSum[5], c.percent);
    EXPECT_EQ(stats->m_BackAbsErrSum[5], c.percent < 0 ? -c.percent : c.percent);
    EXPECT_EQ(stats->m_BackCount[5], 1);
    EXPECT_EQ(stats->m_HandCount[5], 0);
  }
}

// Bin 4 is the centre, for under 8% either way. The bands 8-19, 20-49, 50-89 and 90 and over each
// step one bin outwards, upwards when late and downwards when early, and each band has one colour
// for both signs.
struct BandCase {
  int percent;
  int bin;
  uint32_t colour;  // 0x00BBGGRR
};

const BandCase kBandCases[] = {
    {0, 4, 0x0000D200},    {7, 4, 0x0000D200},    {-7, 4, 0x0000D200},
    {8, 5, 0x0000FFA0},    {-8, 3, 0x0000FFA0},   {19, 5, 0x0000FFA0},  {-19, 3, 0x0000FFA0},
    {20, 6, 0x0000DCFF},   {-20, 2, 0x0000DCFF},  {49, 6, 0x0000DCFF},  {-49, 2, 0x0000DCFF},
    {50, 7, 0x00328CFF},   {-50, 1, 0x00328CFF},  {89, 7, 0x00328CFF},  {-89, 1, 0x00328CFF},
    {90, 8, 0x000000C8},   {-90, 0, 0x000000C8},  {9999, 8, 0x000000C8},
    {-2147483647 - 1, 0, 0x000000C8},
};

TEST(StrikingErrors, BinAndColourByBand) {
  CStrikingStats stats;
  for (const BandCase& c : kBandCases) {
    EXPECT_EQ(stats.GetErrorBin(c.percent), c.bin) << c.percent << "%";
    EXPECT_EQ(stats.GetErrorColour(c.percent), c.colour) << c.percent << "%";
  }
}

// Only bell 0's blow at 1400 takes the error, 20 ms of 200 being 10%; bell 1's blow at that time
// and bell 0's earlier blow stay unmeasured.
TEST(StrikingErrors, MarkTheBellsBlowStruckAtThatTime) {
  auto stats = MakeStats(200);
  stats->AddBlow(0, 1, true, 0.0f, 0, 1000);
  stats->AddBlow(1, 1, false, 1.0f, 1, 1200);
  stats->AddBlow(0, 0, true, 0.1f, 0, 1400);
  stats->AddBlow(1, 0, false, 1.0f, 1, 1400);  // another bell struck at the same time
  stats->SetError(0, 0, 20, 1400);
  EXPECT_EQ(stats->m_Blows[2].error, 10);
  EXPECT_EQ(stats->m_Blows[3].error, STRIKE_ERROR_NONE);
  EXPECT_EQ(stats->m_Blows[0].error, STRIKE_ERROR_NONE);

  // A blow that is not in the record still counts in the figures.
  stats->SetError(1, 1, -40, 999);
  EXPECT_EQ(stats->m_HandErrSum[1], -20);
  EXPECT_EQ(stats->m_HandCount[1], 1);
  EXPECT_EQ(stats->m_Blows[1].error, STRIKE_ERROR_NONE);
}

// Hand sums: +10 - 15 = -5, absolute 25. Points follow ms bands: 20 ms gives 10, 30 ms gives 9, 50
// ms gives 8.
TEST(StrikingErrors, SumsKeepStrokesApartAndClearTheSavedFlag) {
  auto stats = MakeStats(200);
  EXPECT_TRUE(stats->m_bSaved);
  stats->SetError(3, 1, 20, 1000);   // +10%
  stats->SetError(3, 1, -30, 1400);  // -15%
  stats->SetError(3, 0, -50, 1200);  // -25%
  EXPECT_FALSE(stats->m_bSaved);
  EXPECT_EQ(stats->m_HandErrSum[3], -5);
  EXPECT_EQ(stats->m_HandAbsErrSum[3], 25);
  EXPECT_EQ(stats->m_HandCount[3], 2);
  EXPECT_EQ(stats->m_BackErrSum[3], -25);
  EXPECT_EQ(stats->m_BackAbsErrSum[3], 25);
  EXPECT_EQ(stats->m_BackCount[3], 1);
  EXPECT_EQ(stats->m_Points[3], 10 + 9 + 8);
}

// With an interval of 0 or -1, SetError changes nothing, not even the saved flag set just before.
TEST(StrikingErrors, NothingRecordedWithoutAPositiveInterval) {
  for (int interval : {-1, 0}) {
    auto stats = MakeStats(interval);
    stats->AddBlow(2, 1, true, 0.0f, 0, 1000);
    stats->m_bSaved = true;
    stats->SetError(2, 1, 30, 1000);
    EXPECT_TRUE(stats->m_bSaved) << interval;
    EXPECT_EQ(stats->m_Blows[0].error, STRIKE_ERROR_NONE) << interval;
    EXPECT_EQ(stats->m_HandCount[2], 0) << interval;
    EXPECT_EQ(stats->m_Points[2], 0) << interval;
    EXPECT_EQ(stats->m_nHistMax, 0) << interval;
    EXPECT_FLOAT_EQ(stats->GetScore(2), -1.0f) << interval;
  }
}

// A fraction is a bin's count over m_nHistMax, the largest bin of any bell and stroke. Four
// backstrokes at 30% fill bin 6 and make it 4, so one blow in bin 4 is 0.25.
TEST(StrikingHistogram, FractionsOfTheLargestBinOfEitherStroke) {
  auto stats = MakeStats(100);
  EXPECT_LT(stats->GetHistFraction(0, 1, 4), 1e-5f);  // nothing measured yet
  for (int i = 0; i < 4; ++i) stats->SetError(0, 0, 30, 1000 + i);  // back, bin 6
  stats->SetError(0, 1, -2, 2000);                                    // hand, bin 4
  stats->SetError(1, 1, -2, 2000);                                    // another bell
  EXPECT_EQ(stats->m_nHistMax, 4);
  EXPECT_FLOAT_EQ(stats->GetHistFraction(0, 0, 6), 1.0f);
  EXPECT_FLOAT_EQ(stats->GetHistFraction(0, 1, 4), 0.25f);
  EXPECT_FLOAT_EQ(stats->GetHistFraction(0, 1, 6), 0.0f);
  EXPECT_FLOAT_EQ(stats->GetHistFraction(1, 1, 4), 0.25f);
}

}  // namespace
