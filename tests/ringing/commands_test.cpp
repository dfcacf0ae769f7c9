// The ringing commands: the conductor's requests and when they take effect, the switches, the
// one-key conductor, the refusals, and the dispatch from menus, toolbars and keys.

#include "command_fixture.h"

namespace {
const std::string kRounds = "123456";
}

// --- Rounds, Back To Start, Stand

TEST_F(CommandTest, RoundsWhileStoppedResetsTheRowsAtOnce) {
  Choose(AddComp("p"), kPB);
  doc->m_strStartRow = "135264";
  doc->m_nRewindRow = 3;
  doc->m_nRows = 5;
  doc->OnRingingRounds();
  EXPECT_EQ(doc->m_nRows, 0);
  EXPECT_EQ(doc->m_strRow, kRounds);
  EXPECT_EQ(doc->m_strStartRow, kRounds);
  EXPECT_EQ(doc->m_nRewindRow, -1);
  EXPECT_FALSE(doc->m_actions.m_bRequestPending);
  EXPECT_TRUE(view.Saw(HINT_START_ROW_CHANGED));
  EXPECT_TRUE(view.Saw(HINT_BACK_IN_ROUNDS));
  EXPECT_TRUE(doc->m_bRoundsShown);
  EXPECT_EQ(sound.prompts, std::vector<SoundPrompt>{PROMPT_ROUNDS});
}

// The Go/Rounds/Stand prompts speak only with their option on, Silence off and the ringing
// conducted.
TEST_F(CommandTest, ConductorsPromptsFollowThePromptRule) {
  struct Case {
    bool option, silence, nonConducted, spoken;
  } cases[] = {{true, false, false, true},
               {false, false, false, false},
               {true, true, false, false},
               {true, false, true, false}};
  Choose(AddComp("p"), kPB);
  for (const Case& c : cases) {
    doc->m_options.SetPromptGoRoundsStand(c.option);
    doc->m_actions.m_bSilence = c.silence;
    doc->m_options.SetNonConducted(c.nonConducted);
    sound.prompts.clear();
    doc->OnRingingRounds();
    doc->OnRingingBackToStart();
    EXPECT_EQ(sound.prompts.size(), c.spoken ? 2u : 0u)
        << c.option << c.silence << c.nonConducted;
  }
}

TEST_F(CommandTest, RoundsAskedForInChangesWaitsForTheNextHandstroke) {
  StartChanges();  // line 4 (a handstroke row) is the first change
  RingRow();       // line 5, a backstroke
  doc->m_actions.m_bCallChangeRequest[2] = true;
  ASSERT_TRUE(doc->GetCommandState(ID_RINGING_ROUNDS).enabled);
  doc->OnCommand(ID_RINGING_ROUNDS);
  EXPECT_TRUE(doc->m_actions.m_bRoundsPending);
  EXPECT_FALSE(doc->m_actions.m_bCallChangeRequest[2]);
  EXPECT_EQ(sound.prompts.back(), PROMPT_ROUNDS);
  RingRow();  // line 6, a handstroke: back in rounds
  EXPECT_EQ(RowOf(6), kRounds);
  EXPECT_FALSE(doc->m_bInChanges);
  EXPECT_FALSE(doc->m_actions.m_bRoundsPending);
  RingRow();
  EXPECT_EQ(RowOf(7), kRounds);
  EXPECT_TRUE(doc->m_actions.m_bRinging);
}

TEST_F(CommandTest, BackToStartReturnsToTheStartRowAndSaysRestart) {
  Choose(AddComp("p"), kPB);
  doc->m_strStartRow = "135264";
  doc->OnRingingStart();
  RingRow();
  doc->OnRingingGo();
  RingRows(4);  // lines 4 and 5 are changes from 135264
  ASSERT_EQ(RowOf(4), "312546");
  doc->OnCommand(ID_RINGING_BACK_TO_START);
  EXPECT_TRUE(doc->m_bRestartShown);
  EXPECT_EQ(sound.prompts.back(), PROMPT_RESTART);
  RingRow();
  EXPECT_EQ(RowOf(6), "135264");
  EXPECT_FALSE(doc->m_bInChanges);
  EXPECT_EQ(doc->m_strStartRow, "135264");
  EXPECT_FALSE(doc->GetCommandState(ID_RINGING_BACK_TO_START).enabled);  // at the start row
  EXPECT_TRUE(doc->GetCommandState(ID_RINGING_ROUNDS).enabled);
}

TEST_F(CommandTest, BackToStartFromRoundsSaysRounds) {
  StartChanges();
  doc->OnRingingBackToStart();
  EXPECT_EQ(sound.prompts.back(), PROMPT_ROUNDS);
  RingRows(2);
  EXPECT_EQ(RowOf(6), kRounds);
}

TEST_F(CommandTest, StandIsCalledAtTheNextHandstrokeAndTheBellsStopAtTheOneAfter) {
  Choose(AddComp("p"), kPB);
  doc->OnRingingStart();
  RingRow();  // line 1, backstroke
  doc->OnCommand(ID_RINGING_STAND);
  EXPECT_TRUE(doc->m_bStandCalled);
  EXPECT_TRUE(sound.prompts.empty());
  RingRow();  // line 2, handstroke: "stand"
  EXPECT_EQ(sound.prompts, std::vector<SoundPrompt>{PROMPT_STAND});
  EXPECT_TRUE(doc->m_actions.m_bStopAtNextHandstroke);
  RingRow();  // line 3
  EXPECT_TRUE(doc->m_actions.m_bRinging);
  RingRow();  // the handstroke after: stopped, with no new row
  EXPECT_FALSE(doc->m_actions.m_bRinging);
  EXPECT_EQ(doc->m_nRows, 4);
  EXPECT_EQ(HintCount(HINT_RINGING_STOPPED), 1);
  // Start stays greyed until the bells view has let its pictures come to rest.
  EXPECT_FALSE(doc->GetCommandState(ID_RINGING_START).enabled);
  doc->EnableStart();
  EXPECT_TRUE(doc->GetCommandState(ID_RINGING_START).enabled);
}

TEST_F(CommandTest, StandWhilePausedStopsAtOnce) {
  StartChanges();
  doc->OnCommand(ID_RINGING_PAUSE);
  EXPECT_TRUE(view.Saw(HINT_PAUSED));
  doc->OnRingingStand();
  EXPECT_FALSE(doc->m_actions.m_bRinging);
  EXPECT_FALSE(doc->m_actions.m_bPause);
  EXPECT_TRUE(view.Saw(HINT_RESUMED));  // un-paused on the way out
  EXPECT_FALSE(doc->m_bInChanges);
  // Paused while stopped (a direct call), Stand must not start the ringing.
  doc->OnRingingPause();
  doc->OnRingingStand();
  EXPECT_FALSE(doc->m_actions.m_bRinging);
}

TEST_F(CommandTest, StopAtRoundsOffRingsOnThroughRoundsAndOnStopsAtTheNextRounds) {
  // Three Bobs bring Plain Bob Minor round after three leads (line 39).
  StartChanges();
  doc->OnCommand(ID_RINGING_STOP_AT_ROUNDS);
  ASSERT_FALSE(doc->m_actions.m_bStopAtRounds);
  for (int lead = 0; lead < 3; ++lead) {
    doc->OnCallsBob();
    RingRows(12);
  }
  ASSERT_EQ(RowOf(39), kRounds);
  RingRow();
  EXPECT_EQ(RowOf(40), "214365");  // on into a plain course
  EXPECT_TRUE(doc->m_bInChanges);
  doc->OnCommand(ID_RINGING_STOP_AT_ROUNDS);
  for (int i = 0; i < 200 && doc->m_actions.m_bRinging; ++i) RingRow();
  EXPECT_FALSE(doc->m_actions.m_bRinging);
  // The plain course from line 40 comes round at line 99; stand called at 100, stopped at 102.
  ASSERT_EQ(doc->m_nRows, 102);
  EXPECT_EQ(RowOf(99), kRounds);
  EXPECT_EQ(RowOf(98), "124365");  // 142635 at the last lead head, then 11 changes
  EXPECT_EQ(RowOf(101), kRounds);
}

// --- the calls and the speak modes

TEST_F(CommandTest, ACallIsAToggleThatClearsTheOthers) {
  StartChanges();
  doc->OnCallsSingle();
  EXPECT_EQ(doc->m_changer.m_nRequestedCall, CALL_SINGLE);
  doc->OnCallsBob();
  EXPECT_TRUE(doc->GetCommandState(ID_CALLS_BOB).checked);
  EXPECT_FALSE(doc->GetCommandState(ID_CALLS_SINGLE).checked);
  EXPECT_EQ(doc->m_changer.m_nRequestedCall, CALL_BOB);
  doc->OnCallsBob();
  EXPECT_FALSE(doc->GetCommandState(ID_CALLS_BOB).checked);
  EXPECT_EQ(doc->m_changer.m_nRequestedCall, CALL_NONE);
  doc->OnCallsPlainLead();
  EXPECT_TRUE(doc->m_actions.m_bCall[0]);
  EXPECT_EQ(doc->m_changer.m_nRequestedCall, CALL_PLAIN);
  doc->OnCallsCallX();
  EXPECT_TRUE(doc->m_actions.m_bCall[1]);
  EXPECT_FALSE(doc->m_actions.m_bCall[0]);
  EXPECT_EQ(doc->m_changer.m_nRequestedCall, CALL_X);
  doc->OnCallsCallY();
  EXPECT_TRUE(doc->m_actions.m_bCall[4]);
  EXPECT_EQ(doc->m_changer.m_nRequestedCall, CALL_Y);
}

TEST_F(CommandTest, CallYIsEnabledOnlyWhenTheMethodHasOne) {
  CMethod m = MakeMethod("Call Y Minor", 6, "b &x16x16x16", {"14", 12, 12}, {}, {},
                         {"16", 12, 12});
  m.m_strShortName = "CYM";
  const int withY = coll().AddMethod(m, false);
  Choose(AddComp("p"), withY);
  doc->OnRingingStart();
  EXPECT_TRUE(doc->GetCommandState(ID_CALLS_CALL_Y).enabled);
  EXPECT_FALSE(doc->GetCommandState(ID_CALLS_CALL_X).enabled);
  EXPECT_FALSE(doc->GetCommandState(ID_CALLS_SINGLE).enabled);
}

TEST_F(CommandTest, OneSpeakModeAtATime) {
  doc->OnSpeakBellNumbers();
  EXPECT_TRUE(doc->m_actions.m_bSpeakBellNumbers);
  doc->OnSpeakPlaceBell();
  EXPECT_TRUE(doc->m_actions.m_bSpeakPlaceBell);
  EXPECT_FALSE(doc->m_actions.m_bSpeakBellNumbers);
  doc->OnSpeakUserBellPlace();
  doc->OnSpeakBellPlaces();
  EXPECT_TRUE(doc->m_actions.m_bSpeakBellPlaces);
  EXPECT_FALSE(doc->m_actions.m_bSpeakUserBellPlace);
  EXPECT_FALSE(doc->m_actions.m_bSpeakPlaceBell);
  doc->OnSpeakBellPlaces();
  EXPECT_FALSE(doc->m_actions.IsSpeakModeOn());
}

// --- Auto Start and the refusals

TEST_F(CommandTest, AutoStartWhileRingingStopsAndGoesBackToRounds) {
  StartChanges();
  doc->m_nAutoStartBell = 3;
  doc->OnCommand(ID_RINGING_AUTO_START);
  EXPECT_TRUE(doc->m_actions.m_bAutoStart);
  EXPECT_FALSE(doc->m_actions.m_bRinging);
  EXPECT_EQ(doc->m_strRow, kRounds);
  EXPECT_EQ(doc->m_nRows, 0);
  EXPECT_FALSE(doc->m_bRoundsShown);
  EXPECT_EQ(sound.prompts.back(), PROMPT_ROUNDS);
  EXPECT_EQ(doc->m_nAutoStartBell, -1);
  EXPECT_EQ(view.hints.back().first, HINT_AUTO_START_CHANGED);
  EXPECT_TRUE(frame.keyResets.empty());
  // Off again: the held keys are let go.
  doc->OnCommand(ID_RINGING_AUTO_START);
  EXPECT_FALSE(doc->m_actions.m_bAutoStart);
  EXPECT_EQ(frame.keyResets, std::vector<bool>{false});
}

TEST_F(CommandTest, MovingPicturesRefuseMoreThanSixteenBells) {
  Choose(AddComp("p"), kPB);
  bellsView.movingRingers = true;
  doc->SetNumberOfBells(16);
  doc->OnRingingAutoStart();
  doc->OnRingingAutoStart();  // 16 is allowed: on and off again
  EXPECT_TRUE(prompts.Texts().empty());
  doc->SetNumberOfBells(18);
  view.hints.clear();
  doc->OnRingingAutoStart();
  doc->OnRingingStart();
  ASSERT_EQ(prompts.Requests().size(), 2u);
  EXPECT_EQ(prompts.Requests()[0].text, "You cannot use moving ropes with more than 16 bells.");
  EXPECT_EQ(prompts.Requests()[1].text,
            "You cannot use moving ringers/ropes with more than 16 bells.");
  for (const PromptRequest& r : prompts.Requests()) {
    EXPECT_EQ(r.icon, PromptIcon::Error);
    EXPECT_EQ(r.caption, "");
  }
  EXPECT_FALSE(doc->m_actions.m_bAutoStart);
  EXPECT_FALSE(doc->m_actions.m_bRinging);
  EXPECT_TRUE(view.hints.empty());
  // Auto Start already on is switched off without a word.
  doc->m_actions.m_bAutoStart = true;
  doc->OnRingingAutoStart();
  EXPECT_FALSE(doc->m_actions.m_bAutoStart);
  EXPECT_EQ(prompts.Requests().size(), 2u);
}

// --- the one-key conductor

TEST_F(CommandTest, NextActionWhileStoppedSaysQuietOrEndsAutoStart) {
  Choose(AddComp("p"), kPB);
  doc->DoNextAction();
  EXPECT_EQ(sound.prompts, std::vector<SoundPrompt>{PROMPT_QUIET});
  doc->m_actions.m_bAutoStart = true;
  doc->DoNextAction();
  EXPECT_FALSE(doc->m_actions.m_bAutoStart);
  EXPECT_TRUE(view.Saw(HINT_AUTO_START_CHANGED));
  EXPECT_EQ(sound.prompts.size(), 1u);
}

TEST_F(CommandTest, NextActionInRoundsCallsStandThenStops) {
  Choose(AddComp("p"), kPB);
  doc->OnRingingStart();
  doc->DoNextAction();
  EXPECT_TRUE(doc->m_actions.m_bStandPending);
  EXPECT_TRUE(doc->m_bStandCalled);
  doc->DoNextAction();  // again before the handstroke
  EXPECT_FALSE(doc->m_actions.m_bRinging);
}

TEST_F(CommandTest, NextActionInChangesAsksForRoundsThenStops) {
  StartChanges();
  doc->DoNextAction();
  EXPECT_TRUE(doc->m_actions.m_bRoundsPending);
  EXPECT_TRUE(doc->m_actions.m_bRinging);
  doc->DoNextAction();
  EXPECT_FALSE(doc->m_actions.m_bRinging);
}

TEST_F(CommandTest, NextActionFromAStartRowThatIsNotRounds) {
  Choose(AddComp("p"), kPB);
  doc->m_strStartRow = "135264";
  doc->OnRingingStart();
  RingRow();
  // Not in changes and not in rounds: Rounds.
  doc->DoNextAction();
  EXPECT_TRUE(doc->m_actions.m_bRoundsPending);
  RingRow();  // back in rounds at the handstroke
  ASSERT_EQ(RowOf(2), kRounds);
  doc->m_strStartRow = "135264";
  RingRow();
  doc->OnRingingGo();
  RingRows(3);
  ASSERT_TRUE(doc->m_bInChanges);
  // The start row is now rounds again (Go took effect in rounds): Rounds.
  doc->DoNextAction();
  EXPECT_TRUE(doc->m_actions.m_bRoundsPending);
}

TEST_F(CommandTest, NextActionInChangesFromAnotherStartRowGoesBackThenStops) {
  Choose(AddComp("p"), kPB);
  doc->m_strStartRow = "135264";
  doc->OnRingingStart();
  RingRow();
  doc->OnRingingGo();
  RingRows(3);
  ASSERT_TRUE(doc->m_bInChanges);
  doc->DoNextAction();
  EXPECT_TRUE(doc->m_actions.m_bBackToStartPending);
  doc->DoNextAction();
  EXPECT_FALSE(doc->m_actions.m_bRinging);
}

TEST_F(CommandTest, NextActionWhilePausedResumes) {
  StartChanges();
  doc->OnRingingPause();
  doc->DoNextAction();
  EXPECT_FALSE(doc->m_actions.m_bPause);
  EXPECT_TRUE(doc->m_actions.m_bRinging);
  EXPECT_FALSE(doc->m_actions.m_bRequestPending);
}

// --- Reset Connections, Show Blue Line, Key Starts Bell Movement

TEST_F(CommandTest, ResetConnectionsPutsPeoplesBellsBackToHandstrokeAndFreesThem) {
  Choose(AddComp("p"), kPB);
  doc->m_nPersonCountdown[1] = 2;  // a person's bell at backstroke
  doc->m_bHandstrokeNext[1] = false;
  doc->m_nPersonCountdown[2] = 4;  // a person's bell at handstroke
  doc->m_bHandstrokeNext[3] = false;  // the computer's bell at backstroke
  doc->m_nPersonCountdown[7] = 4;  // beyond the six bells rung
  doc->m_bHandstrokeNext[7] = false;
  view.hints.clear();
  doc->OnCommand(ID_RINGING_RESET_CONNECTIONS);
  EXPECT_TRUE(doc->m_bHandstrokeNext[1]);
  EXPECT_FALSE(doc->m_bHandstrokeNext[3]);
  EXPECT_FALSE(doc->m_bHandstrokeNext[7]);
  for (int bell = 0; bell < kMaxBells; ++bell) EXPECT_EQ(doc->m_nPersonCountdown[bell], -1);
  EXPECT_EQ(connections.resets, 1);
  const std::vector<std::pair<long, uintptr_t>> want = {{HINT_BELL_STRUCK + 1, 0},
                                                        {HINT_LAYOUT_CHANGED, 0}};
  EXPECT_EQ(view.hints, want);
  EXPECT_EQ(frame.focused, 1);
}

TEST_F(CommandTest, ResetConnectionsHandsHeldBlowsToTheRecordAndStartsAFreshTouch) {
  Choose(AddComp("p"), kPB);
  // Four rows of rounds rung by people while the computer is not ringing, 250 ms apart with
  // a handstroke gap of one interval: the last rows are still held, waiting for more.
  uint32_t t = 5000;
  for (int row = 0; row < 4; ++row) {
    if (row == 2) t += 250;
    for (int bell = 0; bell < 6; ++bell, t += 250) doc->m_strikingBuffer.AddBlow(bell, t);
  }
  ASSERT_GT(doc->m_strikingBuffer.HeldBlows(), 0u);
  doc->OnRingingResetConnections();
  EXPECT_EQ(doc->m_strikingBuffer.HeldBlows(), 0u);
  EXPECT_EQ(doc->m_strikingStats.m_nBlows, 24);
  EXPECT_EQ(doc->m_strikingBuffer.Rows(), 0);
}

TEST_F(CommandTest, ShowBlueLineOfAPlainCourseNeedsNoQuestion) {
  Choose(AddComp("p"), kPB);
  doc->OnCommand(ID_RINGING_SHOW_BLUE_LINE);
  EXPECT_TRUE(chooser.asked.empty());
  EXPECT_EQ(frame.blueLines, std::vector<int>{kPB});
  EXPECT_EQ(frame.focused, 0);
}

TEST_F(CommandTest, ShowBlueLineAsksWhichLineOfAComposition) {
  Choose(AddComp(Code(0) + "pb" + Code(1) + "p", {kPB, kLB}));
  chooser.answer = 2;
  doc->OnRingingShowBlueLine();
  ASSERT_EQ(chooser.asked.size(), 1u);
  const std::vector<std::string> items = {"\"The Composition\"", "Plain Bob Minor",
                                          "Little Bob Minor"};
  EXPECT_EQ(chooser.asked[0].items, items);
  EXPECT_EQ(chooser.asked[0].preselect, 0);
  chooser.answer = 0;
  doc->OnRingingShowBlueLine();
  chooser.answer = -1;  // Cancel
  doc->OnRingingShowBlueLine();
  EXPECT_EQ(frame.blueLines, (std::vector<int>{kLB, -1}));
}

TEST_F(CommandTest, ShowBlueLineOfATouchWithoutMethodsOffersTheChosenMethod) {
  Choose(AddComp("pbp"), kLB);
  chooser.answer = 1;
  doc->OnRingingShowBlueLine();
  ASSERT_EQ(chooser.asked.size(), 1u);
  EXPECT_EQ(chooser.asked[0].items,
            (std::vector<std::string>{"\"The Composition\"", "Little Bob Minor"}));
  EXPECT_EQ(frame.blueLines, std::vector<int>{kLB});
}

TEST_F(CommandTest, ShowBlueLineOfCallChangesShowsThemWhole) {
  CComp comp;
  comp.m_bCallChanges = true;
  comp.m_strText = std::string{6, 1} + "33";
  comp.BuildCallChangeText();
  Choose(AddToCollection(comp));
  doc->OnRingingShowBlueLine();
  EXPECT_TRUE(chooser.asked.empty());
  EXPECT_EQ(frame.blueLines, std::vector<int>{-1});
}

TEST_F(CommandTest, KeyStartsBellMovementAsksTheBellsView) {
  doc->m_nKeyStartDelayMax = 300;
  doc->OnCommand(ID_RINGING_KEY_STARTS_BELL_MOVEMENT);
  EXPECT_EQ(bellsView.delayToggles, 1);
}

// --- dispatch

TEST_F(CommandTest, AGreyedCommandThroughTheDispatchChangesNothing) {
  Choose(AddComp("p"), kPB);
  // Not ringing: Go, Rounds, Back To Start, Stand, the calls and Pause are greyed.
  view.hints.clear();
  for (int id : {ID_RINGING_GO, ID_RINGING_ROUNDS, ID_RINGING_BACK_TO_START, ID_RINGING_STAND,
                 ID_CALLS_BOB, ID_CALLS_PLAIN_LEAD, ID_RINGING_PAUSE}) {
    EXPECT_TRUE(doc->OnCommand(id)) << id;
  }
  EXPECT_FALSE(doc->m_bGoPressed);
  EXPECT_FALSE(doc->m_actions.m_bGoRequested);
  EXPECT_FALSE(doc->m_actions.m_bRequestPending);
  EXPECT_FALSE(doc->m_actions.m_bCall[3]);
  EXPECT_FALSE(doc->m_actions.m_bPause);
  EXPECT_TRUE(view.hints.empty());
  EXPECT_TRUE(sound.prompts.empty());
  EXPECT_EQ(frame.focused, 0);
  // Key Starts Bell Movement without moving pictures, and Start while the pictures settle.
  doc->OnCommand(ID_RINGING_KEY_STARTS_BELL_MOVEMENT);
  EXPECT_EQ(bellsView.delayToggles, 0);
  doc->m_bStartDisabled = true;
  doc->OnCommand(ID_RINGING_START);
  EXPECT_FALSE(doc->m_actions.m_bRinging);
}

TEST_F(CommandTest, GoTwiceWithinARowCancelsOnlyWhenCalledDirectly) {
  Choose(AddComp("p"), kPB);
  doc->OnCommand(ID_RINGING_START);
  EXPECT_EQ(frame.focused, 0);  // Start leaves the focus where it is
  doc->OnCommand(ID_RINGING_GO);
  EXPECT_TRUE(doc->m_actions.m_bGoRequested);
  EXPECT_EQ(frame.focused, 1);
  doc->OnCommand(ID_RINGING_GO);  // greyed now: dropped
  EXPECT_TRUE(doc->m_actions.m_bGoRequested);
  doc->OnRingingGo();  // a key or switch calling the handler cancels
  EXPECT_FALSE(doc->m_actions.m_bGoRequested);
  RingRows(3);
  EXPECT_FALSE(doc->m_actions.m_bGoCalled);
  EXPECT_FALSE(doc->m_bInChanges);
}

TEST_F(CommandTest, TheFocusGoesBackToTheBellsViewExceptAfterTheExceptedCommands) {
  Choose(AddComp("p"), kPB);
  for (int id : {ID_SPEAK_BELL_NUMBERS, ID_RINGING_RESET_STRIKING_RECORDS})
    doc->OnCommand(id);
  EXPECT_EQ(frame.focused, 0);
  for (int id : {ID_RINGING_SILENCE, ID_RINGING_STOP_AT_ROUNDS, ID_RINGING_STAND_AT_ROUNDS,
                 ID_RINGING_AUTO_START})
    doc->OnCommand(id);
  EXPECT_EQ(frame.focused, 4);
  EXPECT_FALSE(doc->OnCommand(ID_FILE_PRINT));  // the rows window's, not the document's
}
