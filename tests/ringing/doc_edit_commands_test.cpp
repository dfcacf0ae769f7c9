// The Edit menu's commands against a small collection: what the collection, the selection and
// the modified flag hold after each, the questions asked and the hints sent.

#include <functional>

#include "doc_fixture.h"
#include "methods/edit_dialogs.h"
#include "resources/command_ids.h"

namespace {

// Answers the dialogs as a script says: each runs the function given, or cancels.
class ScriptedEditDialogs : public IMethodEditDialogs {
 public:
  // Registers this object as the edit dialogs for the test's life and removes it again on
  // destruction, so each fixture has its own script.
  ScriptedEditDialogs() { SetMethodEditDialogs(this); }
  ~ScriptedEditDialogs() override { SetMethodEditDialogs(nullptr); }
  // Records the bell count it was asked with, then returns the script's answer; an empty function
  // tests false, so with no script set the call reads as Cancel and the function is never called.
  bool AddMethods(CMethComp& mc, int bells, int* last) override {
    bellsAsked = bells;
    return addMethods && addMethods(mc, last);
  }
  bool EditMethod(CMethComp& mc, int index) override { return editMethod && editMethod(mc, index); }
  // Records which kind of composition was asked for, then answers like the other dialogs.
  bool AddComposition(CMethComp& mc, bool callChanges, int* id) override {
    askedCallChanges = callChanges;
    return addComp && addComp(mc, id);
  }
  // The script edits only the copy it is handed; the collection shows the change only after the
  // command takes the copy back on OK.
  bool EditComposition(CMethComp&, CComp& copy) override { return editComp && editComp(copy); }

  std::function<bool(CMethComp&, int*)> addMethods, addComp;
  std::function<bool(CMethComp&, int)> editMethod;
  std::function<bool(CComp&)> editComp;
  // -1 until AddMethods is first called, so a test can tell the dialog was reached.
  int bellsAsked = -1;
  bool askedCallChanges = false;
};

class EditCommandsTest : public DocTest {
 protected:
  // Keeps the hints of one kind in the order the views got them, so a test can check the order in
  // which compositions were deleted.
  std::vector<std::pair<long, uintptr_t>> Hints(long hint) const {
    std::vector<std::pair<long, uintptr_t>> out;
    for (const auto& h : view.hints)
      if (h.first == hint) out.push_back(h);
    return out;
  }
  ScriptedEditDialogs dialogs;
};

TEST_F(EditCommandsTest, DeletingAMethodTakesTheCompositionsThatUseItAfterAsking) {
  const int a = AddComp(Code(0) + "p", {kPB}, 0, "A");
  AddComp("p", {}, 0, "Plain");
  const int c = AddComp(Code(0) + "b" + Code(1) + "p", {kLB, kPB}, 0, "C");
  chooser.answer = 0;  // Plain Bob Minor
  // Only the first question is cancelled; the second Delete finds no answer queued and the
  // deletion goes ahead.
  prompts.QueueAnswer(IDCANCEL);
  doc->OnCommand(ID_EDIT_DELETE_METHOD);
  EXPECT_EQ(coll().m_Methods.size(), 2u);
  EXPECT_FALSE(doc->IsModified());
  ASSERT_EQ(prompts.Requests().size(), 1u);
  EXPECT_EQ(prompts.Requests()[0].text,
            "Are you sure you want to delete Plain Bob Minor?\n"
            "The compositions using the method will be deleted too!");
  EXPECT_EQ(prompts.Requests()[0].caption, "Warning");
  EXPECT_EQ(prompts.Requests()[0].buttons, PromptButtons::OkCancel);

  doc->OnCommand(ID_EDIT_DELETE_METHOD);
  ASSERT_EQ(coll().m_Methods.size(), 1u);
  EXPECT_EQ(coll().m_Methods[0].m_nMethodID, kLB);
  ASSERT_EQ(coll().m_Comps.size(), 1u);
  EXPECT_EQ(coll().m_Comps[0].m_strName, "Plain");
  // A and C both use Plain Bob, so both go, in collection order, before the method's own hint;
  // Plain uses no method and stays.
  const auto deleted = Hints(HINT_COMPOSITION_DELETED);
  ASSERT_EQ(deleted.size(), 2u);
  EXPECT_EQ(deleted[0].second, static_cast<uintptr_t>(a));
  EXPECT_EQ(deleted[1].second, static_cast<uintptr_t>(c));
  EXPECT_EQ(view.hints.back().first, HINT_METHOD_DELETED);
  EXPECT_TRUE(doc->IsModified());

  // A method no composition uses: the first sentence only.
  prompts.Clear();
  // This composition uses no method, so Little Bob is unused and the question loses its second
  // sentence.
  AddComp("p", {}, 0, "Other");
  doc->OnCommand(ID_EDIT_DELETE_METHOD);  // the only method: no chooser
  EXPECT_EQ(prompts.Texts().at(0), "Are you sure you want to delete Little Bob Minor?");
  EXPECT_TRUE(coll().m_Methods.empty());
}

TEST_F(EditCommandsTest, AddingAndEditingMethods) {
  // The dialog is asked with the document's bell count: 8 here, as bellsAsked shows after the
  // cancelled command.
  doc->m_nBellsNeeded = 8;
  doc->OnCommand(ID_EDIT_ADD_METHOD);  // cancelled: nothing changes
  EXPECT_EQ(dialogs.bellsAsked, 8);
  EXPECT_FALSE(doc->IsModified());
  int second = -1;
  // Two methods are added, but the hint carries only the index written through last, which is the
  // second one's.
  dialogs.addMethods = [&](CMethComp& mc, int* last) {
    CMethod m = PlainBobMinor();
    mc.AddMethod(m, false);
    *last = second = mc.AddMethod(m, false);
    return true;
  };
  doc->OnCommand(ID_EDIT_ADD_METHOD);
  ASSERT_EQ(Hints(HINT_METHOD_ADDED).size(), 1u);
  EXPECT_EQ(Hints(HINT_METHOD_ADDED)[0].second, static_cast<uintptr_t>(second));
  EXPECT_TRUE(doc->IsModified());
  // Edit Method: the chooser's method, and the hint names the method itself.
  chooser.answer = 1;
  int edited = -1;
  // The chooser's answer 1 reaches the dialog as the index; the hint's value is a pointer to the
  // edited method itself, not an index.
  dialogs.editMethod = [&](CMethComp& mc, int index) {
    edited = index;
    mc.m_Methods[static_cast<std::size_t>(index)].m_strName = "Changed";
    return true;
  };
  doc->OnCommand(ID_EDIT_EDIT_METHOD);
  EXPECT_EQ(edited, 1);
  ASSERT_EQ(Hints(HINT_METHOD_EDITED).size(), 1u);
  EXPECT_EQ(reinterpret_cast<const CMethod*>(Hints(HINT_METHOD_EDITED)[0].second)->m_strName,
            "Changed");
}

TEST_F(EditCommandsTest, DuplicatingACompositionNamesTheCopy) {
  AddComp("p", {}, 0, "Plain Course");
  // The first copy needs no chooser; the second picks index 1, the first copy, so the new one is
  // named from that copy's name.
  doc->OnCommand(ID_EDIT_DUPLICATE_COMPOSITION);  // one composition: no chooser
  chooser.answer = 1;
  doc->OnCommand(ID_EDIT_DUPLICATE_COMPOSITION);
  ASSERT_EQ(coll().m_Comps.size(), 3u);
  EXPECT_EQ(coll().m_Comps[1].m_strName, "Copy of Plain Course");
  EXPECT_EQ(coll().m_Comps[2].m_strName, "Copy of Copy of Plain Course");
  EXPECT_NE(coll().m_Comps[1].m_nCompID, coll().m_Comps[2].m_nCompID);
  const auto added = Hints(HINT_COMPOSITION_ADDED);
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[1].second, static_cast<uintptr_t>(coll().m_Comps[2].m_nCompID));
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(EditCommandsTest, AddingACompositionTellsTheViewsOnlyWhenOneWasAdded) {
  // The call-change command asks with true and the method-composition command with false; a cancel
  // sends no hint at all.
  doc->OnCommand(ID_EDIT_ADD_CALL_CHANGE_COMPOSITION);  // cancelled
  EXPECT_TRUE(dialogs.askedCallChanges);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(view.hints.empty());
  // The id the script writes back is the one the hint carries.
  dialogs.addComp = [](CMethComp& mc, int* id) {
    CComp comp;
    comp.m_strName = "New";
    comp.m_strText = comp.m_strCompiled = "p";
    *id = mc.AddComp(comp);
    return true;
  };
  doc->OnCommand(ID_EDIT_ADD_METHOD_COMPOSITION);
  EXPECT_FALSE(dialogs.askedCallChanges);
  ASSERT_EQ(coll().m_Comps.size(), 1u);
  ASSERT_EQ(Hints(HINT_COMPOSITION_ADDED).size(), 1u);
  EXPECT_EQ(Hints(HINT_COMPOSITION_ADDED)[0].second,
            static_cast<uintptr_t>(coll().m_Comps[0].m_nCompID));
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(EditCommandsTest, EditingTheCompositionBeingRungSetsItUpAgain) {
  AddComp("p", {}, 0, "Other");
  const int touch = AddComp(Code(0) + "2(bp)", {kPB}, 0, "Touch");
  Choose(touch);
  // Kept so the test can see the plain switch saved aside unchanged.
  const bool stopAtRounds = doc->m_actions.m_bStopAtRounds;
  // Index 1 is Touch, the composition being rung, so the edit must set the changer up again.
  chooser.answer = 1;
  // Cancel changes nothing.
  doc->OnCommand(ID_EDIT_EDIT_COMPOSITION);
  EXPECT_FALSE(doc->IsModified());
  // A Stop-at-Rounds count of its own puts the plain switch aside.
  dialogs.editComp = [](CComp& copy) {
    copy.m_strName = "Edited";
    copy.m_nStopAtRounds = 2;
    return true;
  };
  doc->OnCommand(ID_EDIT_EDIT_COMPOSITION);
  EXPECT_EQ(coll().m_Comps[1].m_strName, "Edited");
  EXPECT_EQ(coll().m_Comps[1].m_nStopAtRounds, 2);
  // The changer keeps ringing the same composition id, now with the edited rounds stop.
  EXPECT_TRUE(doc->m_changer.HasRoundsStop());
  EXPECT_EQ(doc->m_actions.m_bSavedStopAtRounds, stopAtRounds);
  EXPECT_FALSE(doc->m_actions.m_bStopAtRounds);
  EXPECT_EQ(doc->m_changer.m_nCompID, touch);
  ASSERT_EQ(Hints(HINT_COMPOSITION_EDITED).size(), 1u);
  EXPECT_EQ(Hints(HINT_COMPOSITION_EDITED)[0].second, static_cast<uintptr_t>(touch));
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(EditCommandsTest, DeletingACompositionAsksFirst) {
  AddComp("p", {}, 0, "Plain");
  prompts.QueueAnswer(IDCANCEL);
  doc->OnCommand(ID_EDIT_DELETE_COMPOSITION);
  EXPECT_EQ(coll().m_Comps.size(), 1u);
  EXPECT_EQ(prompts.Texts().at(0), "Are you sure you want to delete Plain?");
  doc->OnCommand(ID_EDIT_DELETE_COMPOSITION);
  EXPECT_TRUE(coll().m_Comps.empty());
  EXPECT_EQ(Hints(HINT_COMPOSITION_DELETED).size(), 1u);
  // Cancelling the chooser does nothing.
  AddComp("p", {}, 0, "A");
  AddComp("p", {}, 0, "B");
  // -1 cancels the chooser, so no question is asked and both compositions stay.
  chooser.answer = -1;
  prompts.Clear();
  doc->OnCommand(ID_EDIT_DELETE_COMPOSITION);
  EXPECT_EQ(coll().m_Comps.size(), 2u);
  EXPECT_TRUE(prompts.Texts().empty());
}

}  // namespace
