// The methods pane: what the user does in it (method, composition, bells, peal time, start
// row) and what the document, the options and the profile hold afterwards; and how it follows
// the document's hints.

#include <gtest/gtest.h>

#include "../ringing/doc_fixture.h"
#include "ringing/doc_file_links.h"
#include "shell/methods_view.h"
#include "shell/options_commands.h"
#include "shell/ringing_options_dialog.h"

namespace {

// Keeps the last state the pane showed and counts each call, standing in for the real pane window.
class FakePaneWindow : public IMethodsPaneWindow {
 public:
  void ShowState(const MethodsPaneState& state) override {
    shown = state;
    ++shows;
  }
  void DropDownCompositions() override { ++dropDowns; }
  void FocusMethodList() override { ++listFocus; }
  MethodsPaneState shown;
  int shows = 0, dropDowns = 0, listFocus = 0;
};

// Registered as the document's main window for its lifetime. SetHelpId hands back the previous id,
// which lets the pane put the old context back after an edit, as the help test checks with id 5.
class HelpIdRecorder : public IDocMainWindow {
 public:
  HelpIdRecorder() { SetDocMainWindow(this); }
  ~HelpIdRecorder() override { SetDocMainWindow(nullptr); }
  void SetCaption(const std::string&) override {}
  int SetHelpId(int helpId) override {
    const int old = id;
    id = helpId;
    return old;
  }
  int id = 0;
};

class MethodsViewTest : public DocTest {
 protected:
  // Adds a plain course and a spliced touch of the two Minor methods, then a seven-bell and a
  // five-bell method, and chooses the plain course with Plain Bob Minor before the pane exists.
  MethodsViewTest() {
    kPlain = AddComp("p", {}, 0, "Plain Course");
    kTouch = AddComp(Code(0) + "-" + Code(1) + "p", {kPB, kLB}, 0, "Spliced");
    CMethod seven = MakeMethod("Grandsire Triples", 7, "3.1.7.1.7.1.7.1.7.1.7.1.7.1");
    CMethod five = GrandsireDoubles();
    kSeven = coll().AddMethod(seven, false);
    kFive = coll().AddMethod(five, false);
    Choose(kPlain, kPB);
    // The pane is made only after the document state is set, and it is added as a view before
    // OnInitialUpdate, so its first ShowState shows that choice.
    pane.emplace(window);
    doc->AddView(&*pane);
    pane->OnInitialUpdate();
  }

  const MethodsPaneState& Shown() const { return window.shown; }
  // The pane's handlers take positions in the shown list, not method ids, so tests map an id to
  // its position; -1 means the method is not listed.
  int MethodIndex(int id) const {
    for (std::size_t i = 0; i < Shown().methods.size(); ++i)
      if (Shown().methods[i].nID == id) return static_cast<int>(i);
    return -1;
  }
  // Stored start rows live under keys SR followed by a bell character; the default "?" tells a
  // missing key apart from an empty one.
  std::string StoredRow(int i) const {
    return GetProfile().GetProfileString("Start Rows", std::string("SR") + g_BellChars[i], "?");
  }

  // Rows as the stroke clock rings them.
  void RingRow() {
    doc->PrepareNextRow();
    doc->NextRow();
  }
  // Go, then the first `count` rows of changes.
  std::vector<std::string> GoAndRingChanges(int count) {
    doc->OnRingingGo();
    for (int i = 0; i < 8 && !doc->m_bInChanges; ++i) RingRow();
    std::vector<std::string> rows;
    while (doc->m_bInChanges && static_cast<int>(rows.size()) < count) {
      rows.push_back(doc->m_strRow);
      RingRow();
    }
    return rows;
  }
  // Starts and rings a row of rounds, then the first `count` rows of changes.
  std::vector<std::string> StartAndRingChanges(int count) {
    doc->OnRingingStart();
    RingRow();
    return GoAndRingChanges(count);
  }
  // Bounded at 400 rows so a touch that never stops cannot hang the test; callers check afterwards
  // whether ringing stopped.
  void RingUntilStopped() {
    for (int i = 0; i < 400 && doc->m_actions.m_bRinging; ++i) RingRow();
  }

  FakePaneWindow window;
  std::optional<CMethodsView> pane;
  int kPlain = -1, kTouch = -1, kSeven = -1, kFive = -1;
};

}  // namespace

// Accepts h:mm, with the minutes part allowed one digit but no space, sign or letter, or a bare
// number of changes a minute, turned into minutes for 5040 changes: 30 a minute gives 168. Bare
// counts such as 1, 100 or 00 are refused. 0:59 and 6:01 still parse; refusing them is left to the
// typed handler.
TEST(MethodsViewPealTime, ParsesHoursAndMinutesOrChangesAMinute) {
  struct Case {
    const char* text;
    std::optional<int> minutes;
  };
  for (const Case c : {Case{"2:40", 160}, Case{"3:5", 185}, Case{"30", 168}, Case{"0:59", 59},
                       Case{"6:01", 361}, Case{"1", std::nullopt}, Case{"100", std::nullopt},
                       Case{"00", std::nullopt}, Case{"2:4x", std::nullopt},
                       Case{"a:30", std::nullopt}, Case{"2:-1", std::nullopt},
                       Case{"2: 5", std::nullopt}, Case{"", std::nullopt}, Case{"2:400", std::nullopt}}) {
    EXPECT_EQ(CMethodsView::ParsePealTime(c.text), c.minutes) << c.text;
  }
}

// The peal time is shown as h:mm with the minutes padded to two digits; a composition without
// methods lists the whole collection.
TEST_F(MethodsViewTest, ShowsTheDocumentAtTheFirstUpdate) {
  EXPECT_EQ(Shown().strBells, "6");
  EXPECT_EQ(Shown().nBellsPos, 6);
  EXPECT_EQ(Shown().strPealTime,
            std::to_string(doc->m_options.GetPealTime(6) / 60) + ":" +
                (doc->m_options.GetPealTime(6) % 60 < 10 ? "0" : "") +
                std::to_string(doc->m_options.GetPealTime(6) % 60));
  ASSERT_EQ(Shown().compositions.size(), 2u);
  EXPECT_EQ(Shown().compositions[0], (MethodsPaneItem{"Plain Course", kPlain}));
  EXPECT_EQ(Shown().nCompositionSel, 0);
  EXPECT_EQ(Shown().methods.size(), 4u);  // a composition without methods: every method
  EXPECT_EQ(Shown().strNextMethod, "Plain Bob Minor");
  EXPECT_EQ(Shown().startRows, (std::vector<std::string>{"123456"}));
  EXPECT_EQ(g_pMethodsView, &*pane);
}

// The cases run in turn on one pane. A seven-bell method gets eight bells whatever the option; a
// five-bell one gets six only with Tenor Behind Doubles on. The chosen id is written to the
// profile under Settings/MethodID.
TEST_F(MethodsViewTest, ChoosingAMethodSetsTheBellsItNeeds) {
  struct Case {
    int* method;
    bool tenorBehindDoubles;
    int bells;
  };
  for (const Case c : {Case{&kSeven, false, 8}, Case{&kFive, false, 5}, Case{&kFive, true, 6},
                       Case{&kLB, false, 6}}) {
    doc->m_options.SetTenorBehindDoubles(c.tenorBehindDoubles);
    pane->OnMethodActivated(MethodIndex(*c.method));
    EXPECT_EQ(doc->m_nBells, c.bells);
    EXPECT_EQ(Shown().strBells, std::to_string(c.bells));
    EXPECT_EQ(doc->m_changer.GetFirstMethodID(), *c.method);
    EXPECT_EQ(Shown().strNextMethod, coll().GetMethod(*c.method)->m_strName);
    EXPECT_EQ(GetProfile().GetProfileInt("Settings", "MethodID", -1), *c.method);
    EXPECT_TRUE(view.Saw(HINT_SELECTION_CHANGED));
  }
}

// Composition 1 in the list is the spliced touch, so the method list narrows to its two methods in
// order.
TEST_F(MethodsViewTest, ChoosingACompositionListsItsMethods) {
  view.hints.clear();
  pane->OnCompositionChosen(1);
  EXPECT_EQ(doc->m_changer.m_nCompID, kTouch);
  EXPECT_EQ(pane->GetCompID(), kTouch);
  EXPECT_TRUE(view.Saw(HINT_COMPOSITION_CHOSEN));
  EXPECT_EQ(Shown().methods, (std::vector<MethodsPaneItem>{{"Plain Bob Minor", kPB},
                                                           {"Little Bob Minor", kLB}}));
  EXPECT_EQ(Shown().strNextMethod, "Plain Bob Minor");
  // Choosing it again changes nothing.
  view.hints.clear();
  pane->SelectComposition(kTouch);
  EXPECT_FALSE(view.Saw(HINT_COMPOSITION_CHOSEN));
}

// The answer is queued before the bells are typed, because the warning is asked during the call.
TEST_F(MethodsViewTest, FewerBellsThanTheCompositionOrMethodNeeds) {
  // Below a chosen method's stage the user is asked; Cancel keeps everything.
  prompts.QueueAnswer(IDCANCEL);
  pane->OnBellsTyped("5");
  EXPECT_EQ(doc->m_nBells, 6);
  EXPECT_EQ(Shown().strBells, "6");
  ASSERT_EQ(prompts.Requests().size(), 1u);
  EXPECT_EQ(prompts.Requests()[0].text, "That's too few bells for the current method!");
  EXPECT_EQ(prompts.Requests()[0].caption, "Warning");
  // OK unselects the method.
  prompts.QueueAnswer(IDOK);
  pane->OnBellsSpin(5);
  EXPECT_EQ(doc->m_nBells, 5);
  EXPECT_EQ(pane->GetMethodID(), -1);
  EXPECT_EQ(Shown().strNextMethod, "");

  // Below what a composition with methods needs is refused.
  pane->OnBellsTyped("6");
  pane->OnCompositionChosen(1);
  prompts.Clear();
  pane->OnBellsTyped("5");
  EXPECT_EQ(doc->m_nBells, 6);
  ASSERT_EQ(prompts.Requests().size(), 1u);
  EXPECT_EQ(prompts.Requests()[0].text, "That's too few bells for the current composition!");
  EXPECT_EQ(prompts.Requests()[0].caption, "Error");
  // More bells are fine, and anything that is no number in range puts the number back.
  pane->OnBellsTyped("8");
  EXPECT_EQ(doc->m_nBells, 8);
  // 25 is above the 24-bell maximum, 2 is refused too, and x and the empty text are no number;
  // each one restores the shown 8.
  for (const char* bad : {"25", "2", "x", ""}) {
    pane->OnBellsTyped(bad);
    EXPECT_EQ(doc->m_nBells, 8);
    EXPECT_EQ(Shown().strBells, "8");
  }
}

// Only times from 1:00 to 6:00 are stored. Anything else, parseable or not, puts back the last
// stored 2:48 in both the text and the spin position; 30 changes a minute is 5040 / 30 = 168
// minutes, shown as 2:48.
TEST_F(MethodsViewTest, PealTimeTypedIsStoredOrPutBack) {
  doc->m_options.SetPealTime(6, 180);
  struct Case {
    const char* text;
    int stored;
    const char* shown;
  };
  for (const Case c : {Case{"2:40", 160, "2:40"}, Case{"30", 168, "2:48"}, Case{"1", 168, "2:48"},
                       Case{"100", 168, "2:48"}, Case{"0:59", 168, "2:48"},
                       Case{"6:01", 168, "2:48"}, Case{"2:4x", 168, "2:48"},
                       Case{"3:5", 185, "3:05"}}) {
    pane->OnPealTimeTyped(c.text);
    EXPECT_EQ(doc->m_options.GetPealTime(6), c.stored) << c.text;
    EXPECT_EQ(Shown().strPealTime, c.shown) << c.text;
    EXPECT_EQ(Shown().nPealPos, c.stored) << c.text;
  }
  // The spin button stores at once and tells the views.
  view.hints.clear();
  pane->OnPealTimeSpin(200);
  EXPECT_EQ(doc->m_options.GetPealTime(6), 200);
  EXPECT_EQ(Shown().strPealTime, "3:20");
  EXPECT_TRUE(view.Saw(HINT_SPEED_CHANGED));
}

// A start row must hold every bell of the stage exactly once. The list holds four rows, newest
// first: after 213456, 132456, 124356 and 123546 it reads 123546, 124356, 132456, 213456. Retyping
// 132456 moves it to the top, and 654321 then pushes 213456 off the end, leaving 124356 in slot
// SR3.
TEST_F(MethodsViewTest, StartRowsTypedAreCheckedAndTheLastFourKept) {
  pane->OnStartRowTyped("213456");
  EXPECT_EQ(doc->m_strStartRow, "213456");
  EXPECT_TRUE(view.Saw(HINT_START_ROW_CHANGED));
  for (const char* bad : {"21345", "113456", "2134567", "21345x"}) {
    prompts.Clear();
    pane->OnStartRowTyped(bad);
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Invalid start row!"})) << bad;
    EXPECT_EQ(prompts.Requests()[0].caption, kDefaultCaption);
    EXPECT_EQ(doc->m_strStartRow, "213456");
  }
  for (const char* row : {"132456", "124356", "123546"}) pane->OnStartRowTyped(row);
  EXPECT_EQ(Shown().startRows,
            (std::vector<std::string>{"123546", "124356", "132456", "213456"}));
  pane->OnStartRowTyped("132456");  // back to the top
  EXPECT_EQ(Shown().startRows,
            (std::vector<std::string>{"132456", "123546", "124356", "213456"}));
  EXPECT_EQ(StoredRow(0), "132456");
  EXPECT_EQ(StoredRow(3), "213456");
  pane->OnStartRowTyped("654321");  // a fifth pushes the oldest out
  EXPECT_EQ(Shown().startRows.size(), 4u);
  EXPECT_EQ(StoredRow(3), "124356");
  EXPECT_EQ(Shown().nStartRowSel, 0);

  // Choosing from the list sets the row and stores its position as SRSel, without reordering the
  // list.
  pane->OnStartRowChosen(2);
  EXPECT_EQ(doc->m_strStartRow, "123546");
  EXPECT_EQ(GetProfile().GetProfileInt("Start Rows", "SRSel", -1), 2);
  EXPECT_EQ(Shown().startRows.front(), "654321");  // the list keeps its order
}

// The stored list is read only up to the first empty or invalid slot, so in the second and third
// cases a valid 132456 after a bad entry is not listed. A selection beyond what was listed leaves
// the start row at rounds.
TEST_F(MethodsViewTest, StoredStartRowsOfAnotherStageOrNoRowAreNotListed) {
  struct Case {
    std::vector<std::string> stored;
    int sel;
    std::vector<std::string> listed;
    std::string startRow;
  };
  for (const Case& c :
       {Case{{"213456", "132456", "", ""}, 1, {"213456", "132456"}, "132456"},
        Case{{"213456", "12345678", "132456", ""}, 1, {"213456"}, "123456"},
        Case{{"213456", "113456", "132456", ""}, 0, {"213456"}, "213456"},
        Case{{"21x456", "", "", ""}, 0, {}, "123456"},
        Case{{"213456", "", "", ""}, 3, {"213456"}, "123456"}}) {
    // All four slots are rewritten each time, so one case's rows cannot leak into the next.
    CProfile& profile = GetProfile();
    for (int i = 0; i < 4; ++i)
      profile.WriteProfileString("Start Rows", std::string("SR") + g_BellChars[i],
                                 c.stored[static_cast<std::size_t>(i)]);
    profile.WriteProfileInt("Start Rows", "SRSel", c.sel);
    doc->m_strStartRow = "123456";
    FakePaneWindow fresh;
    CMethodsView other(fresh);
    doc->AddView(&other);
    other.OnInitialUpdate();
    SCOPED_TRACE(c.stored[1]);
    EXPECT_EQ(doc->m_strStartRow, c.startRow);
    // The start row in force comes first once the pane has taken it.
    std::vector<std::string> listed = c.listed;
    if (listed.empty() || listed.front() != c.startRow) {
      listed.erase(std::remove(listed.begin(), listed.end(), c.startRow), listed.end());
      listed.insert(listed.begin(), c.startRow);
    }
    EXPECT_EQ(fresh.shown.startRows, listed);
    // Each case has its own pane and window, removed so later hints do not reach it.
    doc->RemoveView(&other);
  }
}

TEST_F(MethodsViewTest, WhileRingingTheBellsAndListsAreFixed) {
  // While ringing, the bell range is pinned to the current six, so the spin to 8 is undone. Only
  // methods of at most six bells are listed, which drops the seven-bell method.
  doc->m_actions.m_bRinging = true;
  doc->UpdateAllViews(nullptr, HINT_RINGING_STARTED);
  EXPECT_EQ(Shown().nBellsMin, 6);
  EXPECT_EQ(Shown().nBellsMax, 6);
  EXPECT_FALSE(Shown().bCompositionsEnabled);
  EXPECT_FALSE(Shown().bStartRowsEnabled);
  EXPECT_EQ(Shown().methods.size(), 3u);  // the methods of at most six bells
  pane->OnBellsSpin(8);
  EXPECT_EQ(doc->m_nBells, 6);
  EXPECT_EQ(Shown().nBellsPos, 6);

  doc->m_actions.m_bRinging = false;
  doc->UpdateAllViews(nullptr, HINT_RINGING_STOPPED);
  EXPECT_EQ(Shown().nBellsMax, 24);
  EXPECT_TRUE(Shown().bCompositionsEnabled);
  EXPECT_TRUE(Shown().bStartRowsEnabled);
  EXPECT_EQ(Shown().methods.size(), 4u);
}

TEST_F(MethodsViewTest, FollowsTheDocumentsHints) {
  // A method key picks that entry of the list.
  doc->UpdateAllViews(nullptr, HINT_METHOD_KEY, static_cast<uintptr_t>(MethodIndex(kLB)));
  EXPECT_EQ(doc->m_changer.GetFirstMethodID(), kLB);
  EXPECT_EQ(Shown().strNextMethod, "Little Bob Minor");
  // Index 7 is beyond the four listed methods, so the choice stays Little Bob Minor.
  doc->UpdateAllViews(nullptr, HINT_METHOD_KEY, 7);  // no eighth method: nothing
  EXPECT_EQ(doc->m_changer.GetFirstMethodID(), kLB);

  // The engine switching method at a row shows the new one.
  doc->m_changer.m_nNewMethodID = kPB;
  doc->UpdateAllViews(nullptr, HINT_NEW_ROW);
  EXPECT_EQ(Shown().strNextMethod, "Plain Bob Minor");
  doc->m_changer.m_nNewMethodID = -1;

  // A method added is chosen; the chosen one deleted leaves none.
  CMethod added = MakeMethod("Added Minor", 6, "x16");
  const int addedID = coll().AddMethod(added, false);
  // The changer's pointers are refreshed after each change to the collection, before the hint that
  // tells the pane.
  doc->m_changer.RefreshPointers();
  doc->UpdateAllViews(nullptr, HINT_METHOD_ADDED, static_cast<uintptr_t>(addedID));
  EXPECT_EQ(Shown().methods.size(), 5u);
  EXPECT_EQ(Shown().strNextMethod, "Added Minor");
  // pop_back removes the method just added and chosen, so afterwards none is chosen.
  coll().m_Methods.pop_back();
  doc->m_changer.RefreshPointers();
  doc->UpdateAllViews(nullptr, HINT_METHOD_DELETED);
  EXPECT_EQ(pane->GetMethodID(), -1);
  EXPECT_EQ(Shown().strNextMethod, "");
  EXPECT_EQ(Shown().methods.size(), 4u);

  // A composition added is listed and chosen.
  CComp comp;
  comp.m_strName = "New Touch";
  comp.m_strText = comp.m_strCompiled = "p";
  const int compID = AddToCollection(comp);
  doc->UpdateAllViews(nullptr, HINT_COMPOSITION_ADDED, static_cast<uintptr_t>(compID));
  EXPECT_EQ(Shown().compositions.size(), 3u);
  EXPECT_EQ(Shown().nCompositionSel, 2);
  EXPECT_EQ(doc->m_changer.m_nCompID, compID);

  // Options and speed follow the store.
  doc->m_options.SetPealTime(6, 150);
  doc->UpdateAllViews(nullptr, HINT_SPEED_CHANGED);
  EXPECT_EQ(Shown().strPealTime, "2:30");
}

// Focusing the method list selects the current method, and focusing the start row clears that
// selection. Each edit field raises its own help context on focus and puts the previous one, 5,
// back once its text is entered.
TEST_F(MethodsViewTest, KeyboardActionsAndHelpContexts) {
  HelpIdRecorder help;
  help.id = 5;
  pane->FocusMethodList();
  EXPECT_EQ(window.listFocus, 1);
  EXPECT_EQ(Shown().nMethodSel, MethodIndex(kPB));
  pane->DropDownCompositions();
  EXPECT_EQ(window.dropDowns, 1);

  pane->OnPealTimeFocus();
  EXPECT_EQ(help.id, kHelpIdPealTime);
  pane->OnPealTimeTyped(Shown().strPealTime);
  EXPECT_EQ(help.id, 5);
  pane->OnStartRowFocus();
  EXPECT_EQ(Shown().nMethodSel, -1);
  EXPECT_EQ(help.id, kHelpIdStartRow);
  pane->OnStartRowTyped(doc->m_strStartRow);
  EXPECT_EQ(help.id, 5);
}

TEST_F(MethodsViewTest, TheChosenCompositionIsKeptForTheNextStart) {
  pane->OnCompositionChosen(1);
  // Destroying the pane writes the chosen composition to the profile and clears the global pane
  // pointer.
  pane.reset();
  EXPECT_EQ(GetProfile().GetProfileInt("Settings", "CompID", -1), 1);
  EXPECT_EQ(g_pMethodsView, nullptr);
}

// However the ringing ends, the method chosen before Start is still the one chosen: the pane
// names it, the bells stay those it needs, and the next touch rings it from its first change.
TEST_F(MethodsViewTest, TheChosenMethodOutlastsTheRinging) {
  // Stop and Stand at rounds are both on, so a touch that comes round stops by itself; ringing
  // goes on in rounds only when Rounds is called.
  enum class End { Stop, Stand, ComeRound, RoundsCalled };
  struct Case {
    End end;
    const char* how;
    int* method;
    int bells;
  };
  doc->m_options.SetTenorBehindDoubles(false);
  doc->m_actions.m_bStopAtRounds = true;
  doc->m_actions.m_bStandAtRounds = true;
  for (const Case c : {Case{End::Stop, "stopped", &kFive, 5}, Case{End::Stand, "stood", &kLB, 6},
                       Case{End::ComeRound, "came round", &kFive, 5},
                       Case{End::RoundsCalled, "rounds called", &kLB, 6}}) {
    const int id = *c.method;
    const std::string name = coll().GetMethod(id)->m_strName;
    SCOPED_TRACE(name + ", " + c.how);
    pane->OnMethodActivated(MethodIndex(id));
    const std::vector<std::string> first = StartAndRingChanges(6);
    ASSERT_EQ(first.size(), 6u);
    // The first row must differ from rounds, showing that changes were rung before the ringing
    // ends.
    EXPECT_NE(first[0], Rounds(c.bells));
    switch (c.end) {
      case End::Stop: doc->OnRingingStart(); break;
      case End::Stand: doc->OnRingingStand(); RingUntilStopped(); break;
      case End::ComeRound: RingUntilStopped(); break;
      case End::RoundsCalled:
        doc->OnRingingRounds();
        for (int i = 0; i < 4 && doc->m_bInChanges; ++i) RingRow();
        ASSERT_FALSE(doc->m_bInChanges);
        ASSERT_EQ(doc->m_strRow, Rounds(c.bells));
        break;
    }
    ASSERT_EQ(doc->m_actions.m_bRinging, c.end == End::RoundsCalled);
    EXPECT_EQ(doc->m_changer.GetFirstMethodID(), id);
    EXPECT_EQ(doc->m_nBellsNeeded, coll().GetMethod(id)->m_nBells);
    EXPECT_EQ(doc->m_nBells, c.bells);
    EXPECT_EQ(Shown().strNextMethod, name);
    EXPECT_EQ(pane->GetMethodID(), id);

    // Back in rounds a Go sets the same method going again; stopped, a Start and Go do.
    const std::vector<std::string> again =
        c.end == End::RoundsCalled ? GoAndRingChanges(6) : StartAndRingChanges(6);
    // The same rows as before show that the method restarted from its first change, not from where
    // it stopped.
    EXPECT_EQ(again, first);
    // Start toggles ringing off, so the next case begins stopped.
    doc->OnRingingStart();
    ASSERT_FALSE(doc->m_actions.m_bRinging);
  }
}

// Tenor Behind Doubles switched on just after a Doubles method has rung puts the tenor behind
// that method at once.
TEST_F(MethodsViewTest, TenorBehindActsOnTheMethodJustRung) {
  // Stands in for the option dialogs: the ringing one switches Tenor Behind Doubles on and reports
  // OK, and the rest report cancel.
  class TenorBehindOn : public IOptionDialogs {
   public:
    bool RunRingingOptions(CRingingOptionsDialog& d) override {
      d.m_bTenorBehindDoubles = true;
      return true;
    }
    bool RunScreenOptions(CScreenOptionsDialog&) override { return false; }
    bool RunSoundOptions(CSoundOptionsDialog&) override { return false; }
    bool RunKeyMap(CKeyMapDialog&) override { return false; }
    bool RunExternalSwitches(CExtSwitchesDialog&, const COptions&) override { return false; }
    bool RunExternalBells(CExtConnectionsDialog&, const COptions&) override { return false; }
  } dialogs;
  CMethod pbDoubles = PlainBobDoublesStarSingle();
  const int kPBDoubles = coll().AddMethod(pbDoubles, false);
  doc->m_changer.RefreshPointers();
  // The edited-method hint makes the pane relist, so the new method has a list position.
  doc->UpdateAllViews(nullptr, HINT_METHOD_EDITED);
  doc->m_options.SetTenorBehindDoubles(false);
  pane->OnMethodActivated(MethodIndex(kPBDoubles));
  ASSERT_EQ(doc->m_nBells, 5);
  ASSERT_EQ(StartAndRingChanges(4).size(), 4u);
  doc->OnRingingStart();

  OnRingingOptions(*doc, dialogs);
  EXPECT_EQ(doc->m_nBells, 6);
  EXPECT_EQ(Shown().strBells, "6");
  EXPECT_EQ(doc->m_changer.GetFirstMethodID(), kPBDoubles);
  // The first change is now rung on six bells: the five working bells' change followed by the
  // tenor, 214356.
  EXPECT_EQ(StartAndRingChanges(1), std::vector<std::string>{"214356"});
}
