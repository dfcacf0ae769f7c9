// What every command shows across the ringing states, and the dispatch that drops a command
// while it is greyed.

#include <algorithm>
#include <functional>
#include <set>

#include "command_fixture.h"

namespace {

// Every command whose state the document decides.
const int kAllCommands[] = {
    ID_RINGING_START, ID_RINGING_AUTO_START, ID_RINGING_GO, ID_RINGING_ROUNDS,
    ID_RINGING_BACK_TO_START, ID_RINGING_STAND, ID_CALLS_BOB, ID_CALLS_SINGLE, ID_CALLS_CALL_X,
    ID_CALLS_CALL_Y, ID_CALLS_PLAIN_LEAD, ID_SPEAK_BELL_NUMBERS, ID_SPEAK_BELL_PLACES,
    ID_SPEAK_USER_BELL_PLACE, ID_SPEAK_PLACE_BELL, ID_RINGING_STOP_AT_ROUNDS,
    ID_RINGING_STAND_AT_ROUNDS, ID_RINGING_PAUSE, ID_RINGING_SILENCE,
    ID_RINGING_RESET_CONNECTIONS, ID_RINGING_SHOW_BLUE_LINE, ID_RINGING_RESET_STRIKING_RECORDS,
    ID_RINGING_KEY_STARTS_BELL_MOVEMENT, ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE,
    ID_FILE_SAVE_AS, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_SAVE_ROWS_AS,
    ID_EDIT_ADD_METHOD, ID_EDIT_EDIT_METHOD, ID_EDIT_DELETE_METHOD,
    ID_EDIT_ADD_METHOD_COMPOSITION, ID_EDIT_ADD_CALL_CHANGE_COMPOSITION,
    ID_EDIT_EDIT_COMPOSITION, ID_EDIT_DUPLICATE_COMPOSITION, ID_EDIT_DELETE_COMPOSITION};

// Enabled in every state of these cases (six bells, a collection with methods and a touch).
const std::set<int> kAlwaysEnabled = {
    ID_RINGING_AUTO_START, ID_SPEAK_BELL_NUMBERS, ID_SPEAK_BELL_PLACES,
    ID_SPEAK_USER_BELL_PLACE, ID_SPEAK_PLACE_BELL, ID_RINGING_STOP_AT_ROUNDS,
    ID_RINGING_STAND_AT_ROUNDS, ID_RINGING_SILENCE, ID_RINGING_RESET_CONNECTIONS,
    ID_RINGING_RESET_STRIKING_RECORDS, ID_FILE_SAVE_AS};
// Enabled whenever the bells are still (no rows yet in the document).
const std::set<int> kStillEnabled = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_EDIT_ADD_METHOD, ID_EDIT_EDIT_METHOD, ID_EDIT_DELETE_METHOD,
    ID_EDIT_ADD_METHOD_COMPOSITION, ID_EDIT_ADD_CALL_CHANGE_COMPOSITION,
    ID_EDIT_EDIT_COMPOSITION, ID_EDIT_DUPLICATE_COMPOSITION, ID_EDIT_DELETE_COMPOSITION};
// Enabled while ringing rounds or changes of Plain Bob Minor (it has a Bob and a Single only).
const std::set<int> kRingingEnabled = {ID_RINGING_START, ID_RINGING_STAND, ID_CALLS_BOB,
                                       ID_CALLS_SINGLE, ID_CALLS_PLAIN_LEAD, ID_RINGING_PAUSE};
// The stop and stand switches are on in a new profile.
const std::set<int> kSwitchesOn = {ID_RINGING_STOP_AT_ROUNDS, ID_RINGING_STAND_AT_ROUNDS};

// Builds the expected set by starting from extra, adding every set in sets, then erasing minus
// last, so minus wins over both; the ten-bell case uses this to drop the four speak modes from
// kAlwaysEnabled.
std::set<int> Join(std::initializer_list<std::set<int>> sets, std::set<int> extra = {},
                   std::set<int> minus = {}) {
  std::set<int> all = std::move(extra);
  for (const auto& s : sets) all.insert(s.begin(), s.end());
  for (int id : minus) all.erase(id);
  return all;
}

// One ringing state: a named set-up run on a fresh fixture, and the commands expected enabled and
// checked; any id of kAllCommands missing from a set must be greyed or unchecked there.
struct StateCase {
  const char* name;
  std::function<void(CommandTest&)> setUp;
  std::set<int> enabled;
  std::set<int> checked;
};

// Concrete fixture that the loop below builds as a plain object per case; the using declarations
// let the case lambdas reach the protected helpers.
class CommandStateTest : public CommandTest {
 public:
  // Left empty because the cases are run by the test below, not by this fixture.
  void TestBody() override {}
  using CommandTest::doc;
  using CommandTest::RingRow;
  using CommandTest::RingRows;
  using CommandTest::StartChanges;
  // The touch "p" of Plain Bob Minor, chosen with no ringing started.
  void ChoosePlainCourse() { Choose(AddComp("p"), kPB); }
  // As the methods pane does once the ringing has stopped or come back to rounds.
  void ReselectMethod() { doc->SelectMethod(kPB, false); }
  // Rings the first row after Start, so there is a row to count from, as in StartChanges.
  void StartRounds() {
    ChoosePlainCourse();
    doc->OnRingingStart();
    RingRow();
  }
};

// Each set-up takes a CommandTest& and casts down, which holds because the loop always passes a
// CommandStateTest.
const StateCase kStates[] = {
    {"stopped before ringing",
     [](CommandTest& t) { static_cast<CommandStateTest&>(t).ChoosePlainCourse(); },
     Join({kAlwaysEnabled, kStillEnabled}, {ID_RINGING_START, ID_RINGING_SHOW_BLUE_LINE}),
     kSwitchesOn},
    {"rounds",
     [](CommandTest& t) { static_cast<CommandStateTest&>(t).StartRounds(); },
     Join({kAlwaysEnabled, kRingingEnabled}, {ID_RINGING_GO}),
     Join({kSwitchesOn}, {ID_RINGING_START})},
    {"Go requested",
     [](CommandTest& t) {
       auto& s = static_cast<CommandStateTest&>(t);
       s.StartRounds();
       // Go is asked for but not yet rung, so it is checked and drops out of the enabled set,
       // which is how a second Go through the dispatch gets dropped.
       s.doc->OnRingingGo();
     },
     Join({kAlwaysEnabled, kRingingEnabled}),
     Join({kSwitchesOn}, {ID_RINGING_START, ID_RINGING_GO})},
    {"Go called",
     [](CommandTest& t) {
       auto& s = static_cast<CommandStateTest&>(t);
       s.StartRounds();
       s.doc->OnRingingGo();
       s.RingRow();  // the handstroke row: Go is called
     },
     Join({kAlwaysEnabled, kRingingEnabled}), Join({kSwitchesOn}, {ID_RINGING_START})},
    {"changes with a Bob asked for",
     [](CommandTest& t) {
       auto& s = static_cast<CommandStateTest&>(t);
       // In changes, Rounds becomes enabled, and the Bob stays checked until its lead end.
       s.StartChanges();
       s.doc->OnCallsBob();
     },
     Join({kAlwaysEnabled, kRingingEnabled}, {ID_RINGING_ROUNDS}),
     Join({kSwitchesOn}, {ID_RINGING_START, ID_CALLS_BOB})},
    {"changes from a start row that is not rounds, Back To Start asked for",
     [](CommandTest& t) {
       auto& s = static_cast<CommandStateTest&>(t);
       s.ChoosePlainCourse();
       // Set before Start so the ringing begins from a row other than rounds, which is what
       // enables Back To Start.
       s.doc->m_strStartRow = "135264";
       s.doc->OnRingingStart();
       s.RingRow();
       s.doc->OnRingingGo();
       s.RingRows(3);
       s.doc->OnRingingBackToStart();
     },
     Join({kAlwaysEnabled, kRingingEnabled}, {ID_RINGING_ROUNDS, ID_RINGING_BACK_TO_START}),
     Join({kSwitchesOn}, {ID_RINGING_START, ID_RINGING_BACK_TO_START})},
    {"paused in changes",
     [](CommandTest& t) {
       auto& s = static_cast<CommandStateTest&>(t);
       s.StartChanges();
       // Pause stays checked while Rounds stays enabled.
       s.doc->OnRingingPause();
     },
     Join({kAlwaysEnabled, kRingingEnabled}, {ID_RINGING_ROUNDS}),
     Join({kSwitchesOn}, {ID_RINGING_START, ID_RINGING_PAUSE})},
    {"Stand called, off the stand and switches",
     [](CommandTest& t) {
       auto& s = static_cast<CommandStateTest&>(t);
       s.StartRounds();
       // Each switch command toggles, so the two switches that start on end up off and leave
       // kSwitchesOn out of the checked set, while Silence turns on.
       s.doc->OnRingingStopAtRounds();
       s.doc->OnRingingStandAtRounds();
       s.doc->OnRingingSilence();
       s.doc->OnRingingStand();
     },
     Join({kAlwaysEnabled, kRingingEnabled}, {ID_RINGING_GO}),
     {ID_RINGING_START, ID_RINGING_STAND, ID_RINGING_SILENCE}},
    {"standing at the next handstroke",
     [](CommandTest& t) {
       auto& s = static_cast<CommandStateTest&>(t);
       s.StartRounds();
       s.doc->OnRingingStand();
       // This handstroke is where the stand is called; the bells still ring, so Go is still
       // enabled.
       s.RingRow();
     },
     Join({kAlwaysEnabled, kRingingEnabled}, {ID_RINGING_GO}),
     Join({kSwitchesOn}, {ID_RINGING_START, ID_RINGING_STAND})},
    {"stood, the pictures still swinging, the collection changed",
     [](CommandTest& t) {
       auto& s = static_cast<CommandStateTest&>(t);
       s.StartRounds();
       s.doc->OnRingingStand();
       s.RingRows(3);  // the stand is called at the handstroke, and they stop at the next
       // Reselecting the method and marking the document modified bring on Save, Print, Print
       // Preview and Save Rows As; Start stays out of the enabled set because the pictures have
       // not yet come to rest.
       s.ReselectMethod();
       s.doc->SetModifiedFlag();
     },
     Join({kAlwaysEnabled, kStillEnabled},
          {ID_RINGING_SHOW_BLUE_LINE, ID_FILE_SAVE, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
           ID_FILE_SAVE_ROWS_AS}),
     kSwitchesOn},
    {"people ringing, one at backstroke, key-start delay on",
     [](CommandTest& t) {
       auto& s = static_cast<CommandStateTest&>(t);
       s.StartRounds();
       // Bell 2 is a person's bell at backstroke, so Reset Striking Records stays checked while it
       // waits for that bell to reach handstroke.
       s.doc->m_nPersonCountdown[2] = 4;
       s.doc->m_bHandstrokeNext[2] = false;
       s.doc->OnRingingResetStrikingRecords();  // waits for the bell to come to handstroke
       // With the delay at its maximum of 400, Key Starts Bell Movement is enabled and checked in
       // this case.
       s.doc->m_nKeyStartDelayMax = 400;
       s.doc->m_nKeyStartDelay = 400;
     },
     Join({kAlwaysEnabled, kRingingEnabled}, {ID_RINGING_GO, ID_RINGING_KEY_STARTS_BELL_MOVEMENT}),
     Join({kSwitchesOn}, {ID_RINGING_START, ID_RINGING_RESET_STRIKING_RECORDS,
                          ID_RINGING_KEY_STARTS_BELL_MOVEMENT})},
    {"manual call changes, after a call change",
     [](CommandTest& t) {
       auto& s = static_cast<CommandStateTest&>(t);
       // Set before Start so that RequestCallChange is accepted in rounds.
       s.doc->m_options.SetManualCallChanges(true);
       s.StartRounds();
       ASSERT_TRUE(s.doc->RequestCallChange(1));  // 2 called up over 3
       s.RingRow();                               // at the handstroke
       // The call change has been rung, so the row is no longer rounds and Rounds is enabled.
       ASSERT_EQ(s.doc->m_strRow, "132456");
     },
     Join({kAlwaysEnabled, kRingingEnabled}, {ID_RINGING_GO, ID_RINGING_ROUNDS}),
     Join({kSwitchesOn}, {ID_RINGING_START})},
    {"ten bells, Speak Bell Places on, Auto Start on",
     [](CommandTest& t) {
       auto& s = static_cast<CommandStateTest&>(t);
       s.ChoosePlainCourse();
       // With ten bells the four speak modes are greyed, yet Speak Bell Places, switched on next,
       // still shows checked.
       s.doc->SetNumberOfBells(10);
       s.doc->OnSpeakBellPlaces();
       s.doc->OnRingingAutoStart();
     },
     Join({kAlwaysEnabled, kStillEnabled}, {ID_RINGING_START, ID_RINGING_SHOW_BLUE_LINE},
          {ID_SPEAK_BELL_NUMBERS, ID_SPEAK_BELL_PLACES, ID_SPEAK_USER_BELL_PLACE,
           ID_SPEAK_PLACE_BELL}),
     Join({kSwitchesOn}, {ID_SPEAK_BELL_PLACES, ID_RINGING_AUTO_START})},
};

}  // namespace

// Every case runs on its own fixture, so no state from one case can reach the next.
TEST(CommandState, EveryCommandAcrossTheRingingStates) {
  for (const StateCase& c : kStates) {
    // Names the case in any failure, since the ids alone do not say which state went wrong.
    SCOPED_TRACE(c.name);
    CommandStateTest t;
    c.setUp(t);
    for (int id : kAllCommands) {
      const CommandState state = t.doc->GetCommandState(id);
      // The document must claim every command in the list, whether enabled or not.
      EXPECT_TRUE(state.handled) << id;
      // The count being 1 turns membership of the expected set into the bool compared.
      EXPECT_EQ(state.enabled, c.enabled.count(id) == 1) << "enabled " << id;
      EXPECT_EQ(state.checked, c.checked.count(id) == 1) << "checked " << id;
    }
  }
}

// The recent-file ids are left to the framework while stopped, and claimed and greyed while
// ringing, from FILE1 to FILE4.
TEST_F(CommandTest, RecentFilesAreGreyedWhileRingingAndOtherwiseLeftToTheFramework) {
  Choose(AddComp("p"), kPB);
  EXPECT_FALSE(doc->GetCommandState(ID_FILE_MRU_FILE1).handled);
  doc->OnRingingStart();
  for (int id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id) {
    const CommandState state = doc->GetCommandState(id);
    EXPECT_TRUE(state.handled);
    EXPECT_FALSE(state.enabled);
  }
  // One past FILE4 is not claimed even while ringing, which pins the end of the range.
  EXPECT_FALSE(doc->GetCommandState(ID_FILE_MRU_FILE4 + 1).handled);
}

// No composition has been chosen yet, so only the method commands can be enabled.
TEST_F(CommandTest, CommandsThatNeedAMethodOrCompositionAreGreyedWithout) {
  // No composition chosen yet.
  for (int id : {ID_EDIT_EDIT_COMPOSITION, ID_EDIT_DUPLICATE_COMPOSITION,
                 ID_EDIT_DELETE_COMPOSITION, ID_RINGING_SHOW_BLUE_LINE})
    EXPECT_FALSE(doc->GetCommandState(id).enabled) << id;
  EXPECT_TRUE(doc->GetCommandState(ID_EDIT_EDIT_METHOD).enabled);
  // With the collection's methods gone, editing and deleting a method are greyed, but adding one
  // stays enabled.
  coll().m_Methods.clear();
  EXPECT_FALSE(doc->GetCommandState(ID_EDIT_EDIT_METHOD).enabled);
  EXPECT_FALSE(doc->GetCommandState(ID_EDIT_DELETE_METHOD).enabled);
  EXPECT_TRUE(doc->GetCommandState(ID_EDIT_ADD_METHOD).enabled);
}
