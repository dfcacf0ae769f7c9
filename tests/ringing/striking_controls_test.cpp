// The computer's striking controls and the percentages they give before each blow.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/clock.h"
#include "platform/fake_timer_service.h"
#include "platform/random15.h"
#include "platform/user_prompts.h"
#include "ringing/bells_view.h"
#include "ringing/striking_controls.h"

namespace {

// A bells view whose ringing is set by the test.
class StrikingView : public CBellsView {
 public:
  // The stage returned through GetNumBells; the weighted tests switch it between 6, 8 and 16.
  int nBells = 6;
  // Chooses the stroke the view sees, and so whether a bell's hand or back offset and unsteadiness
  // apply.
  bool handstroke = true;
  bool weighted = false;

  // The percentages before the blows of these bells, one after another.
  std::vector<int> Percents(std::initializer_list<int> bells) {
    // The blows are taken in order on one view, so the m_nStrokeOffset left by each blow feeds the
    // next percentage.
    std::vector<int> out;
    for (int b : bells) out.push_back(GetStrokePercent(b));
    return out;
  }

 protected:
  int GetNumBells() const override { return nBells; }
  bool IsHandstrokeRow() const override { return handstroke; }
  bool IsWeightedRingers() const override { return weighted; }
};

// Members are built in declaration order, so the clock, timer service and prompts exist before the
// view and are destroyed after it.
class StrikingControls : public ::testing::Test {
 protected:
  VirtualClock clock{1000};
  CFakeTimerService timers{clock};
  RecordingPrompts prompts;
  StrikingView view;
};

using V = std::vector<int>;

}  // namespace

// Both sets start with every record On, with no offsets or unsteadiness and no sight, and with
// bOwnBell and bExtBell set. The first blow is then exactly the base interval.
TEST_F(StrikingControls, NewViewHasEveryRecordResetAndSetACurrent) {
  for (const BellStrikingControls* set : {view.m_StrikingSetA, view.m_StrikingSetB})
    for (int i = 0; i < kStrikingSetBells; ++i) {
      const BellStrikingControls& r = set[i];
      EXPECT_EQ((V{r.bOn, r.nHandOffset, r.nBackOffset, r.nHandUnsteady, r.nBackUnsteady, r.bSight,
                   r.bOwnBell, r.bExtBell}),
                (V{1, 0, 0, 0, 0, 0, 1, 1}));
    }
  EXPECT_TRUE(view.m_bUseSetA);
  EXPECT_TRUE(view.m_bLinkHBA && view.m_bLinkHBB);
  EXPECT_FALSE(view.m_bAllOnA || view.m_bAllOnB || view.m_bAllOffA || view.m_bAllOffB);
  EXPECT_EQ(view.GetStrokePercent(3), 100);
}

// Each percent is 100 plus the change in the running offset. A rhythm bell sets the offset to its
// own error, and a sight bell adds its error to the offset. The offset stays within ±99, and each
// percent is at least 1. Bells −1 and 24 act as bells with no error.
TEST_F(StrikingControls, RhythmAndSightErrors) {
  BellStrikingControls* a = view.m_StrikingSetA;
  struct Case {
    const char* what;
    void (*setUp)(BellStrikingControls* a);
    bool handstroke;
    std::initializer_list<int> bells;
    V want;
    int offsetAfter;
  };
  const Case cases[] = {
      {"rhythm +20 at hand, then the next bell returns to the rhythm",
       [](BellStrikingControls* a) { a[2].nHandOffset = 20; }, true, {2, 3, 4}, {120, 80, 100}, 0},
      {"a backstroke row uses the back offset", [](BellStrikingControls* a) {
         // On a backstroke row bell 2 gives 100 − 15 = 85, and bell 3 restores the rhythm with
         // 115.
         a[2].nHandOffset = 20;
         a[2].nBackOffset = -15;
       }, false, {2, 3}, {85, 115}, 0},
      {"sight +20 carries on through sight bells without error; the first rhythm bell takes it out",
       [](BellStrikingControls* a) {
         // Bell 1 sets the offset to 20 (120). Sight bells 2 and 3 add nothing and give 100 each.
         // Rhythm bell 4 has no error, so 100 − 20 = 80.
         for (int i = 0; i < 6; ++i) a[i].bSight = 1;
         a[1].nHandOffset = 20;
         a[4].bSight = 0;
       },
       true, {1, 2, 3, 4}, {120, 100, 100, 80}, 0},
      {"sight errors stop adding up at 99", [](BellStrikingControls* a) {
         // Bell 0 gives 100 + 60 = 160. Bell 1 would take the offset to 120, but it stops at 99,
         // so 100 + 99 − 60 = 139.
         a[0].bSight = a[1].bSight = 1;
         a[0].nHandOffset = a[1].nHandOffset = 60;
       }, true, {0, 1}, {160, 139}, 99},
      {"after a sight shift of 99 a rhythm bell can come no earlier than 1",
       [](BellStrikingControls* a) {
         // Bell 2's percent would fall far below zero. It is floored at 1, and the offset kept is
         // the one that 1 gives: 99 − 99 = 0.
         a[0].bSight = a[1].bSight = 1;
         a[0].nHandOffset = a[1].nHandOffset = 60;
         a[2].nHandOffset = -100;
       },
       true, {0, 1, 2}, {160, 139, 1}, 0},
      {"sight below -99 stops there", [](BellStrikingControls* a) {
         // Bell 0 at −100 stops at −99 (percent 1). Struck again it cannot go lower, so the offset
         // stays −99 and the percent is 100.
         a[0].bSight = 1;
         a[0].nHandOffset = -100;
       }, true, {0, 0}, {1, 100}, -99},
      {"rhythm +100 is taken as 99", [](BellStrikingControls* a) { a[5].nHandOffset = 100; }, true,
       {5, 0}, {199, 1}, 0},
      {"a bell that is Off has no error", [](BellStrikingControls* a) {
         // The Off bell strikes at 100 despite its 40.
         a[2].bOn = 0;
         a[2].nHandOffset = 40;
       }, true, {2, 3}, {100, 100}, 0},
      {"a sight bell that is Off does not carry the shift", [](BellStrikingControls* a) {
         // Bell 1 sets the offset to 30 (130). Off bell 2 takes it back to 0 (70) instead of
         // carrying it as a sight bell would.
         a[1].nHandOffset = 30;
         a[2].bOn = 0;
         a[2].bSight = 1;
       }, true, {1, 2}, {130, 70}, 0},
      {"a blow on no bell has no error", [](BellStrikingControls* a) { a[0].nHandOffset = 30; },
       true, {0, -1, 24}, {130, 70, 100}, 0},
  };
  // InitStrikingControls resets the records and the running offset between cases. The case after
  // the one that ends at 99 starts again from 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.InitStrikingControls();
    c.setUp(a);
    view.handstroke = c.handstroke;
    EXPECT_EQ(view.Percents(c.bells), c.want);
    EXPECT_EQ(view.m_nStrokeOffset, c.offsetAfter);
  }
}

// Only the current set's records and All flags are read. Set B's bell 1 is Off, giving 100 and
// 100, until All On for B makes its −20 count despite Off: 80, then 120.
TEST_F(StrikingControls, FlagsOfTheCurrentSet) {
  view.m_StrikingSetA[1].nHandOffset = 20;
  view.m_StrikingSetB[1].nHandOffset = -20;
  view.m_StrikingSetB[1].bOn = 0;
  EXPECT_EQ(view.Percents({1, 2}), (V{120, 80}));

  view.m_bUseSetA = false;  // set B's bell 1 is Off...
  EXPECT_EQ(view.Percents({1, 2}), (V{100, 100}));
  view.m_bAllOnB = true;  // ...until All On of set B
  EXPECT_EQ(view.Percents({1, 2}), (V{80, 120}));
  view.m_bAllOnA = false;

  // All Off: exactly the base interval for every blow, and the running offset back to 0.
  view.m_nStrokeOffset = 35;
  // Set B's All Off here; set A's stays clear, so switching back restores A's errors.
  view.m_bAllOffB = true;
  EXPECT_EQ(view.Percents({1, 2, 1}), (V{100, 100, 100}));
  EXPECT_EQ(view.m_nStrokeOffset, 0);
  view.m_bUseSetA = true;  // set A's All Off is its own
  EXPECT_EQ(view.Percents({1, 2}), (V{120, 80}));
}

// SeedRandom15 seeds the shared source the view draws from. A CRandom15 with the same seed yields
// the same sequence, so each blow's Gauss draw g can be predicted. The error is g scaled by
// unsteadiness/32, with C++ division truncating toward zero: g = −7 at handstroke gives −630 / 32
// = −19, not −20.
TEST_F(StrikingControls, UnsteadinessDrawsFromTheSharedSourceAndTruncatesTowardZero) {
  view.m_StrikingSetA[0].nHandUnsteady = 90;
  view.m_StrikingSetA[0].nBackUnsteady = 30;
  view.m_StrikingSetA[0].nBackOffset = 10;
  SeedRandom15(12345);
  CRandom15 same(12345);
  for (int i = 0; i < 200; ++i) {
    view.handstroke = i % 2 == 0;
    const int g = GaussFromRandom15(same.Next());
    const int e = view.handstroke ? g * 90 / 32 : 10 + g * 30 / 32;
    // Clearing the offset each blow makes the percent show this blow's error alone.
    view.m_nStrokeOffset = 0;
    ASSERT_EQ(view.GetStrokePercent(0), 100 + e) << "blow " << i;
  }
}

// Weighted moving ringers ignore the controls, even All Off and bell 4's +50. Each bell's offset
// is −10 times its WeightedRingerAdvance entry. On 6 bells the tenor's 6 gives −60, so its percent
// is 100 − 60 + 30 = 70 and the treble after it gets 100 + 60 = 160.
TEST_F(StrikingControls, WeightedMovingRingersIgnoreTheControls) {
  view.weighted = true;
  view.m_StrikingSetA[4].nHandOffset = 50;
  view.m_bAllOffA = true;
  // 6 bells in rounds: heavier bells strike earlier, and the next row's first blow comes at
  // 160 (the clock adds the handstroke gap on top).
  EXPECT_EQ(view.Percents({0, 1, 2, 3, 4, 5, 0}), (V{100, 100, 100, 90, 80, 70, 160}));
  view.nBells = 8;
  view.m_nStrokeOffset = 0;
  EXPECT_EQ(view.Percents({0, 1, 2, 3, 4, 5, 6, 7, 0}),
            (V{100, 100, 100, 100, 90, 90, 80, 70, 170}));
  view.nBells = 16;
  view.m_nStrokeOffset = 0;
  // On 16 bells the tenor's advance of 9 gives 100 − 90 = 10, and the treble after it 190. Bell −1
  // then gives 100.
  EXPECT_EQ(view.Percents({15, 0, -1}), (V{10, 190, 100}));
}

// WeightedRingerAdvance(n, b) for each bell of a stage: the advances rise toward the tenor, and
// above 16 bells they are all 0.
TEST_F(StrikingControls, WeightedTablesByStage) {
  struct Case {
    int n;
    V want;
  };
  const Case cases[] = {
      {3, {0, 0, 0}},
      {6, {0, 0, 0, 1, 3, 6}},
      {7, {0, 0, 0, 0, 1, 2, 4}},
      {10, {0, 0, 0, 0, 0, 1, 2, 3, 5, 8}},
      {12, {0, 0, 0, 0, 0, 1, 1, 2, 3, 4, 6, 9}},
      {13, {0, 0, 0, 0, 0, 0, 1, 1, 2, 3, 4, 5, 6}},
      {16, {0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 9}},
      {20, V(20, 0)},  // never used above 16 bells
  };
  for (const Case& c : cases) {
    V got;
    for (int b = 0; b < c.n; ++b) got.push_back(WeightedRingerAdvance(c.n, b));
    EXPECT_EQ(got, c.want) << c.n << " bells";
  }
}

// HasBadStriking reports any offset or unsteadiness in either set among the bells of the stage.
// On/Off, the All flags, sight and bOwnBell do not count.
TEST_F(StrikingControls, BadStrikingLooksAtBothSetsWithinTheStage) {
  EXPECT_FALSE(view.HasBadStriking());
  view.m_StrikingSetB[5].nBackUnsteady = 10;
  EXPECT_TRUE(view.HasBadStriking());
  view.nBells = 5;  // bell 6 is beyond the stage
  EXPECT_FALSE(view.HasBadStriking());
  view.m_StrikingSetA[0].nBackOffset = -5;
  view.m_StrikingSetA[0].bOn = 0;  // On/Off and the All flags are not looked at
  view.m_bAllOffA = true;
  EXPECT_TRUE(view.HasBadStriking());
  view.m_StrikingSetA[0].bSight = 1;
  view.m_StrikingSetA[0].nBackOffset = 0;
  view.m_StrikingSetA[0].bOwnBell = 0;
  EXPECT_FALSE(view.HasBadStriking());
}

// IsExtBellEnabled and IsOwnBell read the record in the current set. Bells outside the records
// give false.
TEST_F(StrikingControls, SensorAndOwnBellsFollowTheCurrentSet) {
  view.m_StrikingSetA[2].bExtBell = 0;
  view.m_StrikingSetB[3].bExtBell = 0;
  view.m_StrikingSetB[3].bOwnBell = 0;
  EXPECT_FALSE(view.IsExtBellEnabled(2));
  EXPECT_TRUE(view.IsExtBellEnabled(3));
  EXPECT_TRUE(view.IsOwnBell(3));
  view.m_bUseSetA = false;
  EXPECT_TRUE(view.IsExtBellEnabled(2));
  EXPECT_FALSE(view.IsExtBellEnabled(3));
  EXPECT_FALSE(view.IsOwnBell(3));
  for (int bad : {-1, 24, 1000}) {
    EXPECT_FALSE(view.IsExtBellEnabled(bad));
    EXPECT_FALSE(view.IsOwnBell(bad));
  }
}

// Entry k is round(10000 × (Φ(k/10) − 0.5)), the chance in ten-thousandths that a half-normal draw
// lies within k tenths of a standard deviation. For example, Φ(1) ≈ 0.8413 gives entry 10 = 3413.
// Entry 31 is the whole half, 5000, and the entries rise strictly.
TEST(GaussRandom, TableIsTheHalfNormalDistribution) {
  for (int k = 0; k <= 30; ++k) {
    const double phi = 0.5 * (1 + std::erf(k / 10.0 / std::sqrt(2.0)));
    EXPECT_EQ(g_HalfNormalTable[k], std::lround(10000 * (phi - 0.5))) << k;
  }
  EXPECT_EQ(g_HalfNormalTable[31], 5000);
  for (int k = 1; k < 32; ++k) EXPECT_LT(g_HalfNormalTable[k - 1], g_HalfNormalTable[k]);
}

// A 15-bit draw maps to −30..31: the lower half of the range goes from 0 down to −30 and the upper
// half from 1 up to 31. Scaled to 0..10000, with 5000 taken off in the upper half, the draw must
// lie between table entries i − 1 and i, where i is 1 − g below and g above.
TEST(GaussRandom, EveryDrawFindsItsTableEntry) {
  EXPECT_EQ(GaussFromRandom15(0), 0);
  EXPECT_EQ(GaussFromRandom15(kRandom15Max), 31);
  EXPECT_EQ(GaussFromRandom15(16383), -30);  // the last of the lower half
  EXPECT_EQ(GaussFromRandom15(16384), 1);    // the first of the upper half
  // One slot for each g from −30 to 31, indexed by g + 30.
  std::vector<int> count(62);
  for (int r = 0; r <= kRandom15Max; ++r) {
    const int g = GaussFromRandom15(r);
    ASSERT_GE(g, -30);
    ASSERT_LE(g, 31);
    ++count[g + 30];
    // The probability of the draw within its half lies between the entries either side.
    const int u = r * 10000 / kRandom15Max;
    const int v = r <= 16383 ? u : u - 5000;
    const int i = g <= 0 ? 1 - g : g;
    ASSERT_LE(g_HalfNormalTable[i - 1], v) << r;
    ASSERT_LE(v, g_HalfNormalTable[i]) << r;
  }
  // About 38 % of the draws fall within half a standard deviation either side.
  int within = 0;
  // g from −4 to 5 covers entries up to 5 on both sides, that is half a standard deviation, where
  // Φ(0.5) − Φ(−0.5) ≈ 0.383.
  for (int g = -4; g <= 5; ++g) within += count[g + 30];
  EXPECT_NEAR(within / 32768.0, 0.38, 0.02);
}

// GaussRandom on an injected source takes one draw per call and maps it as GaussFromRandom15 does.
// Two sources with the same seed therefore stay in step for all 50 calls.
TEST(GaussRandom, InjectedSourceGivesItsOwnSequence) {
  CRandom15 a(7), b(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(GaussRandom(a), GaussFromRandom15(b.Next()));
}
