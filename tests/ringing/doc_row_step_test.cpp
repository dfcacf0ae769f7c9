// Ringing row by row as the stroke clock drives it: Go, the start of the changes, requests
// acted on only at handstroke rows, coming round, standing, and the rewind points.

#include "doc_fixture.h"

namespace {

class RingingTest : public DocTest {
 protected:
  void SetUp() override {
    m_comp = AddComp("p");
    SetUpFresh();
  }
  // Stops any ringing, chooses the plain course again and starts from startRow.
  void SetUpFresh(const std::string& startRow = "123456") {
    if (doc->m_actions.m_bRinging) doc->OnRingingStart();
    doc->EnableStart();
    Choose(m_comp, kPB);
    doc->m_strStartRow = startRow;
    sound.prompts.clear();
    view.hints.clear();
    doc->OnRingingStart();
    ASSERT_TRUE(doc->m_actions.m_bRinging);
    ASSERT_EQ(doc->m_nRows, 1);
  }
  // One row end as the stroke clock gives it: the next row made early, then the step.
  void Step() {
    doc->PrepareNextRow();
    doc->NextRow();
  }
  void StepTo(int rows) {
    while (doc->m_nRows < rows && doc->m_actions.m_bRinging) Step();
  }
  // Go given during the row before handstroke row `called`: the changes start two rows later.
  void GoBefore(int called) {
    StepTo(called);
    doc->OnRingingGo();
  }
  int Count(SoundPrompt prompt) const {
    return static_cast<int>(std::count(sound.prompts.begin(), sound.prompts.end(), prompt));
  }
  int m_comp = -1;
  int m_now = 0;
};

}  // namespace

TEST_F(RingingTest, GoCalledAtAHandstrokeStartsTheChangesAtTheNextOne) {
  EXPECT_TRUE(doc->m_bHandstroke);  // line 0 is a handstroke row
  GoBefore(2);                      // given while line 1, a backstroke, is rung
  Step();                           // line 2: Go is called
  EXPECT_TRUE(doc->m_bHandstroke);
  EXPECT_TRUE(doc->m_actions.m_bGoCalled);
  EXPECT_FALSE(doc->m_actions.m_bGoRequested);
  EXPECT_EQ(sound.prompts, std::vector<SoundPrompt>{PROMPT_GO});
  EXPECT_EQ(doc->GetNextCaptionCode(), kPB);
  Step();  // line 3, backstroke: still rounds
  EXPECT_FALSE(doc->m_bInChanges);
  EXPECT_FALSE(view.Saw(HINT_CHANGES_STARTED));
  Step();  // line 4, handstroke: the first change
  EXPECT_TRUE(doc->m_bInChanges);
  EXPECT_TRUE(view.Saw(HINT_CHANGES_STARTED));
  EXPECT_EQ(doc->m_nChanges, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(RowOf(i), "123456");
  EXPECT_EQ(Line(3), " 123456 PBM");
  EXPECT_EQ(RowOf(4), kPlainBobFirstLead[0]);
}

TEST_F(RingingTest, GoGivenDuringAHandstrokeRowWaitsAWholePullLonger) {
  GoBefore(3);  // given while line 2, a handstroke, is rung
  Step();       // line 3 is a backstroke: the request waits
  EXPECT_TRUE(doc->m_actions.m_bGoRequested);
  StepTo(6);
  EXPECT_FALSE(doc->m_bInChanges);  // called at line 4
  Step();                           // line 6
  EXPECT_TRUE(doc->m_bInChanges);
  EXPECT_EQ(RowOf(6), kPlainBobFirstLead[0]);
}

TEST_F(RingingTest, PlainCourseComesRoundStandsAndStops) {
  GoBefore(2);
  StepTo(64);  // lines 4..63 are the 60 changes
  EXPECT_EQ(RowOf(14), kPlainBobFirstLead[10]);
  EXPECT_EQ(Line(14).substr(7), "_   ");
  EXPECT_EQ(RowOf(15), kPlainBobLeadHeads[0]);
  EXPECT_EQ(RowOf(63), "123456");
  EXPECT_FALSE(doc->m_bInChanges);  // came round at line 63, a backstroke
  EXPECT_TRUE(doc->m_bThatsAllCalled);
  EXPECT_EQ(Count(PROMPT_THATSALL), 1);
  EXPECT_EQ(doc->GetNextCaptionCode(), CAPTION_THATS_ALL);
  EXPECT_EQ(doc->m_nChanges, 59);

  Step();  // line 64, handstroke: the missing change counted, stand called
  EXPECT_EQ(doc->m_nChanges, 60);
  EXPECT_EQ(Count(PROMPT_STAND), 1);
  EXPECT_TRUE(doc->m_actions.m_bStopAtNextHandstroke);
  EXPECT_EQ(doc->GetNextCaptionCode(), CAPTION_STAND);
  Step();  // line 65, backstroke: rounds
  EXPECT_TRUE(doc->m_actions.m_bRinging);
  Step();  // the handstroke after: stopped, with no new line
  EXPECT_FALSE(doc->m_actions.m_bRinging);
  EXPECT_TRUE(view.Saw(HINT_RINGING_STOPPED));
  EXPECT_EQ(doc->m_nRows, 66);
  EXPECT_EQ(RowOf(65), "123456");
  EXPECT_TRUE(doc->m_bStartDisabled);
  EXPECT_TRUE(doc->m_bHandstroke);
}

TEST_F(RingingTest, WithoutStandAtRoundsTheBellsRingOnInRounds) {
  doc->m_actions.m_bStandAtRounds = false;
  GoBefore(2);
  StepTo(65);
  EXPECT_TRUE(doc->m_actions.m_bRinging);
  EXPECT_FALSE(doc->m_actions.m_bStopAtNextHandstroke);
  EXPECT_TRUE(view.Saw(HINT_BACK_IN_ROUNDS));
  EXPECT_EQ(Count(PROMPT_STAND), 0);
  StepTo(70);
  EXPECT_EQ(RowOf(69), "123456");
}

TEST_F(RingingTest, RoundsIsActedOnOnlyAtTheStartOfAHandstrokeRow) {
  struct Case {
    int askedBefore;  // the request is made while line askedBefore - 1 is rung
    int roundsFrom;   // the first line in rounds again
  };
  // Changes start at line 4; line 10 is a handstroke row, line 11 a backstroke.
  for (const Case c : {Case{10, 10}, Case{11, 12}}) {
    SCOPED_TRACE(c.askedBefore);
    SetUpFresh();
    GoBefore(2);
    StepTo(c.askedBefore);
    doc->m_actions.m_bRoundsPending = true;  // as the Rounds command asks while ringing
    doc->m_actions.m_bRequestPending = true;
    EXPECT_EQ(doc->GetNextCaptionCode(), CAPTION_ROUNDS);
    StepTo(c.roundsFrom);
    EXPECT_NE(RowOf(c.roundsFrom - 1), "123456");
    EXPECT_TRUE(doc->m_bInChanges);
    Step();
    EXPECT_EQ(RowOf(c.roundsFrom), "123456");
    EXPECT_FALSE(doc->m_bInChanges);
    EXPECT_FALSE(doc->m_actions.m_bRoundsPending);
    EXPECT_EQ(doc->m_nRowsSinceStart, 1);
    // Shown once more after it was acted on, then nothing.
    EXPECT_EQ(doc->GetNextCaptionCode(), CAPTION_ROUNDS);
    EXPECT_EQ(doc->GetNextCaptionCode(), CAPTION_NOTHING);
    Step();
    EXPECT_EQ(RowOf(c.roundsFrom + 1), "123456");
  }
}

TEST_F(RingingTest, BackToStartReturnsToTheRowWhereGoTookEffect) {
  // Start from a row that is not rounds: the changes begin from it.
  SetUpFresh("214365");
  ASSERT_EQ(RowOf(0), "214365");
  GoBefore(2);
  StepTo(9);
  doc->m_actions.m_bBackToStartPending = true;
  doc->m_actions.m_bRequestPending = true;
  EXPECT_EQ(doc->GetNextCaptionCode(), CAPTION_RESTART);
  StepTo(11);  // line 10 is the next handstroke
  EXPECT_EQ(RowOf(10), "214365");
  EXPECT_FALSE(doc->m_bInChanges);
}

TEST_F(RingingTest, StandCalledPlaysStandAtTheNextHandstrokeAndStopsAtTheOneAfter) {
  GoBefore(2);
  StepTo(9);
  doc->m_actions.m_bStandPending = true;  // as the Stand command asks
  doc->m_actions.m_bRequestPending = true;
  doc->m_bStandCalled = true;
  Step();  // line 9, a backstroke: a change as usual
  EXPECT_EQ(Count(PROMPT_STAND), 0);
  Step();  // line 10, handstroke: stand
  EXPECT_EQ(Count(PROMPT_STAND), 1);
  EXPECT_TRUE(doc->m_bInChanges);  // the changes go on until the bells stop
  Step();
  Step();  // line 12 would be the next handstroke: stopped
  EXPECT_FALSE(doc->m_actions.m_bRinging);
  EXPECT_EQ(doc->m_nRows, 12);
  EXPECT_FALSE(doc->m_bInChanges);
  // The next start is a fresh one from the start row.
  doc->EnableStart();
  doc->OnRingingStart();
  EXPECT_EQ(doc->m_nRows, 1);
  EXPECT_EQ(RowOf(0), "123456");
}

TEST_F(RingingTest, PromptsFollowTheOptionSilenceAndNonConducted) {
  struct Case {
    bool option, silence, nonConducted;
    int stands;
  };
  for (const Case c : {Case{true, false, false, 1}, Case{false, false, false, 0},
                       Case{true, true, false, 0}, Case{true, false, true, 0}}) {
    SetUpFresh();
    doc->m_options.SetPromptGoRoundsStand(c.option);
    doc->m_options.SetNonConducted(c.nonConducted);
    doc->m_actions.m_bSilence = c.silence;
    doc->m_actions.m_bStandPending = true;
    doc->m_actions.m_bRequestPending = true;
    doc->m_bStandCalled = true;
    StepTo(3);
    EXPECT_EQ(Count(PROMPT_STAND), c.stands);
  }
}

TEST_F(RingingTest, RewindPointsAreSavedEverySecondRowFromLineOne) {
  Step();  // line 1: the first point, record 1
  EXPECT_TRUE(doc->m_rewind.IsWritten(1, kRewindRow));
  EXPECT_FALSE(doc->m_rewind.IsWritten(2, kRewindRow));
  Step();
  EXPECT_FALSE(doc->m_rewind.IsWritten(2, kRewindRow));
  Step();  // line 3: record 2
  EXPECT_TRUE(doc->m_rewind.IsWritten(2, kRewindRow));
}

TEST_F(RingingTest, RestartFromARowRingsOnAsTheTouchDidFromThere) {
  GoBefore(2);
  StepTo(40);
  const std::vector<std::string> original(doc->m_rows.begin(), doc->m_rows.begin() + 40);
  doc->OnRingingStart();  // stop
  doc->EnableStart();

  doc->m_nRewindRow = 19;  // the state saved once line 19 was written
  doc->OnRingingStart();
  ASSERT_TRUE(doc->m_bRestartFromRewind);
  EXPECT_EQ(doc->m_nRows, 21);
  EXPECT_EQ(Line(20), " " + original[19].substr(1, 6));
  EXPECT_EQ(doc->m_nChanges, 15);  // lines 4..19
  EXPECT_EQ(doc->m_nRewindRow, -1);
  EXPECT_EQ(doc->m_strStartRow, "123456");

  // Go again: the changes carry on where they were, counting on.
  // Line 20 counts as a handstroke row, as the first row of every start does.
  GoBefore(22);
  StepTo(24);
  EXPECT_FALSE(doc->m_bInChanges);
  Step();  // line 24
  EXPECT_TRUE(doc->m_bInChanges);
  EXPECT_EQ(RowOf(24), original[20].substr(1, 6));
  EXPECT_EQ(doc->m_nChanges, 16);
  StepTo(40);
  for (int i = 25; i < 40; ++i)
    EXPECT_EQ(RowOf(i), original[static_cast<std::size_t>(i - 4)].substr(1, 6));
  EXPECT_EQ(doc->m_strStartRow, "123456");  // a continued touch keeps its start
}

TEST_F(DocTest, RestartFromARowNeverSavedStartsAfresh) {
  Choose(AddComp("p"), kPB);
  EXPECT_FALSE(doc->RestoreRewindPoint(7));
  EXPECT_EQ(doc->m_nRows, 0);  // nothing changed

  doc->m_nRows = 9;  // rows from elsewhere, with no rewind points behind them
  doc->m_nRewindRow = 7;
  doc->OnRingingStart();
  ASSERT_TRUE(doc->m_actions.m_bRinging);
  EXPECT_FALSE(doc->m_bRestartFromRewind);
  EXPECT_EQ(doc->m_nRows, 1);
  EXPECT_EQ(Line(0), " 123456");
  EXPECT_EQ(doc->m_nRewindRow, -1);
}

TEST_F(RingingTest, CalledBobIsMadeAtTheLeadEndAndItsToggleCleared) {
  GoBefore(2);
  StepTo(8);
  EXPECT_EQ(doc->GetCallDue(&m_now), CALL_NONE);  // a plain course calls nothing
  doc->m_actions.m_bCall[3] = true;  // as Bob does: its toggle, and the engine told
  doc->m_changer.SetRequestedCall(CALL_BOB);
  StepTo(15);  // line 14 is the lead end
  EXPECT_TRUE(doc->m_actions.m_bCall[3]);
  EXPECT_EQ(doc->GetCallDue(&m_now), CALL_BOB);  // within the next change
  Step();
  EXPECT_EQ(Line(14), " 132546_   ");
  EXPECT_EQ(Line(15), "-123564");
  for (bool call : doc->m_actions.m_bCall) EXPECT_FALSE(call);

  // Nothing is shown as due once the bells are to stop.
  doc->m_changer.SetRequestedCall(CALL_BOB);
  StepTo(27);  // line 26 is the next lead end
  EXPECT_EQ(doc->GetCallDue(&m_now), CALL_BOB);
  doc->m_actions.m_bStopAtNextHandstroke = true;
  EXPECT_EQ(doc->GetCallDue(&m_now), CALL_NONE);
}

TEST_F(RingingTest, RoundsIsActedOnBeforeAStopAskedInTheSameRow) {
  GoBefore(2);
  StepTo(9);
  doc->m_actions.m_bRoundsPending = true;
  doc->m_actions.m_bStopAtNextHandstroke = true;
  doc->m_actions.m_bRequestPending = true;
  view.hints.clear();
  Step();  // line 9, a backstroke: both wait
  EXPECT_TRUE(doc->m_actions.m_bRinging);
  Step();  // the handstroke: rounds, then the stop, with no line for it
  EXPECT_FALSE(doc->m_actions.m_bRinging);
  EXPECT_EQ(doc->m_nRows, 10);
  EXPECT_EQ(doc->m_strRow, "123456");
  std::vector<long> order;
  for (const auto& h : view.hints)
    if (h.first == HINT_BACK_IN_ROUNDS || h.first == HINT_RINGING_STOPPED) order.push_back(h.first);
  EXPECT_EQ(order, (std::vector<long>{HINT_BACK_IN_ROUNDS, HINT_RINGING_STOPPED}));
}
