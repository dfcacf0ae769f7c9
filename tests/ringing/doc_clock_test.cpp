// The ringing document rung by the bells view's stroke clock in virtual time.

#include "doc_clock_fixture.h"

TEST_F(DocOnTheClock, PlainCourseRingsOnTimeAndStopsAtRounds) {
  Choose(AddComp("p"), kPB);
  const uint32_t start = clock.Now();
  doc->OnRingingStart();
  ASSERT_TRUE(bellsView->m_bRinging);
  const uint32_t base = static_cast<uint32_t>(bellsView->m_nBaseInterval);
  EXPECT_EQ(base, 329u);
  EXPECT_EQ(doc->m_strikingStats.m_nInterval, 329);
  // Go in the second row: called at the next handstroke, the changes start at the one after.
  Run(start + 8 * base);
  doc->OnRingingGo();
  Run(start + 30 * 60 * 1000, [] { return 7u; });  // a UI thread 7 ms behind throughout
  ASSERT_FALSE(doc->m_actions.m_bRinging);
  EXPECT_FALSE(bellsView->m_bRinging);
  EXPECT_EQ(bellsView->ringingStopped, 1);

  // Rounds, the plain course, and rounds again until the stand at a handstroke.
  const std::vector<std::string> rows = RowsRung();
  ASSERT_GE(rows.size(), 64u);
  EXPECT_EQ(rows[3], "123456");
  for (std::size_t i = 0; i < kPlainBobFirstLead.size(); ++i)
    EXPECT_EQ(rows[4 + i], kPlainBobFirstLead[i]);
  EXPECT_EQ(rows[63], "123456");
  EXPECT_EQ(rows.back(), "123456");
  EXPECT_EQ(rows.size() % 2, 0u);  // it stands at a handstroke
  EXPECT_EQ(doc->m_nChanges, 60);

  // Every blow of every row at its ideal time, whatever the UI thread's lateness.
  ASSERT_EQ(bells.blows.size(), rows.size() * 6);
  for (std::size_t k = 0; k < bells.blows.size(); ++k) {
    const std::size_t r = k / 6, p = k % 6;
    const Blow want{BellIndex(rows[r][p]), r % 2 == 0,
                    static_cast<uint32_t>(start + base * (k + 1) + base * (r / 2))};
    ASSERT_EQ(bells.blows[k], want) << "row " << r << " place " << p;
  }
  EXPECT_EQ(bellsView->struck.size(), bells.blows.size());
  EXPECT_EQ(bellsView->rowStarts.size(), rows.size());
  EXPECT_EQ(bellsView->rowStarts[10], bells.blows[66].stamp);
  // The Start button is back and Start is enabled again.
  EXPECT_EQ(bellsView->startButton, 0);
  EXPECT_FALSE(doc->m_bStartDisabled);
}

TEST_F(DocOnTheClock, StandLetsSwingingBellsComeToRest) {
  bellsView->m_nSwingFrames = 10;
  Choose(AddComp("p"), kPB);
  doc->OnRingingStart();
  Run(clock.Now() + 2000);
  doc->OnRingingStart();  // stop
  EXPECT_TRUE(bellsView->m_bStopRequested);
  EXPECT_TRUE(doc->m_bStartDisabled);
  while (!bellsView->m_bStanding) Run(clock.Now() + 10);
  EXPECT_FALSE(bellsView->m_bRinging);
  EXPECT_GE(bellsView->m_nStandCountdown, 29);  // 3 x 10 animation ticks, one may have passed
  EXPECT_TRUE(doc->m_bStartDisabled);  // until the animation has brought the bells to rest
  EXPECT_EQ(bellsView->ringingStopped, 0);
  Run(clock.Now() + 400);
  EXPECT_EQ(bellsView->ringingStopped, 1);
  EXPECT_FALSE(doc->m_bStartDisabled);
}

TEST_F(DocOnTheClock, PersonsBellIsLeftToThePersonAndHandedBack) {
  Choose(AddComp("p"), kPB);
  const uint32_t start = clock.Now();
  doc->OnRingingStart();
  const uint32_t base = static_cast<uint32_t>(bellsView->m_nBaseInterval);
  // A person rings the 3rd at its place in the first row; then leaves it.
  Run(start + 2 * base);
  EXPECT_TRUE(doc->OnPersonStrike(2, true));
  Run(start + 3 * base);
  const auto third = [&](std::size_t from) {
    int n = 0;
    for (std::size_t k = from; k < bells.blows.size(); ++k) n += bells.blows[k].bell == 2;
    return n;
  };
  EXPECT_EQ(bells.blows.back().bell, 2);  // the person's blow; the clock leaves the 3rd alone
  const std::size_t before = bells.blows.size();
  // Rows 1 to 4 pass without a blow of it: the computer has it back in row 5, whose 3rd blow
  // falls 35 intervals after Start (two handstroke gaps on the way).
  Run(start + 35 * base - 1);
  EXPECT_EQ(third(before), 0);
  EXPECT_FALSE(doc->IsPersonBell(2));
  Run(start + 35 * base);
  EXPECT_EQ(third(before), 1);
  EXPECT_EQ(bells.blows.back().stamp, start + 35 * base);
}

TEST_F(DocOnTheClock, AutomaticStartRingsTheComputersFirstRowOnTheBeat) {
  Choose(AddComp("p"), kPB);
  doc->m_options.SetAutoStartInSync(true);
  doc->m_actions.m_bAutoStart = true;
  const uint32_t t0 = clock.Now();
  // A person rings the treble: handstroke, backstroke (timed), handstroke, backstroke a whole
  // pull of 4290 ms later (the speed of a 180-minute peal: 13 blows of 330 ms).
  for (uint32_t t : {0u, 2000u, 4145u, 6290u}) {
    clock.Set(t0 + t);
    EXPECT_TRUE(doc->OnPersonStrike(0, true));
  }
  EXPECT_TRUE(doc->m_bAutoStartPending);
  EXPECT_EQ(doc->m_options.GetPealTime(6), 180);
  // The computer's first row comes where the treble's next handstroke row would: the start
  // waits for six intervals, and the first blow comes one interval after it.
  const uint32_t due = t0 + 6290 + 6 * 330;
  Run(due - 1);
  EXPECT_FALSE(doc->m_actions.m_bRinging);
  Run(due);
  EXPECT_TRUE(doc->m_actions.m_bRinging);
  EXPECT_FALSE(doc->m_bAutoStartPending);
  const uint32_t base = static_cast<uint32_t>(bellsView->m_nBaseInterval);
  EXPECT_EQ(base, 329u);
  Run(due + 2 * base);
  ASSERT_EQ(bells.blows.size(), 4u + 1u);  // the treble's four, then the 2nd: the treble is a person's
  EXPECT_EQ(bells.blows[4], (Blow{1, true, due + 2 * base}));
}

TEST_F(DocOnTheClock, AutomaticStartAfterAStartByHandDoesNotStopTheRinging) {
  Choose(AddComp("p"), kPB);
  doc->m_actions.m_bAutoStart = true;
  const uint32_t t0 = clock.Now();
  for (uint32_t t : {0u, 2000u, 4000u, 6000u}) {
    clock.Set(t0 + t);
    doc->OnPersonStrike(0, true);
  }
  ASSERT_TRUE(doc->m_bAutoStartPending);
  doc->OnRingingStart();
  ASSERT_TRUE(doc->m_actions.m_bRinging);
  Run(clock.Now() + 5000);
  EXPECT_TRUE(doc->m_actions.m_bRinging);
  EXPECT_FALSE(doc->m_bAutoStartPending);
}

TEST_F(DocOnTheClock, DelayedKeySoundComesWhenThePictureStrikes) {
  bellsView->m_nSwingFrames = 10;
  bellsView->m_bMBellDelay = true;
  doc->SetKeyStartDelays(400, 250);
  const uint32_t t0 = clock.Now();
  EXPECT_TRUE(doc->OnPersonStrike(3, false));
  EXPECT_TRUE(bells.blows.empty());
  Run(t0 + 250);
  ASSERT_EQ(bells.blows.size(), 1u);
  EXPECT_EQ(bells.blows[0], (Blow{3, true, t0 + 250}));
  // Without Key Starts Bell Movement a waiting key sound is dropped.
  bellsView->m_bMBellDelay = false;
  doc->OnPersonStrike(3, false);
  Run(clock.Now() + 1000);
  EXPECT_EQ(bells.blows.size(), 1u);
}
