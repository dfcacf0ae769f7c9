// Choosing compositions and methods, the number of bells that follows, the lead manual bell
// kept in the profile, and what the document sets up when it is made.

#include "doc_fixture.h"
#include "options/trace_colours.h"

// Each case adds a method needing c.need bells and chooses a composition of it. Odd needs are
// raised by one, except that a need of 5 stays at five bells when tenor-behind-doubles is off. So
// 5 gives 6 with the option and 5 without it, while 7 gives 8 even with the option off.
TEST_F(DocTest, NumberOfBellsIsTheNeedRoundedUpToAnEvenStage) {
  struct Case {
    int need;
    bool tenorBehindDoubles;
    int bells;
  };
  for (const Case c : {Case{3, true, 4}, Case{5, true, 6}, Case{5, false, 5}, Case{6, true, 6},
                       Case{7, false, 8}, Case{8, true, 8}}) {
    SCOPED_TRACE(c.need);
    CMethod m = MakeMethod("Stage", c.need, "1");
    const int id = coll().AddMethod(m, false);
    doc->m_changer.RefreshPointers();
    doc->m_options.SetTenorBehindDoubles(c.tenorBehindDoubles);
    // Choosing resets the ringing to the new stage: no rows yet, and both the current row and the
    // start row are rounds on c.bells bells.
    Choose(AddComp(Code(0) + "p", {id}));
    EXPECT_EQ(doc->m_nBellsNeeded, c.need);
    EXPECT_EQ(doc->m_nBells, c.bells);
    EXPECT_EQ(doc->m_strRow, Rounds(c.bells));
    EXPECT_EQ(doc->m_strStartRow, Rounds(c.bells));
    EXPECT_EQ(doc->m_nRows, 0);
  }
}

// SetNumberOfBells clamps its argument: 200 becomes kMaxBells and 0 becomes kMinBells.
TEST_F(DocTest, NumberOfBellsStaysWithinTheRing) {
  doc->SetNumberOfBells(200);  // a call-change record may name any stage
  EXPECT_EQ(doc->m_nBells, kMaxBells);
  doc->SetNumberOfBells(0);
  EXPECT_EQ(doc->m_nBells, kMinBells);
}

// The lead manual bell is kept only while it is below the number of bells. Index 6 survives at 7
// bells but falls back to 0 at 6 bells. The sound's latest pan follows the bell each time.
TEST_F(DocTest, FewerBellsThanTheLeadManualBellMovesItToTheTreble) {
  doc->SetNumberOfBells(8);
  doc->SetLeadManualBell(6);
  EXPECT_EQ(doc->m_nLowestPersonBell, 6);
  EXPECT_EQ(sound.pans.back(), 6);
  doc->SetNumberOfBells(7);
  EXPECT_EQ(doc->GetLeadManualBell(), 6);
  doc->SetNumberOfBells(6);
  EXPECT_EQ(doc->GetLeadManualBell(), 0);
  EXPECT_EQ(sound.pans.back(), 0);
}

// A stored value is taken only when it lies in 0..5 for six bells, so 3 and 5 are kept and 6, -1
// and 40 give 0. Resetting to 0 first stops a kept value from leaking into the next case.
TEST_F(DocTest, StoredLeadManualBellIsUsedOnlyWhenItIsABellOfTheRing) {
  doc->SetNumberOfBells(6);
  struct Case {
    int stored, expected;
  };
  for (const Case c : {Case{3, 3}, Case{5, 5}, Case{6, 0}, Case{-1, 0}, Case{40, 0}}) {
    doc->SetLeadManualBell(0);
    GetProfile().WriteProfileInt("Settings", "LeadManualBell", c.stored);
    doc->RestoreLeadManualBell();
    EXPECT_EQ(doc->GetLeadManualBell(), c.expected) << c.stored;
  }
}

// Destroying the document writes the bell to vesk.ini. A new profile on the same file reads it
// back.
TEST_F(DocTest, LeadManualBellIsWrittenWhenTheDocumentGoes) {
  doc->SetNumberOfBells(8);
  doc->SetLeadManualBell(4);
  doc.reset();
  CProfile reread(user.File("vesk.ini"));
  EXPECT_EQ(reread.GetProfileInt("Settings", "LeadManualBell", -1), 4);
}

// The trace colours are checked before the second document is built. A freshly made document has 6
// bells, starts at a handstroke, has 1500 empty row lines and no lead manual bell (-1). It has no
// method composition, and every next-handstroke flag is true.
TEST_F(DocTest, ConstructionSetsTheTraceColoursAndAQuietStart) {
  const std::array<uint32_t, 7> expected = {0x0000FF, 0x00C000, 0xFF0000, 0x00FFFF,
                                            0xFFFF00, 0xFF00FF, 0x000000};
  EXPECT_EQ(g_TraceColours, expected);
  CVesk3Doc fresh;
  EXPECT_EQ(fresh.m_nBells, 6);
  EXPECT_TRUE(fresh.m_bHandstroke);
  EXPECT_EQ(fresh.m_nRows, 0);
  EXPECT_EQ(fresh.m_rows.size(), 1500u);
  EXPECT_EQ(fresh.m_strikingStats.m_nBells, 6);
  EXPECT_EQ(fresh.m_nLowestPersonBell, -1);
  EXPECT_TRUE(fresh.m_bFirstNewDocument);
  EXPECT_FALSE(fresh.m_pMethComp);
  for (bool h : fresh.m_bHandstrokeNext) EXPECT_TRUE(h);
}

// A composition with its own rounds count (2 here) turns Stop at Rounds off and keeps the old
// value in the saved flag. Reselecting it keeps the flag off, and going back to a composition
// without a count restores it.
TEST_F(DocTest, CompositionWithItsOwnRoundsCountSetsStopAtRoundsAside) {
  const int plain = AddComp("p");
  const int counted = AddComp("p", {}, 2);
  Choose(plain, kPB);
  doc->m_actions.m_bStopAtRounds = true;
  doc->SelectComposition(counted);
  EXPECT_FALSE(doc->m_actions.m_bStopAtRounds);
  EXPECT_TRUE(doc->m_actions.m_bSavedStopAtRounds);
  doc->SelectComposition(counted);  // no change of kind: nothing moves
  EXPECT_FALSE(doc->m_actions.m_bStopAtRounds);
  doc->SelectComposition(plain);
  EXPECT_TRUE(doc->m_actions.m_bStopAtRounds);
}

// A touch is generated and a call-change request set first, so each count and request below is
// shown to be cleared by the selection.
TEST_F(DocTest, SelectingACompositionClearsCountsAndRequests) {
  Choose(AddComp("p"), kPB);
  ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));
  doc->m_actions.m_bCallChangeRequest[2] = true;
  doc->SelectComposition(AddComp("bbb"));
  EXPECT_EQ(doc->m_nChanges, 0);
  EXPECT_EQ(doc->m_nElapsed, 0);
  EXPECT_FALSE(doc->m_actions.m_bCallChangeRequest[2]);
  EXPECT_EQ(doc->m_nRows, 0);
}

// The 61 rows come from the plain course generated above. With false they stay and no selection
// hint is sent, while true clears them and sends HINT_SELECTION_CHANGED.
TEST_F(DocTest, SelectMethodClearsTheRowsOnlyWhenNotRingingAndAsked) {
  Choose(AddComp("p"), kPB);
  ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));
  doc->SelectMethod(kLB, false);
  EXPECT_EQ(doc->m_nRows, 61);
  EXPECT_FALSE(view.Saw(HINT_SELECTION_CHANGED));
  doc->SelectMethod(kLB, true);
  EXPECT_EQ(doc->m_nRows, 0);
  EXPECT_TRUE(view.Saw(HINT_SELECTION_CHANGED));
  EXPECT_EQ(doc->m_changer.GetFirstMethodID(), kLB);
}

// DeleteComposition takes an index, not an id. Deleting index 1 (B, being rung) selects A and
// marks the document modified. The last hint carries B's id.
TEST_F(DocTest, DeletingTheCompositionBeingRungSelectsTheFirst) {
  const int a = AddComp("p", {}, 0, "A");
  const int b = AddComp("bbb", {}, 0, "B");
  const int c = AddComp("p", {}, 0, "C");
  Choose(b, kPB);
  doc->DeleteComposition(1);
  EXPECT_EQ(doc->m_changer.m_nCompID, a);
  EXPECT_TRUE(doc->IsModified());
  ASSERT_FALSE(view.hints.empty());
  EXPECT_EQ(view.hints.back(), std::make_pair(long{HINT_COMPOSITION_DELETED}, uintptr_t(b)));

  doc->DeleteComposition(0);  // A, now being rung: C, the first left, takes its place
  EXPECT_EQ(doc->m_changer.m_nCompID, c);
  doc->DeleteComposition(5);  // out of range: nothing
  EXPECT_EQ(coll().m_Comps.size(), 1u);
  EXPECT_EQ(doc->m_changer.m_pComp, &coll().m_Comps[0]);
}

// Deleting A moves B to index 0, so the engine keeps B's id but points at the new slot. The three
// bobs still give 37 rows.
TEST_F(DocTest, DeletingAnotherCompositionKeepsTheOneBeingRung) {
  AddComp("p", {}, 0, "A");
  const int b = AddComp("bbb", {}, 0, "B");
  Choose(b, kPB);
  doc->DeleteComposition(0);
  EXPECT_EQ(doc->m_changer.m_nCompID, b);
  EXPECT_EQ(doc->m_changer.m_pComp, &coll().m_Comps[0]);
  ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));
  EXPECT_EQ(doc->m_nRows, 37);
}

// ChooseComposition returns 0 without asking when there are no compositions or just one. With two
// it lists the names in order and preselects the current one. ChooseMethod passes Cancel through
// as -1 and preselects Little Bob, the method just selected.
TEST_F(DocTest, ChoosersAskOnlyWhenThereIsAChoice) {
  EXPECT_EQ(doc->ChooseComposition(), 0);  // none
  const int a = AddComp("p", {}, 0, "A");
  Choose(a, kPB);
  EXPECT_EQ(doc->ChooseComposition(), 0);  // one
  EXPECT_TRUE(chooser.asked.empty());

  const int b = AddComp("bbb", {}, 0, "B");
  doc->SelectComposition(b);
  chooser.answer = 0;
  EXPECT_EQ(doc->ChooseComposition(), 0);
  ASSERT_EQ(chooser.asked.size(), 1u);
  EXPECT_EQ(chooser.asked[0].items, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(chooser.asked[0].preselect, 1);

  doc->SelectMethod(kLB, false);
  chooser.answer = -1;  // Cancel
  EXPECT_EQ(doc->ChooseMethod(), -1);
  EXPECT_EQ(chooser.asked[1].items,
            (std::vector<std::string>{"Plain Bob Minor", "Little Bob Minor"}));
  EXPECT_EQ(chooser.asked[1].preselect, 1);
}
