/*
 * Tests for the composition edit model, which keeps two texts in step: a raw text with one code
 * character per method, numbered by its entry in the composition's method list, and a shown text
 * in which each code is spelt out as the method's short name. The fixture adds two methods to a
 * collection and starts the model empty. Its helpers feed edits as the text control would, passing
 * a whole new shown text plus a caret, and read the list up to its -1 end marker. The tests check
 * the texts, the list, use counts and the caret after edits, cut, copy and paste, the method
 * limit, loading and OK.
 */
#include "methods/add_edit_comp_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "method_fixtures.h"
#include "methods/lead_changer.h"
#include "methods/meth_comp.h"
#include "platform/user_prompts.h"

namespace {

// The code character of list entry 0, which is Cambridge whenever Cambridge is inserted first.
const char kCam = MakeMethodCode(0);

// Cambridge (Cam, ID 0) and Yorkshire (Yor, ID 1), both with a plain lead and a Bob.
struct CompDialog : ::testing::Test {
  CompDialog() {
    CMethod cam = PlainBobMinor();
    cam.m_strName = "Cambridge Surprise Minor";
    cam.m_strShortName = "Cam";
    CMethod yor = PlainBobMinor();
    yor.m_strName = "Yorkshire Surprise Minor";
    yor.m_strShortName = "Yor";
    WorkOutLeadHeads(cam);
    WorkOutLeadHeads(yor);
    camID = methComp.AddMethod(cam, true);
    yorID = methComp.AddMethod(yor, false);
    model.Start(true);
  }

  // Types text at the caret, as the edit would, one key at a time.
  void Type(const std::string& text) {
    // Each character goes in at the current caret and moves the caret one on, so "2(pb)" typed
    // from the start leaves the caret at 5.
    for (char c : text) {
      std::string t = model.Display();
      t.insert(static_cast<std::size_t>(model.Caret()), 1, c);
      model.OnTextChange(t, model.Caret() + 1);
    }
  }
  // The edit replaced [from, to) with text, leaving the caret after it.
  void Replace(int from, int to, const std::string& text) {
    std::string t = model.Display();
    t.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), text);
    // The caret passed is from plus the length of the new text; the model may move it, as when a
    // method around the edit is removed: replacing [6, 7) with "sp" passes 8 but ends at 7.
    model.OnTextChange(t, from + static_cast<int>(text.size()));
  }
  std::vector<int> MethodList() const {
    std::vector<int> ids;
    // Reading stops at the first -1, so entries past the end marker are never looked at.
    for (int id : model.m_comp.m_nMethodIDs) {
      if (id == -1) break;
      ids.push_back(id);
    }
    return ids;
  }

  RecordingPrompts prompts;
  CMethComp methComp;
  int camID = -1, yorID = -1;
  CAddEditCompModel model{&methComp};
};

TEST_F(CompDialog, MethodsInsertedIntoTypedTextAreShownByShortName) {
  Type("2(pb)");
  // Cambridge inserted at the start turns "2(pb)" into "Cam2(pb)" and puts the caret after the
  // name, at 3.
  ASSERT_TRUE(model.InsertMethod(camID, 0, 0));
  EXPECT_EQ(model.Caret(), 3);
  // Shown position 5 is just after "(" in "Cam2(pb)"; the caret ends at 5 plus the three letters
  // of Yor, 8.
  ASSERT_TRUE(model.InsertMethod(yorID, 5, 5));  // after the first bracket
  EXPECT_EQ(model.Display(), "Cam2(Yorpb)");
  // In the raw text each method takes one character, so the shown "Cam" and "Yor" are single codes
  // for entries 0 and 1.
  EXPECT_EQ(model.m_comp.m_strText, std::string{kCam} + "2(" + MakeMethodCode(1) + "pb)");
  EXPECT_EQ(MethodList(), (std::vector<int>{camID, yorID}));
  EXPECT_EQ(model.UseCount(0), 1);
  EXPECT_EQ(model.UseCount(1), 1);
  EXPECT_EQ(model.Caret(), 8);
}

// Each edit of the shown text, and what the raw text and the method list hold after it.
// "C" and "Y" in the expectations stand for the method codes of Cambridge and Yorkshire as
// the list numbers them then.
TEST_F(CompDialog, EditsOfTheShownTextKeepTheRawTextInStep) {
  struct Case {
    const char* what;
    int from, to;
    const char* text;
    const char* display;
    const char* raw;  // C = entry of Cambridge, Y = entry of Yorkshire
    std::vector<int> list;
    int caret;
  };
  // Shown positions in "Cam2(Yorpb)": the three letters of Cam are at 0 to 2, "2" is at 3, "(" is
  // at 4, Yor is at 5 to 7, p is at 8, b is at 9 and ")" is at 10, so 11 is the end.
  const std::vector<Case> cases = {
      {"delete the a of Cam: the whole method goes and Yor's codes drop by one", 1, 2, "",
       "2(Yorpb)", "2(Ypb)", {1}, 0},
      {"type inside a method's name: it goes in before the method", 6, 6, "b",
       "Cam2(bYorpb)", "C2(bYpb)", {0, 1}, 6},
      {"backspace over a bracket", 5, 5 - 1 + 1, "", "Cam2(Yorpb)", "C2(Ypb)", {0, 1}, 5},
      {"paste plain text over part of Yor: Yor goes, the text stays", 6, 7, "sp",
       "Cam2(sppb)", "C2(sppb)", {0}, 7},
      {"replace a selection across both methods", 1, 7, "x", "xpb)", "xpb)", {}, 1},
      {"a control character and a high character go in as ?", 11, 11, "\x01\xE9",
       "Cam2(Yorpb)??", "C2(Ypb)??", {0, 1}, 13},
      {"line ends go in as they are", 11, 11, "\n#c\n", "Cam2(Yorpb)\n#c\n",
       "C2(Ypb)\n#c\n", {0, 1}, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model.Start(true);
    Type("2(pb)");
    model.InsertMethod(camID, 0, 0);
    model.InsertMethod(yorID, 5, 5);
    ASSERT_EQ(model.Display(), "Cam2(Yorpb)");
    Replace(c.from, c.to, c.text);
    EXPECT_EQ(model.Display(), c.display);
    std::string raw;
    // Each method code is looked up through its list entry to its collection ID, so a renumbered
    // entry still reads as the right method.
    for (char ch : model.m_comp.m_strText) {
      if (!IsMethodCode(ch)) raw += ch;
      else raw += MethodList()[static_cast<std::size_t>(MethodCodeEntry(ch))] == camID ? 'C' : 'Y';
    }
    EXPECT_EQ(raw, c.raw);
    std::vector<int> list;
    for (int id : MethodList()) list.push_back(id == camID ? 0 : 1);
    EXPECT_EQ(list, c.list);
    EXPECT_EQ(model.Caret(), c.caret);
  }
}

TEST_F(CompDialog, BackspaceAtTheEndOfAMethodNameDeletesTheMethod) {
  Type("pb");
  model.InsertMethod(camID, 0, 0);
  ASSERT_EQ(model.Display(), "Campb");
  // Deleting one letter of "Cam" removes the whole name, sends the caret back to where the method
  // began, 0, and frees its list entry.
  Replace(2, 3, "");  // the m
  EXPECT_EQ(model.Display(), "pb");
  EXPECT_EQ(model.Caret(), 0);
  EXPECT_EQ(model.m_comp.m_nMethodIDs[0], -1);
}

TEST_F(CompDialog, CutAndPasteCarryTheMethodWhole) {
  Type("2(pb)");
  model.InsertMethod(camID, 0, 0);
  // The cut returns only the shown letters selected, yet removes the method whole, and the copy it
  // keeps pastes back the full method.
  EXPECT_EQ(model.CutSelection(0, 2), "Ca");
  EXPECT_EQ(model.Display(), "2(pb)");
  EXPECT_EQ(model.m_comp.m_nMethodIDs[0], -1);
  ASSERT_TRUE(model.PasteCopy(0, 0));
  EXPECT_EQ(model.Display(), "Cam2(pb)");
  EXPECT_EQ(model.Caret(), 3);
  EXPECT_EQ(model.m_comp.m_nMethodIDs[0], camID);
  // A second paste reuses Cambridge's list entry instead of adding one, so its use count goes to
  // 2.
  ASSERT_TRUE(model.PasteCopy(3, 3));
  EXPECT_EQ(model.Display(), "CamCam2(pb)");
  EXPECT_EQ(model.UseCount(0), 2);
  EXPECT_EQ(model.Caret(), 6);
}

TEST_F(CompDialog, CopyGivesTheShownTextAndKeepsTheMethods) {
  Type("2(pb)");
  model.InsertMethod(camID, 0, 0);
  EXPECT_EQ(model.CopySelection(0, 5), "Cam2(");
  // A paste over a selection that holds the only use of Cambridge keeps its method.
  ASSERT_TRUE(model.PasteCopy(0, 8));
  EXPECT_EQ(model.Display(), "Cam2(");
  EXPECT_EQ(MethodList(), std::vector<int>{camID});
  EXPECT_EQ(model.UseCount(0), 1);
  // An empty selection empties the copy: a paste then inserts nothing.
  EXPECT_EQ(model.CopySelection(2, 2), "");
  ASSERT_TRUE(model.PasteCopy(5, 5));
  EXPECT_EQ(model.Display(), "Cam2(");
}

TEST_F(CompDialog, AHundredAndFirstMethodIsRefusedAndChangesNothing) {
  // Each pass adds a fresh method to the collection and inserts it, filling the list to its limit.
  for (int i = 0; i < kCompDialogMaxMethods; ++i) {
    CMethod m = PlainBobMinor();
    m.m_strShortName = "M";
    ASSERT_TRUE(model.InsertMethod(methComp.AddMethod(m, false), 0, 0));
  }
  const std::string before = model.m_comp.m_strText;
  EXPECT_FALSE(model.InsertMethod(camID, 0, 0));
  EXPECT_EQ(model.m_comp.m_strText, before);
  EXPECT_EQ(prompts.Texts().back(), "Error: more than 100 methods in composition!");
  // A paste that would need a 101st entry is refused whole too.
  model.Start(true);
  model.InsertMethod(camID, 0, 0);
  model.CopySelection(0, 3);
  Replace(0, 3, "");
  for (int id = yorID + 1; id < yorID + 1 + kCompDialogMaxMethods; ++id) model.InsertMethod(id, 0, 0);
  const std::string full = model.m_comp.m_strText;
  const auto counts0 = model.UseCount(0);
  // The paste would need a new entry for Cambridge, so it fails as a whole and neither the text
  // nor the use counts change.
  EXPECT_FALSE(model.PasteCopy(0, 0));
  EXPECT_EQ(model.m_comp.m_strText, full);
  EXPECT_EQ(model.UseCount(0), counts0);
}

TEST_F(CompDialog, EditingStartsFromTheCompositionWithItsUseCounts) {
  CComp comp;
  comp.m_strName = "Touch";
  // Raw text: Cambridge, a CR LF line end, "2(b", Yorkshire, "p)", then Cambridge again.
  comp.m_strText = std::string{kCam} + "\r\n2(b" + MakeMethodCode(1) + "p)" + kCam;
  comp.m_nMethodIDs[0] = camID;
  comp.m_nMethodIDs[1] = yorID;
  comp.m_bCallPlace = true;
  comp.m_nStopAtRounds = 2;
  model.Start(false, comp);
  // The CR LF shows as a single line end, and the caret starts after the last of the 15 shown
  // characters.
  EXPECT_EQ(model.Display(), "Cam\n2(bYorp)Cam");
  EXPECT_EQ(model.Caret(), 15);
  EXPECT_EQ(model.UseCount(0), 2);
  EXPECT_EQ(model.UseCount(1), 1);
  EXPECT_EQ(model.m_nType, CAddEditCompModel::kCallPlace);
  EXPECT_EQ(CAddEditCompModel::StopAtRoundsText(0), "Off");
  EXPECT_EQ(CAddEditCompModel::StopAtRoundsText(2), "2");
  // Values above 999 are held at 999.
  model.SetStopAtRounds(5000);
  EXPECT_EQ(model.StopAtRounds(), 999);
}

TEST_F(CompDialog, OkChecksTheCompositionBeforeAddingIt) {
  // Empty.
  EXPECT_FALSE(model.OnOK("", CAddEditCompModel::kLeadEnd));
  EXPECT_EQ(prompts.Texts().back(), "Error in composition: it's empty.");
  // Methods named but the text does not begin with one.
  Type("pb");
  // With Cambridge after "pb", the text does not begin with a method, which OK refuses without
  // adding anything.
  model.InsertMethod(camID, 2, 2);
  EXPECT_FALSE(model.OnOK("", CAddEditCompModel::kLeadEnd));
  EXPECT_EQ(prompts.Texts().back(), "Error in composition: No initial method given.");
  EXPECT_TRUE(methComp.m_Comps.empty());
  // Good: added under "No Name" with its compiled text.
  model.Start(true);
  Type("2(pb)");
  model.InsertMethod(camID, 0, 0);
  // The empty name is stored as "No Name", and "2(pb)" is compiled out to "pbpb" after the method
  // code.
  ASSERT_TRUE(model.OnOK("", CAddEditCompModel::kLeadEnd));
  ASSERT_EQ(methComp.m_Comps.size(), 1u);
  EXPECT_EQ(model.m_nNewCompID, methComp.m_Comps[0].m_nCompID);
  EXPECT_EQ(methComp.m_Comps[0].m_strName, "No Name");
  EXPECT_EQ(methComp.m_Comps[0].m_strCompiled, std::string{kCam} + "pbpb");
  EXPECT_FALSE(methComp.m_Comps[0].m_bCallPlace);
}

TEST_F(CompDialog, ACallPlaceCompositionMustExpandButKeepsItsPositions) {
  Type("h");
  model.InsertMethod(camID, 0, 0);
  ASSERT_TRUE(model.OnOK("Calls", CAddEditCompModel::kCallPlace));
  ASSERT_EQ(methComp.m_Comps.size(), 1u);
  EXPECT_TRUE(methComp.m_Comps[0].m_bCallPlace);
  // The compiled text holds the method code followed by "h" as typed.
  EXPECT_EQ(methComp.m_Comps[0].m_strCompiled, std::string{kCam} + "h");
  // A call the method does not have cannot expand: refused, nothing added.
  model.Start(true);
  Type("xh");
  model.InsertMethod(camID, 0, 0);
  EXPECT_FALSE(model.OnOK("", CAddEditCompModel::kCallPlace));
  EXPECT_EQ(methComp.m_Comps.size(), 1u);
}

TEST_F(CompDialog, AMethodMissingFromTheCollectionIsShownAsAQuestionMark) {
  CComp comp;
  comp.m_strText = std::string{MakeMethodCode(0)} + "p";
  // ID 77 is not in the collection, so "?" is shown for it; deleting the "?" frees its list entry
  // as for any method.
  comp.m_nMethodIDs[0] = 77;
  model.Start(false, comp);
  EXPECT_EQ(model.Display(), "?p");
  Replace(0, 1, "");
  EXPECT_EQ(model.Display(), "p");
  EXPECT_EQ(model.m_comp.m_nMethodIDs[0], -1);
}

}  // namespace
