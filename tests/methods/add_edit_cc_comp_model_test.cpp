#include "methods/add_edit_cc_comp_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "methods/meth_comp.h"
#include "platform/user_prompts.h"

namespace {

using Rows = std::vector<std::string>;

std::string Stored(int bells, int pulls, const std::string& calls) {
  return std::string{static_cast<char>(bells), static_cast<char>(pulls)} + calls;
}

TEST(CallChangeDialog, AddingStartsWithFiveBellsTwoPullsAndRounds) {
  CMethComp methComp;
  CAddEditCCCompModel model(&methComp, kCalledUp);
  model.Start(true);
  ASSERT_TRUE(model.UpdateRows(0));
  EXPECT_EQ(model.m_nBells, 5);
  EXPECT_EQ(model.m_nPulls, 2);
  EXPECT_EQ(model.m_rows, Rows{"12345"});
  EXPECT_EQ(model.m_nChanges, 0);
  EXPECT_EQ(model.Caption("Add Call Change Composition"), "Add Call Change Composition (Called Up)");
  CAddEditCCCompModel byPlace(&methComp, kCalledByPlace);
  EXPECT_EQ(byPlace.Caption("Edit"), "Edit(Called by Place)");
}

// The same change typed in each convention, and what clicking the rows does there.
TEST(CallChangeDialog, EachConventionMakesTheRowsAndReadsClicks) {
  struct Case {
    CallChangeMode mode;
    const char* typed;      // swaps places 3 and 4
    const char* column1;    // a click on the second bell of row 1 swaps its first two bells
  };
  const Case cases[] = {{kCalledUp, "3", "1"}, {kCalledDown, "4", "2"}, {kCalledByPlace, "3", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CMethComp methComp;
    CAddEditCCCompModel model(&methComp, c.mode);
    model.Start(true);
    model.m_strText = c.typed;
    ASSERT_TRUE(model.UpdateRows(1));
    EXPECT_EQ(model.m_rows, (Rows{"12345", "12435"}));
    EXPECT_EQ(model.m_nHighlightRow, 1);
    EXPECT_EQ(model.m_nChanges, 1);
    // The caret at the start highlights rounds; clicking row 1 moves the caret after its change.
    ASSERT_TRUE(model.UpdateRows(0));
    auto action = model.OnRowsCaret(1, 3);
    EXPECT_EQ(action.kind, CAddEditCCCompModel::RowsAction::kMoveCaret);
    EXPECT_EQ(action.caret, 1);
    EXPECT_EQ(model.m_nHighlightRow, 1);
    // Clicked again: a new change there.
    action = model.OnRowsCaret(1, 1);
    EXPECT_EQ(action.kind, CAddEditCCCompModel::RowsAction::kReplaceSelection);
    EXPECT_EQ(action.text, c.column1);
    EXPECT_EQ(model.OnRowsCaret(1, 0).text, "p");
    // A right click on the highlighted row deletes its change.
    int from = -1, to = -1;
    ASSERT_TRUE(model.OnRowsRightClick(1, &from, &to));
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 1);
    EXPECT_FALSE(model.OnRowsRightClick(0, &from, &to));  // rounds has no change
  }
}

TEST(CallChangeDialog, TypedChangesAreStoredWithoutTheConvention) {
  struct Case {
    CallChangeMode mode;
    int bells;
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {
      // Bell 3 moves up (places 3 and 4 swap), then bell 2 (places 2 and 3).
      {kCalledUp, 5, "3 2", "3 2"},
      {kCalledDown, 5, "4 4", "3 2"},
      {kCalledByPlace, 5, "3 2", "3 2"},
      // A comment stays as typed, and P is stored as p.
      {kCalledUp, 5, "# up\n3P", "# up\n3p"},
      // Bell letters typed in capitals are stored small, in every convention.
      {kCalledUp, 12, "E", "e"},
      {kCalledDown, 12, "T", "e"},
      {kCalledByPlace, 12, "E", "e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CMethComp methComp;
    CAddEditCCCompModel model(&methComp, c.mode);
    model.Start(true);
    model.m_nBells = c.bells;
    model.m_nPulls = 3;
    model.m_strText = c.typed;
    ASSERT_TRUE(model.OnOK("Calls", false));
    ASSERT_EQ(methComp.m_Comps.size(), 1u);
    const CComp& comp = methComp.m_Comps[0];
    EXPECT_EQ(comp.m_strText, Stored(c.bells, 3, c.stored));
    EXPECT_TRUE(comp.m_bCallChanges);
    EXPECT_EQ(comp.m_strCompiled, "bpp");
    EXPECT_EQ(model.m_nNewCompID, comp.m_nCompID);
    // Editing shows them again as they were typed (small letters).
    CAddEditCCCompModel edit(&methComp, c.mode);
    edit.Start(false, comp);
    std::string lower = c.typed;
    for (char& ch : lower)
      if (ch == 'P' || ch == 'E' || ch == 'T') ch = static_cast<char>(ch - 'A' + 'a');
    EXPECT_EQ(edit.m_strText, lower);
  }
}

TEST(CallChangeDialog, StopAtRoundsCountsRoundsBeforeTheLastRow) {
  CMethComp methComp;
  CAddEditCCCompModel model(&methComp, kCalledByPlace);
  model.Start(true);
  model.m_strText = "1111";  // 21345 12345 21345 12345
  ASSERT_TRUE(model.OnOK("", false));
  EXPECT_EQ(methComp.m_Comps[0].m_nStopAtRounds, 2);
  EXPECT_EQ(methComp.m_Comps[0].m_strName, "No Name");
  model.Start(true);
  model.m_strText = "12";
  ASSERT_TRUE(model.OnOK("", false));
  EXPECT_EQ(methComp.m_Comps[1].m_nStopAtRounds, 0);
}

TEST(CallChangeDialog, BadChangesAndTooFewBellsAreRefused) {
  RecordingPrompts prompts;
  CMethComp methComp;
  CAddEditCCCompModel model(&methComp, kCalledUp);
  model.Start(true);
  model.m_strText = "";
  EXPECT_FALSE(model.OnOK("", false));
  EXPECT_EQ(prompts.Texts().back(), "Error in composition: it's empty.");
  EXPECT_TRUE(model.OnOK("", true));  // random needs no changes
  model.Start(true);
  model.m_strText = "5";
  EXPECT_FALSE(model.UpdateRows(1));
  EXPECT_EQ(prompts.Texts().back(), "Error in composition: cannot call final bell up.");
  model.m_strText = "4";
  ASSERT_TRUE(model.UpdateRows(1));
  EXPECT_FALSE(model.SetBells(4));
  EXPECT_EQ(prompts.Texts().back(), "Error: you cannot set too few bells for the composition.");
  EXPECT_EQ(model.m_nBells, 5);
  EXPECT_TRUE(model.SetBells(6));
  EXPECT_EQ(model.m_nBells, 6);
}

TEST(CallChangeDialog, CaretAndChangePositionsSkipComments) {
  CMethComp methComp;
  CAddEditCCCompModel model(&methComp, kCalledUp);
  model.Start(true);
  model.m_strText = "3 #12\n 2 p";
  EXPECT_EQ(model.ChangeAtCaret(6), 1);
  EXPECT_EQ(model.ChangeAtCaret(8), 2);
  EXPECT_EQ(model.TextPosOfChange(0), 0);
  EXPECT_EQ(model.TextPosOfChange(2), 8);
  EXPECT_EQ(model.TextPosOfChange(3), 10);
  // Editing a stored text puts the caret at its first change.
  CComp comp;
  comp.m_bCallChanges = true;
  comp.m_strText = Stored(6, 1, "# intro\r\n  3");
  model.Start(false, comp);
  EXPECT_EQ(model.m_strText, "# intro\n  3");
  EXPECT_EQ(model.m_nInitialCaret, 10);
  EXPECT_EQ(model.m_nBells, 6);
  EXPECT_EQ(model.m_nPulls, 1);
}

}  // namespace
