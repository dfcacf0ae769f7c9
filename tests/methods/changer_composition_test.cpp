#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "changer_test_fixture.h"
#include "methods/rewind.h"

TEST_F(ChangerTest, PlainCourseOfAMethodWithoutCallsUsesEachLetterAtItsLeadEnd) {
  ASSERT_TRUE(Start(AddComp("p"), kPlainOnly));
  EXPECT_EQ(changer.ChangesUntilCall(CALL_PLAIN), 100);
  std::string row = "123456";
  const auto steps = Ring(row, 60);
  const char* leadHeads[] = {"135264", "156342", "164523", "142635", "123456"};
  for (int i = 0; i < 60; ++i) {
    const bool leadEnd = (i + 1) % 12 == 0;
    EXPECT_EQ(steps[i].used, leadEnd) << "change " << i + 1;
    if (leadEnd) {
      EXPECT_EQ(steps[i].row, leadHeads[i / 12]);
    }
  }
}

TEST_F(ChangerTest, ABobRequestedAtItsCallingChangeStartsAtOnceAndOneChangeLaterWaitsALead) {
  ASSERT_TRUE(Start(AddComp("p"), kPB));
  std::string row = "123456";
  Ring(row, 11);
  changer.SetRequestedCall(CALL_BOB);  // the 12th change is the calling position
  EXPECT_TRUE(changer.NextCompositionChange(row));
  EXPECT_EQ(row, "123564");
  EXPECT_EQ(changer.m_nCallType, CALL_BOB);
  EXPECT_EQ(changer.m_nRequestedCall, CALL_NONE);
  EXPECT_TRUE(changer.m_bLeadEnd);  // a one-change Bob leaves the lead as long as a plain one

  // Asked for one change too late: the next lead runs plain until its calling position.
  ASSERT_TRUE(Start(AddComp("p"), kPB));
  row = "123456";
  Ring(row, 12);
  changer.SetRequestedCall(CALL_BOB);
  const auto steps = Ring(row, 12);
  EXPECT_EQ(steps[0].row, "312546");
  for (int i = 0; i < 11; ++i) EXPECT_FALSE(steps[i].used) << i;
  EXPECT_TRUE(steps[11].used);
  EXPECT_EQ(row, "135642");  // 135264 after a bobbed lead
  EXPECT_EQ(changer.m_nRequestedCall, CALL_NONE);
}

TEST_F(ChangerTest, StarSingleAtADoublesLeadEndKeepsTheLeadAndFourthsAndFifths) {
  ASSERT_TRUE(Start(AddComp("s"), kDoubles, "12345"));
  std::string row = "12345";
  const auto steps = Ring(row, 10);
  EXPECT_EQ(steps[8].row, "13254");
  EXPECT_EQ(changer.m_strStarSingle, "145");
  EXPECT_EQ(row, "12354");
  EXPECT_TRUE(steps[9].used);
  EXPECT_TRUE(changer.m_bLeadEnd);
  EXPECT_FALSE(changer.m_bInCall);
}

TEST_F(ChangerTest, CallChangesSwapAtTheFirstChangeOfEachCalledPull) {
  ASSERT_TRUE(Start(AddCallChanges(6, 2, "3p")));
  EXPECT_EQ(changer.MaxBellsInComp(), 6);
  std::string row = "123456";
  std::vector<std::string> rows;
  std::vector<bool> done;
  for (int i = 0; i < 8; ++i) {
    changer.NextCompositionChange(row);
    rows.push_back(row);
    done.push_back(changer.TakeCallChangesDone());
    EXPECT_FALSE(changer.m_bLeadEnd);
  }
  // Two whole pulls between call changes: the swap falls on the first change of pulls 1 and 3.
  const std::vector<std::string> want = {"124356", "124356", "124356", "124356",
                                         "124356", "124356", "124356", "124356"};
  EXPECT_EQ(rows, want);
  EXPECT_EQ(done, (std::vector<bool>{false, false, false, false, true, false, false, false}));
  EXPECT_EQ(changer.PeekCallChange(), -1);
}

TEST_F(ChangerTest, AMethodChosenWhileRingingTakesOverAtTheNextLeadEnd) {
  ASSERT_TRUE(Start(AddComp("p"), kPB));
  std::string row = "123456";
  changer.NextCompositionChange(row);
  EXPECT_EQ(changer.m_nNewMethodID, kPB);  // the first change of the touch
  Ring(row, 4);
  EXPECT_EQ(changer.m_nNewMethodID, -1);
  changer.SetMethod(kLB);
  EXPECT_EQ(changer.m_nMethodID, kPB);  // not yet
  const auto rest = Ring(row, 7);
  EXPECT_EQ(row, "135264");
  EXPECT_EQ(changer.m_nMethodID, kPB);
  changer.NextCompositionChange(row);
  EXPECT_EQ(changer.m_nMethodID, kLB);
  EXPECT_EQ(changer.m_nNewMethodID, kLB);
  changer.NextCompositionChange(row);
  EXPECT_EQ(changer.m_nNewMethodID, -1);
}

// Plain Bob Minor (bob lead head 123564) and Little Bob Minor spliced, worked out lead by lead:
//   PB bob   123456 -> 123564 (12 changes)
//   LB plain 123564 -> 145623 (8)
//   LB bob   145623 -> 123645 (8)
//   PB bob   123645 -> 123456 (12): rounds after 40 changes, every row different.
TEST_F(ChangerTest, SplicedTouchComesRoundWhereWorkedOutByHand) {
  const int comp = AddComp(Code(0) + "b" + Code(1) + "pb" + Code(0) + "b", {kPB, kLB});
  ASSERT_TRUE(Start(comp));
  EXPECT_EQ(changer.GetFirstMethodID(), kPB);
  EXPECT_EQ(changer.MaxBellsInComp(), 6);
  std::string row = "123456";
  std::vector<std::string> rows;
  std::vector<int> leadEnds, switches;
  for (int change = 1; change <= 200; ++change) {
    changer.NextCompositionChange(row);
    rows.push_back(row);
    if (changer.m_bLeadEnd) leadEnds.push_back(change);
    if (changer.m_nNewMethodID != -1) switches.push_back(change);
    if (row == "123456") break;
  }
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_EQ(leadEnds, (std::vector<int>{12, 20, 28, 40}));
  EXPECT_EQ(switches, (std::vector<int>{1, 13, 29}));
  EXPECT_EQ(rows[11], "123564");
  EXPECT_EQ(rows[19], "145623");
  EXPECT_EQ(rows[27], "123645");
  std::vector<std::string> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

TEST_F(ChangerTest, NextMethodIsKnownFromTheChangeBeforeTheCallingPosition) {
  const int comp = AddComp(Code(0) + "b" + Code(1) + "b", {kPB, kLB});
  ASSERT_TRUE(Start(comp));
  std::string row = "123456";
  changer.NextCompositionChange(row);
  EXPECT_EQ(changer.GetNextMethodID(), kPB);  // just switched to
  Ring(row, 9);
  EXPECT_EQ(changer.GetNextMethodID(), -1);
  changer.NextCompositionChange(row);  // 11 rung: the bob and lead end come next
  EXPECT_EQ(changer.GetNextMethodID(), kLB);
  changer.NextCompositionChange(row);  // lead end: the method code is next
  EXPECT_EQ(changer.GetNextMethodID(), kLB);
  Ring(row, 7);  // Little Bob's lead end: the text wraps to its first method
  EXPECT_EQ(changer.GetNextMethodID(), kPB);
}

TEST_F(ChangerTest, CallDueIsSpokenOneChangeBeforeItStarts) {
  ASSERT_TRUE(Start(AddComp("bp"), kPB));
  int now = -1;
  EXPECT_EQ(changer.GetCallDue(&now, false), CALL_NONE);  // bob at change 12 is far off
  std::string row = "123456";
  struct Expect {
    int rung;
    CallType call;
    int now;
  };
  // Lead 1 "b", lead 2 "p", lead 3 wraps to "b".
  const Expect table[] = {{9, CALL_NONE, 0},  {10, CALL_BOB, 1}, {11, CALL_BOB, 0},
                          {12, CALL_BOB, 0},  // the call begun at the change just rung
                          {22, CALL_NONE, 0}, {23, CALL_NONE, 0}, {34, CALL_BOB, 1},
                          {35, CALL_BOB, 0}};
  int rung = 0;
  for (const auto& e : table) {
    Ring(row, e.rung - rung);
    rung = e.rung;
    now = -1;
    EXPECT_EQ(changer.GetCallDue(&now, true), e.call) << e.rung;
    EXPECT_EQ(now, e.now) << e.rung;
  }
}

TEST_F(ChangerTest, CallDueAfterARestoreAtAHandstrokeLooksOneChangeFurther) {
  ASSERT_TRUE(Start(AddComp("b"), kPB));
  std::string row = "123456";
  Ring(row, 10);
  auto rewind = std::make_unique<CRewind>();
  changer.SaveState(rewind.get(), 5);
  Ring(row, 1);
  changer.SaveState(rewind.get(), 6);

  int now = -1;
  ASSERT_TRUE(changer.RestoreState(rewind.get(), 5));
  EXPECT_TRUE(changer.m_bRestored);
  EXPECT_EQ(changer.GetCallDue(&now, true), CALL_NONE);  // 1 + 1 away
  EXPECT_EQ(changer.GetCallDue(&now, false), CALL_BOB);
  EXPECT_EQ(now, 1);
  ASSERT_TRUE(changer.RestoreState(rewind.get(), 6));
  EXPECT_EQ(changer.GetCallDue(&now, true), CALL_BOB);
  EXPECT_EQ(now, 1);
}

TEST_F(ChangerTest, ARequestedCallThatMayComeEverySecondChangeIsSpokenAsItStarts) {
  CMethod everyTwo = MakeMethod("Every Two", 6, "x16x16x16x16x16x12", {"14", 2, 2});
  const int id = coll.AddMethod(everyTwo, false);
  ASSERT_TRUE(Start(AddComp("p"), id));
  std::string row = "123456";
  Ring(row, 2);
  changer.SetRequestedCall(CALL_BOB);
  int now = -1;
  EXPECT_EQ(changer.GetCallDue(&now, true), CALL_NONE);  // starts in two changes
  changer.NextCompositionChange(row);                    // not yet its change
  EXPECT_EQ(changer.GetCallDue(&now, true), CALL_BOB);
  EXPECT_EQ(now, 1);
}

TEST_F(ChangerTest, StartCallIsLookedUpFromTheTextBeforeStepping) {
  CMethod early = MakeMethod("Early Bob", 6, "x16x16x16x16x16x12", {"36", 1, 12});
  const int id = coll.AddMethod(early, false);
  const int comp = AddComp(Code(0) + "b", {id});
  changer.SetComposition(&coll, comp);
  int now = 0;
  EXPECT_EQ(changer.GetCallDue(&now, true), CALL_NONE);  // spoken on a backstroke only
  EXPECT_EQ(changer.GetCallDue(&now, false), CALL_BOB);
  EXPECT_EQ(now, 1);
  EXPECT_EQ(changer.m_pMethod, nullptr);  // the look sets no method
}

TEST_F(ChangerTest, SaveAndRestoreRingTheSameRowsAgainEvenInsideACall) {
  const int comp = AddComp(Code(0) + "b" + Code(1) + "b" + Code(0) + "p", {kLB2, kPB});
  ASSERT_TRUE(Start(comp));
  auto rewind = std::make_unique<CRewind>();
  std::string row = "123456";
  Ring(row, 7);  // the 7th change began the two-change bob
  ASSERT_TRUE(changer.m_bInCall);
  changer.SaveState(rewind.get(), 1600);
  const std::string saved = row;
  const auto first = Ring(row, 30);

  CChanger other;  // a fresh engine on the same composition restores the same position
  other.SetComposition(&coll, comp);
  std::string startRow = "123456";
  ASSERT_TRUE(other.StartComposition(startRow));
  ASSERT_TRUE(other.RestoreState(rewind.get(), 1600));
  EXPECT_TRUE(other.m_bInCall);
  EXPECT_EQ(other.GetNextMethodID(), kLB2);  // restored mid-lead: the method being rung
  EXPECT_EQ(other.m_pNotation, &coll.GetMethod(kLB2)->m_strBobExp);
  row = saved;
  for (int i = 0; i < 30; ++i) {
    other.NextCompositionChange(row);
    EXPECT_EQ(row, first[i].row) << i;
  }
  EXPECT_FALSE(other.m_bRestored);
}

// Saved inside a call, whichever way the call was started, and inside a "*" Single of two
// changes (a cross change was due, so it rings x then 45): a fresh engine restored there
// rings the same rows.
TEST_F(ChangerTest, ACallUnderWayIsSavedHoweverItWasStarted) {
  CMethod star = MakeMethod("Star Minor", 6, "x16x16x16x16x16x12", {}, {"*", 11, 12});
  const int starID = coll.AddMethod(star, false);
  struct Case {
    const char* what;
    int method;
    CallType call;  // asked of NextChange itself; CALL_NONE: the composition "s" calls it
    int before;     // changes rung before the save, the last of them the call's first
    CallType saved;
  };
  const Case cases[] = {
      {"Bob started by NextChange", kLB2, CALL_BOB, 7, CALL_BOB},
      {"two-change star Single", starID, CALL_NONE, 11, CALL_SINGLE},
  };
  for (const auto& c : cases) {
    const int comp = AddComp(c.call == CALL_NONE ? "s" : "p");
    auto ring = [&](CChanger& engine, std::string& row) {
      if (c.call == CALL_NONE)
        engine.NextCompositionChange(row);
      else
        engine.NextChange(row, c.call, true);
    };
    ASSERT_TRUE(Start(comp, c.method)) << c.what;
    std::string row = "123456";
    if (c.call != CALL_NONE) changer.SelectNextMethod();  // as the composition's first change
    for (int i = 0; i < c.before; ++i) ring(changer, row);
    ASSERT_TRUE(changer.m_bInCall) << c.what;
    auto rewind = std::make_unique<CRewind>();
    changer.SaveState(rewind.get(), 1600);
    int saved = 0;
    ASSERT_TRUE(rewind->GetField(1600, kRewindCallUnderway, &saved));
    EXPECT_EQ(saved & 0xFF, c.saved) << c.what;
    const std::string savedRow = row;
    std::vector<std::string> first;
    for (int i = 0; i < 14; ++i) {
      ring(changer, row);
      first.push_back(row);
    }

    CChanger other;
    other.SetComposition(&coll, comp);
    other.SetMethod(c.method);
    std::string startRow = "123456";
    ASSERT_TRUE(other.StartComposition(startRow));
    ASSERT_TRUE(other.RestoreState(rewind.get(), 1600)) << c.what;
    row = savedRow;
    for (int i = 0; i < 14; ++i) {
      ring(other, row);
      EXPECT_EQ(row, first[i]) << c.what << ", change " << i + 1 << " after the restore";
    }
  }
}

TEST_F(ChangerTest, RestoringARecordNeverSavedOrAGoneMethodChangesNothing) {
  ASSERT_TRUE(Start(AddComp("p"), kPB));
  std::string row = "123456";
  Ring(row, 3);
  auto rewind = std::make_unique<CRewind>();
  rewind->SetField(2, kRewindChangesRung, 6);  // the document's fields only
  EXPECT_FALSE(changer.RestoreState(rewind.get(), 2));
  EXPECT_FALSE(changer.RestoreState(rewind.get(), 30000));
  EXPECT_EQ(changer.m_nChanges, 3);
  EXPECT_FALSE(changer.m_bRestored);

  changer.SaveState(rewind.get(), 3);
  rewind->SetField(3, kRewindMethodRef, 99);  // a method no longer in the collection
  EXPECT_FALSE(changer.RestoreState(rewind.get(), 3));
  EXPECT_EQ(changer.m_pMethod, coll.GetMethod(kPB));
}

TEST_F(ChangerTest, CallChangeStateIsSavedAsThePseudoMethod) {
  ASSERT_TRUE(Start(AddCallChanges(6, 1, "35")));
  std::string row = "123456";
  Ring(row, 1);
  EXPECT_EQ(row, "124356");
  auto rewind = std::make_unique<CRewind>();
  changer.SaveState(rewind.get(), 0);
  int ref = 0;
  ASSERT_TRUE(rewind->GetField(0, kRewindMethodRef, &ref));
  EXPECT_EQ(ref, kRewindMethodCallChanges);
  const std::string saved = row;
  Ring(row, 4);
  EXPECT_EQ(row, "124365");
  ASSERT_TRUE(changer.RestoreState(rewind.get(), 0));
  EXPECT_EQ(changer.m_pMethod, &changer.m_CallChangeMethod);
  row = saved;
  Ring(row, 2);  // the second call change is taken again
  EXPECT_EQ(row, "124365");
}

TEST_F(ChangerTest, StartRefusesWhatCannotBeRung) {
  CMethod empty = MakeMethod("Empty", 6, "");
  const int emptyID = coll.AddMethod(empty, false);
  // The typed text stays in place when it cannot be expanded (7 is no place on six bells).
  CMethod typed = MakeMethod("Typed", 6, "b &x16x17x16");
  ASSERT_EQ(typed.m_strNotationExp, "b &x16x17x16");
  const int typedID = coll.AddMethod(typed, false);
  prompts.Clear();
  struct Case {
    int comp;
    int method;
    const char* message;
  };
  const Case cases[] = {
      {AddCallChanges(6, 1, "7"), -1, "Error in composition: invalid character 7."},
      {AddCallChanges(6, 1, "36"), -1, "Error in composition: cannot call final bell up."},
      {AddCallChanges(0, 1, "1"), -1,
       "Error in composition: the number of bells must be from 3 to 24."},
      {AddComp("p"), emptyID,
       "Method Empty has no place notation for a plain lead, so it cannot be rung."},
      {AddComp(Code(0) + "p" + Code(1) + "p", {kPB, emptyID}),
       -1, "Method Empty has no place notation for a plain lead, so it cannot be rung."},
      {AddComp("p"), typedID,
       "Method Typed has no place notation for a plain lead, so it cannot be rung."},
      {AddComp(Code(0) + "p" + Code(1) + "p", {kPB, typedID}),
       -1, "Method Typed has no place notation for a plain lead, so it cannot be rung."},
      {AddComp(Code(0) + "p" + Code(3) + "p", {kPB, kLB}), -1,
       "Error in composition: it names a method that is not in the collection."},
      {AddComp("b" + Code(0), {kPB}), -1, "Error in composition: No initial method given."},
  };
  for (const auto& c : cases) {
    prompts.Clear();
    EXPECT_FALSE(Start(c.comp, c.method)) << c.message;
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.message});
    if (!coll.GetComp(c.comp)->m_bCallChanges) {
      EXPECT_EQ(coll.GetComp(c.comp)->m_strCompiled, "");
    }
  }
}

// Chosen while ringing, such a method would be switched to at the lead end and ring a lead
// end at every row; the choice is refused and the touch rings on in the method it has.
TEST_F(ChangerTest, AMethodThatCannotRingIsNeverSwitchedToWhileRinging) {
  CMethod empty = MakeMethod("Empty", 6, "");
  CMethod typed = MakeMethod("Typed", 6, "b &x16x17x16");
  const int emptyID = coll.AddMethod(empty, false);
  const int typedID = coll.AddMethod(typed, false);
  for (int bad : {emptyID, typedID}) {
    const std::string name = coll.GetMethod(bad)->m_strName;
    const std::string refusal =
        "Method " + name + " has no place notation for a plain lead, so it cannot be rung.";
    for (int before : {0, 3}) {  // after Start, before the first change; and mid-lead
      const int comp = AddComp("p");
      ASSERT_TRUE(Start(comp, kPB));
      std::string row = "123456";
      Ring(row, before);
      prompts.Clear();
      changer.SetMethod(bad);
      EXPECT_EQ(prompts.Texts(), std::vector<std::string>{refusal}) << name << before;
      EXPECT_EQ(changer.m_nSelMethodID, before == 0 ? kPB : -1) << name << before;
      EXPECT_EQ(changer.m_pMethod, coll.GetMethod(kPB)) << name << before;
      const auto steps = Ring(row, 24 - before);
      EXPECT_EQ(steps[11 - before].row, "135264") << name << before;
      EXPECT_EQ(row, "156342") << name << before;
      EXPECT_EQ(changer.m_nMethodID, kPB) << name << before;
    }
  }
  // Before ringing starts the choice stands: the refusal comes when ringing would start.
  prompts.Clear();
  changer.SetComposition(&coll, AddComp("p"));
  changer.SetMethod(emptyID);
  EXPECT_TRUE(prompts.Texts().empty());
  EXPECT_EQ(changer.m_nSelMethodID, emptyID);
}

TEST_F(ChangerTest, RefreshAfterTheMethodIsDeletedHoldsNoPointerIntoIt) {
  ASSERT_TRUE(Start(AddComp("p"), kLB));
  std::string row = "123456";
  Ring(row, 3);
  coll.m_Methods.erase(coll.m_Methods.begin() + 1);  // Little Bob
  changer.RefreshPointers();
  EXPECT_EQ(changer.m_pMethod, nullptr);
  EXPECT_EQ(changer.m_pNotation, nullptr);
  EXPECT_EQ(changer.m_nMethodID, -1);
  EXPECT_FALSE(changer.NextCompositionChange(row));
  EXPECT_EQ(row, "426153");  // nothing more rung
}

TEST_F(ChangerTest, ChoosingACompositionKeepsTheChosenMethodWhenItStillApplies) {
  const int a = AddComp("p"), b = AddComp("b"), named = AddComp(Code(0) + "p", {kLB});
  coll.m_nCurMethodID = kPB;
  changer.SetComposition(&coll, a);  // a new collection: its current method
  EXPECT_EQ(changer.m_nSelMethodID, kPB);
  changer.SetMethod(kDoubles);
  changer.SetComposition(nullptr, b);  // previous one had no methods: keep the choice
  EXPECT_EQ(changer.m_nSelMethodID, kDoubles);
  EXPECT_EQ(changer.MaxBellsInComp(), 5);
  changer.SetComposition(nullptr, named);
  EXPECT_EQ(changer.m_nSelMethodID, -1);
  EXPECT_TRUE(changer.IsMethodKnown());
  changer.SetComposition(nullptr, a);  // after one with methods: the current method again
  EXPECT_EQ(changer.m_nSelMethodID, kPB);
  EXPECT_EQ(coll.m_nCurCompID, a);
  changer.SetMethod(-1);  // the choice taken back before ringing: no method is known
  EXPECT_EQ(changer.m_pMethod, nullptr);
  EXPECT_FALSE(changer.IsMethodKnown());
}

TEST_F(ChangerTest, AfterTheTextWrapsALetterStillAheadInTheLeadIsUsedThere) {
  // Bobs may start at the 2nd change of a lead, Singles at the 10th.
  CMethod twoPositions =
      MakeMethod("Two Positions", 6, "x16x16x16x16x16x12", {"14", 2, 12}, {"1234", 10, 12});
  const int id = coll.AddMethod(twoPositions, false);
  ASSERT_TRUE(Start(AddComp(Code(0) + "sb", {id})));
  std::string row = "123456";
  std::vector<int> calls;
  for (int change = 1; change <= 36; ++change) {
    changer.NextCompositionChange(row);
    if (changer.m_nCallType != CALL_NONE) calls.push_back(change * 10 + changer.m_nCallType);
  }
  // Lead 1: the Single. Lead 2: the Bob, then, with the text begun again and the Single's
  // position still ahead, the Single in the same lead. Lead 3: the Bob.
  EXPECT_EQ(calls, (std::vector<int>{10 * 10 + CALL_SINGLE, 14 * 10 + CALL_BOB,
                                     22 * 10 + CALL_SINGLE, 26 * 10 + CALL_BOB,
                                     34 * 10 + CALL_SINGLE}));
}

TEST_F(ChangerTest, RoundsStopFollowsTheCompositionsCount) {
  EXPECT_TRUE(changer.HasRoundsStop());  // nothing chosen
  const int off = AddComp("p"), twice = AddComp("p");
  coll.GetComp(twice)->m_nStopAtRounds = 2;
  ASSERT_TRUE(Start(off, kPB));
  EXPECT_FALSE(changer.HasRoundsStop());
  EXPECT_FALSE(changer.IsTouchUnderway());  // a plain course not yet begun
  ASSERT_TRUE(Start(twice, kPB));
  EXPECT_TRUE(changer.HasRoundsStop());
  EXPECT_FALSE(changer.CountRounds());
  EXPECT_TRUE(changer.CountRounds());
  EXPECT_FALSE(changer.CountRounds());
}

TEST_F(ChangerTest, ACallUnderWayCarriesOnWhenTheCollectionsArraysMove) {
  const int comp = AddComp(Code(0) + "b", {kLB2});
  ASSERT_TRUE(Start(comp));
  std::string row = "123456";
  Ring(row, 7);  // inside the two-change bob
  ASSERT_TRUE(changer.m_bInCall);
  std::vector<std::string> expected;
  {
    CChanger reference;  // rings on undisturbed
    reference.SetComposition(&coll, comp);
    std::string refRow = "123456";
    ASSERT_TRUE(reference.StartComposition(refRow));
    for (int i = 0; i < 23; ++i) {
      reference.NextCompositionChange(refRow);
      if (i >= 7) expected.push_back(refRow);
    }
  }

  // A method added while ringing moves every method to new storage.
  CMethod added = MakeMethod("Added", 6, "x16x16x16x16x16x12");
  coll.m_Methods.reserve(coll.m_Methods.capacity() + 8);
  coll.AddMethod(added, false);
  changer.RefreshPointers();
  EXPECT_EQ(changer.m_pNotation, &coll.GetMethod(kLB2)->m_strBobExp);
  for (int i = 0; i < 16; ++i) {
    changer.NextCompositionChange(row);
    EXPECT_EQ(row, expected[i]) << i;
  }
}
