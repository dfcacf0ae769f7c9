// The ringing commands given while the bells view's stroke clock rings the document in virtual
// time: each takes effect at its row, and the blows keep their rhythm throughout.

#include "command_fixture.h"
#include "platform/fake_timer_service.h"
#include "platform/ui_poster.h"
#include "stroke_clock_fixture.h"

namespace {

// Plain Bob Minor with a Bob at each of three lead ends, worked out by hand: the bobbed lead
// end (14) leaves 2 and 3 in place, so three bobbed leads come round.
const std::vector<std::string> kThreeBobs = {
    "214365", "241635", "426153", "462513", "645231", "654321",
    "563412", "536142", "351624", "315264", "132546", "123564",
    "215346", "251436", "524163", "542613", "456231", "465321",
    "643512", "634152", "361425", "316245", "132654", "123645",
    "216354", "261534", "625143", "652413", "564231", "546321",
    "453612", "435162", "341526", "314256", "132465", "123456"};

class CommandsOnTheClock : public CommandTest {
 protected:
  CommandsOnTheClock() {
    SetUiPoster(&queue);
    SetRingingSound(&bells);
    clockView = std::make_unique<ClockView>();
    doc->AddView(clockView.get());
    clockView->OnInitialUpdate();
    doc->m_options.SetPealTime(6, 180);  // 329 ms a blow
    doc->m_options.SetHandstrokeGap(1.0f);
    Choose(AddComp("p"), kPB);
  }
  ~CommandsOnTheClock() override {
    clockView.reset();
    SetRingingSound(nullptr);
    SetUiPoster(nullptr);
  }

  // Starts, and notes the time and the interval the blows are timed from.
  void Start() {
    start = clock.Now();
    doc->OnCommand(ID_RINGING_START);
    ASSERT_TRUE(clockView->m_bRinging);
    base = static_cast<uint32_t>(clockView->m_nBaseInterval);
    ASSERT_EQ(base, 329u);
  }
  // The ideal time of blow k of an unbroken ringing: one interval a blow, and one more before
  // every handstroke row but the first.
  uint32_t BlowTime(std::size_t k) const {
    return static_cast<uint32_t>(start + base * (k + 1) + base * (k / 12));
  }
  // Runs to the middle of row r (the third blow has sounded).
  void RunIntoRow(std::size_t r) { Run(BlowTime(6 * r + 2) + 1); }
  void Run(uint32_t until) { RunTicks(timers, queue, clock, until, [] { return 5u; }); }

  // The blows of rows [from, to) sound their rows' bells at the ideal times, shifted by
  // `shift` ms.
  void ExpectBlowsOnTime(const std::vector<std::string>& rows, std::size_t from, std::size_t to,
                         uint32_t shift = 0) {
    ASSERT_GE(bells.blows.size(), to * 6);
    for (std::size_t k = from * 6; k < to * 6; ++k) {
      const std::size_t r = k / 6;
      const Blow want{BellIndex(rows[r][k % 6]), r % 2 == 0, BlowTime(k) + shift};
      ASSERT_EQ(bells.blows[k], want) << "row " << r << " place " << k % 6;
    }
  }
  std::vector<std::string> Spoken() const { return bells.spoken; }
  int CountSpoken(const std::string& what) const {
    return static_cast<int>(std::count(bells.spoken.begin(), bells.spoken.end(), what));
  }

  VirtualClock clock{50000};
  CFakeTimerService timers{clock};
  QueuedUiPoster queue;
  RecordingSound bells;
  std::unique_ptr<ClockView> clockView;
  uint32_t start = 0, base = 0;
};

const std::string kRoundsRow = "123456";
const std::string kPromptGo = "prompt 0", kPromptThatsAll = "prompt 3",
                  kPromptStand = "prompt 4", kPromptBob = "prompt 7";

}  // namespace

TEST_F(CommandsOnTheClock, BobsCalledInEachLeadAreMadeAtTheLeadEndsAndTheTouchComesRound) {
  Start();
  RunIntoRow(1);
  doc->OnCommand(ID_RINGING_GO);  // called at row 2, the changes start at row 4
  for (std::size_t lead = 0; lead < 3; ++lead) {
    RunIntoRow(6 + 12 * lead);
    doc->OnCommand(ID_CALLS_BOB);
    ASSERT_TRUE(doc->GetCommandState(ID_CALLS_BOB).checked) << lead;
    RunIntoRow(15 + 12 * lead + 1);  // past the lead end: the toggle is used up
    EXPECT_FALSE(doc->GetCommandState(ID_CALLS_BOB).checked) << lead;
  }
  Run(start + 10 * 60 * 1000);
  ASSERT_FALSE(doc->m_actions.m_bRinging);  // Stop at Rounds: stood two rows after rounds

  std::vector<std::string> want(4, kRoundsRow);
  want.insert(want.end(), kThreeBobs.begin(), kThreeBobs.end());
  want.push_back(kRoundsRow);
  want.push_back(kRoundsRow);
  EXPECT_EQ(RowsRung(), want);
  for (int line = 0; line < doc->m_nRows; ++line)
    EXPECT_EQ(Line(line)[0], line == 15 || line == 27 || line == 39 ? '-' : ' ') << line;
  EXPECT_EQ(doc->m_nChanges, 36);
  ExpectBlowsOnTime(want, 0, want.size());
  EXPECT_EQ(bells.blows.size(), want.size() * 6);

  EXPECT_EQ(CountSpoken(kPromptGo), 1);
  EXPECT_EQ(CountSpoken(kPromptBob), 3);
  EXPECT_EQ(CountSpoken(kPromptThatsAll), 1);
  EXPECT_EQ(CountSpoken(kPromptStand), 1);
  EXPECT_EQ(clockView->ringingStopped, 1);
  EXPECT_TRUE(doc->GetCommandState(ID_RINGING_START).enabled);  // the pictures are at rest
}

TEST_F(CommandsOnTheClock, StandStopsAtTheHandstrokeAfterItIsCalled) {
  Start();
  RunIntoRow(3);  // a backstroke row
  doc->OnCommand(ID_RINGING_STAND);
  Run(start + 60 * 1000);
  EXPECT_FALSE(doc->m_actions.m_bRinging);
  // Called at row 4, the bells stop before row 6.
  EXPECT_EQ(doc->m_nRows, 6);
  EXPECT_EQ(bells.blows.size(), 36u);
  ExpectBlowsOnTime(std::vector<std::string>(6, kRoundsRow), 0, 6);
  EXPECT_EQ(Spoken(), std::vector<std::string>{kPromptStand});
  EXPECT_EQ(clockView->ringingStopped, 1);
}

TEST_F(CommandsOnTheClock, BackToStartComesBackToTheStartRowAtTheNextHandstroke) {
  doc->m_strStartRow = "135264";
  Start();
  RunIntoRow(1);
  doc->OnCommand(ID_RINGING_GO);
  RunIntoRow(7);  // the fourth change, a backstroke row
  doc->OnCommand(ID_RINGING_BACK_TO_START);
  RunIntoRow(12);
  ASSERT_TRUE(doc->m_actions.m_bRinging);
  // The first lead from 135264, worked out by hand, until Back To Start at row 8.
  std::vector<std::string> want(4, "135264");
  for (const char* row : {"312546", "321456", "234165", "243615"}) want.push_back(row);
  want.resize(12, "135264");
  ExpectBlowsOnTime(want, 0, 12);
  EXPECT_FALSE(doc->m_bInChanges);
  EXPECT_EQ(CountSpoken("prompt 2"), 1);  // restart
}

TEST_F(CommandsOnTheClock, RoundsComesBackToRoundsAtTheNextHandstroke) {
  Start();
  RunIntoRow(1);
  doc->OnCommand(ID_RINGING_GO);
  RunIntoRow(7);
  doc->OnCommand(ID_RINGING_BACK_TO_START);  // greyed: the start row is rounds
  EXPECT_FALSE(doc->m_actions.m_bRequestPending);
  doc->OnCommand(ID_RINGING_ROUNDS);
  RunIntoRow(12);
  ASSERT_TRUE(doc->m_actions.m_bRinging);
  std::vector<std::string> want(4, kRoundsRow);
  want.insert(want.end(), kPlainBobFirstLead.begin(), kPlainBobFirstLead.begin() + 4);
  want.resize(12, kRoundsRow);
  ExpectBlowsOnTime(want, 0, 12);
  EXPECT_FALSE(doc->m_bInChanges);
  EXPECT_EQ(CountSpoken("prompt 1"), 1);
  EXPECT_EQ(CountSpoken("prompt 2"), 0);
}

TEST_F(CommandsOnTheClock, PauseHoldsTheBellsAndResumeRingsOnInRhythm) {
  Start();
  RunIntoRow(1);
  doc->OnCommand(ID_RINGING_GO);
  RunIntoRow(5);  // three blows of row 5 have sounded
  doc->OnCommand(ID_RINGING_PAUSE);
  EXPECT_TRUE(doc->GetCommandState(ID_RINGING_PAUSE).checked);
  const std::size_t blowsAtPause = bells.blows.size();
  ASSERT_EQ(blowsAtPause, 33u);
  Run(clock.Now() + 5000);
  EXPECT_EQ(bells.blows.size(), blowsAtPause);
  const uint32_t resumed = clock.Now();
  doc->OnCommand(ID_RINGING_PAUSE);
  RunIntoRow(12);
  Run(resumed + 30 * base);
  // The row carries on from the place it was held at, one interval after the resume, and
  // every blow after keeps the rhythm from there.
  std::vector<std::string> want(4, kRoundsRow);
  want.insert(want.end(), kPlainBobFirstLead.begin(), kPlainBobFirstLead.end());
  ExpectBlowsOnTime(want, 0, 5);
  ASSERT_GE(bells.blows.size(), blowsAtPause + 24);
  const uint32_t shift = resumed + base - BlowTime(blowsAtPause);
  for (std::size_t k = blowsAtPause; k < blowsAtPause + 24; ++k) {
    const std::size_t r = k / 6;
    const Blow wantBlow{BellIndex(want[r][k % 6]), r % 2 == 0, BlowTime(k) + shift};
    ASSERT_EQ(bells.blows[k], wantBlow) << "row " << r << " place " << k % 6;
  }
}

TEST_F(CommandsOnTheClock, SilenceHushesTheBellsWhileTheRowsRingOn) {
  Start();
  RunIntoRow(2);
  doc->OnCommand(ID_RINGING_SILENCE);
  const std::size_t heard = bells.blows.size();
  RunIntoRow(6);
  EXPECT_EQ(bells.blows.size(), heard);
  EXPECT_EQ(doc->m_nRows, 7);  // the rows go on
  doc->OnCommand(ID_RINGING_SILENCE);
  RunIntoRow(7);
  ASSERT_EQ(bells.blows.size(), heard + 6);
  EXPECT_EQ(bells.blows.back().stamp, BlowTime(6 * 7 + 2));  // back in the same rhythm
}
