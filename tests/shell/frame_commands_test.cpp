// Every menu item and toolbar button shows what the one command-state table says, and every
// command goes somewhere.

#include <gtest/gtest.h>

#include <set>

#include "../ringing/command_fixture.h"
#include "resources/menu_table.h"
#include "resources/status_prompts.h"
#include "shell/frame_commands.h"

namespace {

// Every nonzero id in the main menus goes into a set, so an item that appears in two menus is
// checked once; zero ids are skipped.
std::set<int> MenuIds() {
  std::set<int> ids;
  for (const MenuDef& menu : GetMainMenus())
    for (const MenuItemDef& item : menu.items)
      if (item.id) ids.insert(item.id);
  return ids;
}

// Ids come from every band and also from the single plain toolbar, so a button that only the plain
// bar carries is still checked. Zeros are skipped because a button list uses 0 between groups, as
// in the Ringing bar's expected order below.
std::set<int> ButtonIds() {
  std::set<int> ids;
  for (const ToolBarDef& bar : GetToolBars())
    for (int id : bar.buttons)
      if (id) ids.insert(id);
  for (int id : GetPlainToolBar())
    if (id) ids.insert(id);
  return ids;
}

// The fixture supplies the document and the helpers used below (AddComp, Choose, RingRow,
// RingRows) through CommandTest.
class FrameCommandTest : public CommandTest {
 protected:
  // Each id of the menus and bars against the document's own table.
  void ExpectMenusFollowTheDocument(const char* when) {
    // Menu and button ids are merged into one set, so an id found in both is compared only once
    // per call.
    std::set<int> ids = MenuIds();
    for (int id : ButtonIds()) ids.insert(id);
    for (int id : ids) {
      // Only commands routed to the document are compared here; frame and application commands get
      // their state from the frame's own rules, which the View-menu test covers.
      if (CommandTargetOf(id) != CommandTarget::Document) continue;
      const CommandState shown = GetFrameCommandState(id, FrameUiState{}, doc.get());
      // A document command with no handler, and not one of the rows commands, must show greyed, so
      // that no live item does nothing when chosen.
      if (!doc->HasCommand(id) && !IsRowsCommand(id)) {
        EXPECT_FALSE(shown.enabled) << when << ": " << id << " has no handler yet";
        continue;
      }
      const CommandState table = doc->GetCommandState(id);
      // When the document's table does not handle an id, no comparison is made.
      if (!table.handled) continue;  // left to the framework (recent files)
      EXPECT_EQ(shown.enabled, table.enabled) << when << ": " << id;
      EXPECT_EQ(shown.checked, table.checked) << when << ": " << id;
    }
  }
};

}  // namespace

// Each button must also be in some menu and have both a tooltip and a status-bar prompt. MenuIds()
// is rebuilt on every pass, which only costs time.
TEST(FrameMenus, EveryItemAndButtonHasATargetAndEveryButtonAPrompt) {
  for (int id : MenuIds()) EXPECT_NE(CommandTargetOf(id), CommandTarget::None) << id;
  for (int id : ButtonIds()) {
    EXPECT_TRUE(MenuIds().count(id)) << id << " is on a toolbar but in no menu";
    EXPECT_FALSE(GetToolTipText(id).empty()) << id;
    EXPECT_FALSE(GetStatusText(id).empty()) << id;
  }
  // The Ringing bar's order, as a conductor finds it.
  const auto bars = GetToolBars();
  // The band is found by BAND_RINGING rather than by position, so reordering the bars does not
  // break this check.
  const auto ringing = std::find_if(bars.begin(), bars.end(),
                                    [](const ToolBarDef& b) { return b.band == BAND_RINGING; });
  ASSERT_NE(ringing, bars.end());
  // The zeros mark the gaps, so comparing the whole vector checks both the order of the buttons
  // and where the gaps fall.
  const std::vector<int> expected{ID_RINGING_SHOW_BLUE_LINE, 0, ID_RINGING_START, ID_RINGING_GO,
                                  ID_RINGING_BACK_TO_START,  ID_RINGING_ROUNDS,
                                  ID_RINGING_STAND,          ID_RINGING_PAUSE, 0,
                                  ID_RINGING_STOP_AT_ROUNDS, ID_RINGING_SILENCE};
  EXPECT_EQ(std::vector<int>(ringing->buttons.begin(), ringing->buttons.end()), expected);
}

// The menus are compared with the table at five points of a ring. The test labels the state after
// the second OnRingingStart as stopped, so that call stops ringing that is already under way.
TEST_F(FrameCommandTest, MenusAndButtonsFollowTheTableThroughARing) {
  ExpectMenusFollowTheDocument("before ringing");
  Choose(AddComp("p"), kPB);
  ExpectMenusFollowTheDocument("a plain course chosen");
  doc->OnRingingStart();
  RingRow();
  ExpectMenusFollowTheDocument("ringing rounds");
  doc->OnRingingGo();
  RingRows(3);
  ExpectMenusFollowTheDocument("in changes");
  doc->OnCallsBob();
  doc->OnRingingPause();
  ExpectMenusFollowTheDocument("bob called, paused");
  doc->OnRingingStart();
  ExpectMenusFollowTheDocument("stopped");
}

// A default FrameUiState is changed one field at a time, so each check shows which input drives
// which item.
TEST_F(FrameCommandTest, ViewMenuReadsTheDocumentFrameAndApplication) {
  FrameUiState frame;
  doc->m_viewStatus.m_bBlueLineOn = false;
  doc->m_viewStatus.m_bStrikingDisplayOn = true;
  EXPECT_FALSE(GetFrameCommandState(ID_VIEW_BLUE_LINE, frame, doc.get()).checked);
  EXPECT_TRUE(GetFrameCommandState(ID_VIEW_STRIKING_DISPLAY, frame, doc.get()).checked);

  // Highlight needs moving bells that a key starts.
  doc->m_nKeyStartDelayMax = 0;
  // With m_nKeyStartDelayMax at 0 Highlight is greyed; at 300 it is enabled.
  EXPECT_FALSE(GetFrameCommandState(ID_VIEW_HIGHLIGHT, frame, doc.get()).enabled);
  doc->m_nKeyStartDelayMax = 300;
  EXPECT_TRUE(GetFrameCommandState(ID_VIEW_HIGHLIGHT, frame, doc.get()).enabled);

  frame.bBandShown[BAND_TOWER] = false;
  frame.bTipsOn = false;
  frame.bDisplayPlaceNotation = true;
  EXPECT_FALSE(GetFrameCommandState(ID_VIEW_TOWER_BAR, frame, doc.get()).checked);
  // The Ringing bar still shows checked because only the Tower band was hidden; the other bands
  // keep the FrameUiState defaults.
  EXPECT_TRUE(GetFrameCommandState(ID_VIEW_RINGING_BAR, frame, doc.get()).checked);
  EXPECT_FALSE(GetFrameCommandState(ID_VIEW_SHOW_TIPS, frame, doc.get()).checked);
  // Tips that are turned off stay enabled in the menu, so the user can turn them back on.
  EXPECT_TRUE(GetFrameCommandState(ID_VIEW_SHOW_TIPS, frame, doc.get()).enabled);
  EXPECT_TRUE(GetFrameCommandState(ID_VIEW_PLACE_NOTATION, frame, doc.get()).checked);

  // The single plain toolbar: the band switches are greyed, the File Bar one works.
  frame.bReBar = false;
  EXPECT_FALSE(GetFrameCommandState(ID_VIEW_CONDUCTING_BAR, frame, doc.get()).enabled);
  EXPECT_FALSE(GetFrameCommandState(ID_VIEW_RINGING_BAR, frame, doc.get()).enabled);
  EXPECT_FALSE(GetFrameCommandState(ID_VIEW_TOWER_BAR, frame, doc.get()).enabled);
  EXPECT_TRUE(GetFrameCommandState(ID_VIEW_TOOLBAR, frame, doc.get()).enabled);
  // With bProgressBar false, the progress-bar item is greyed, not merely unchecked.
  frame.bProgressBar = false;
  EXPECT_FALSE(GetFrameCommandState(ID_VIEW_PROGRESS_BAR, frame, doc.get()).enabled);

  // The port monitor while a port is in use, and while it is open so that it can be closed.
  struct PortCase {
    bool used, open, enabled;
  };
  // The item is enabled when the port is used or the monitor is open, and checked exactly when it
  // is open. The case with both true is not listed.
  for (const PortCase& c : {PortCase{false, false, false}, PortCase{true, false, true},
                            PortCase{false, true, true}}) {
    frame.bPortUsed = c.used;
    frame.bPortMonitorOpen = c.open;
    const CommandState state = GetFrameCommandState(ID_VIEW_PORT_MONITOR, frame, doc.get());
    EXPECT_EQ(state.enabled, c.enabled) << c.used << c.open;
    EXPECT_EQ(state.checked, c.open) << c.used << c.open;
  }

  // Save Options only with changed options.
  EXPECT_EQ(GetFrameCommandState(ID_OPTIONS_SAVE, frame, doc.get()).enabled,
            doc->m_options.IsModified());
}

// Review is enabled once a course is chosen and greyed while ringing. The second OnRingingStart
// stops the ringing. Setting bFullWindow then greys every menu id.
TEST_F(FrameCommandTest, AFullWindowViewGreysEverythingAndReviewWaitsForTheRingingToStop) {
  FrameUiState frame;
  frame.bStrikingReview = true;
  Choose(AddComp("p"), kPB);
  EXPECT_TRUE(GetFrameCommandState(ID_RINGING_REVIEW_STRIKING, frame, doc.get()).enabled);
  doc->OnRingingStart();
  EXPECT_FALSE(GetFrameCommandState(ID_RINGING_REVIEW_STRIKING, frame, doc.get()).enabled);
  doc->OnRingingStart();
  frame.bFullWindow = true;
  for (int id : MenuIds())
    EXPECT_FALSE(GetFrameCommandState(id, frame, doc.get()).enabled) << id;
}

// MRU_FILE1 + 2 shows that recent-file ids past the first also go to the document, and id 1
// belongs to no menu, so it gets None.
TEST(FrameMenus, CommandsGoToTheDocumentTheFrameOrTheApplication) {
  EXPECT_EQ(CommandTargetOf(ID_RINGING_START), CommandTarget::Document);
  EXPECT_EQ(CommandTargetOf(ID_FILE_OPEN), CommandTarget::Document);
  EXPECT_EQ(CommandTargetOf(ID_FILE_MRU_FILE1 + 2), CommandTarget::Document);
  EXPECT_EQ(CommandTargetOf(ID_VIEW_BLUE_LINE), CommandTarget::Frame);
  EXPECT_EQ(CommandTargetOf(ID_OPTIONS_SAVE), CommandTarget::Frame);
  EXPECT_EQ(CommandTargetOf(ID_HELP_FINDER), CommandTarget::Frame);
  EXPECT_EQ(CommandTargetOf(ID_RINGING_REVIEW_STRIKING), CommandTarget::Frame);
  EXPECT_EQ(CommandTargetOf(ID_APP_ABOUT), CommandTarget::App);
  EXPECT_EQ(CommandTargetOf(ID_FILE_PAGE_SETUP), CommandTarget::App);
  EXPECT_EQ(CommandTargetOf(ID_HELP_TIP_OF_THE_DAY), CommandTarget::App);
  EXPECT_EQ(CommandTargetOf(1), CommandTarget::None);
}
