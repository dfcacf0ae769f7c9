// The main window as a user meets it: its menus and toolbars show what the command-state table
// says, the place notation reaches its pane, a full-window view covers everything until it is
// closed, and the bars, the methods pane's width and the placement go to the profile.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "../../methods/method_fixtures.h"
#include "../../source_data_install.h"
#include "main_frame_fixture.h"
#include "platform/recent_file_list.h"
#include "platform/user_prompts.h"
#include "shell/ui/frame_icons.h"
#include "shell/ui/show_bl_window.h"
#include "resources/command_ids.h"

namespace {

class MainFrameTest : public MainFrameFixture {
 protected:
  // Every menu item and button, refreshed as the toolkit refreshes them, against the table.
  void ExpectItemsFollowTheTable(const char* when) {
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) bar->GetMenu(m)->UpdateUI(frame);
    for (int band = 0; band < BAND_COUNT; ++band)
      if (wxToolBar* tb = frame->GetBandToolBar(band)) tb->UpdateWindowUI();
    for (const MenuDef& menu : GetMainMenus()) {
      for (const MenuItemDef& def : menu.items) {
        if (!def.id || def.kind == MenuItemKind::RecentFiles) continue;
        const CommandState state = frame->GetState(def.id);
        wxMenuItem* item = bar->FindItem(ToWxId(def.id));
        ASSERT_NE(item, nullptr) << def.label;
        EXPECT_EQ(item->IsEnabled(), state.enabled) << when << ": " << def.label;
        if (item->IsCheckable()) {
          EXPECT_EQ(item->IsChecked(), state.checked) << when << ": " << def.label;
        }
      }
    }
    for (const ToolBarDef& def : GetToolBars()) {
      wxToolBar* tb = frame->GetBandToolBar(def.band);
      ASSERT_NE(tb, nullptr);
      for (int id : def.buttons) {
        if (!id) continue;
        const CommandState state = frame->GetState(id);
        EXPECT_EQ(tb->GetToolEnabled(ToWxId(id)), state.enabled) << when << ": button " << id;
        if (IsToggleButton(id)) {
          EXPECT_EQ(tb->GetToolState(ToWxId(id)), state.checked) << when << ": button " << id;
        }
      }
    }
  }
};

}  // namespace

TEST_F(MainFrameTest, MenusToolbarsStatusBarAndThreePanes) {
  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  const char* titles[] = {"File", "Edit", "View", "Ringing", "Options", "Help"};
  ASSERT_EQ(bar->GetMenuCount(), std::size(titles));
  for (size_t i = 0; i < std::size(titles); ++i) EXPECT_EQ(bar->GetMenuLabelText(i), titles[i]);
  for (int band : {BAND_FILE, BAND_RINGING, BAND_CONDUCTING, BAND_TOWER, BAND_HELP}) {
    ASSERT_NE(frame->GetBandToolBar(band), nullptr);
    EXPECT_TRUE(frame->IsBandShown(band));
  }
  EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 5);
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "For help, press F1");
  for (FramePane pane : {FramePane::Methods, FramePane::Bells, FramePane::Rows}) {
    ASSERT_NE(frame->GetPane(pane), nullptr);
    EXPECT_TRUE(frame->GetPane(pane)->IsShownOnScreen());
    EXPECT_GT(frame->GetPane(pane)->GetSize().x, 0);
  }
  EXPECT_EQ(frame->GetColumnWidth(0), 150);  // the default methods pane
}

TEST_F(MainFrameTest, ItemsAndButtonsShowTheTableWhileRinging) {
  ExpectItemsFollowTheTable("stopped");
  doc->OnRingingStart();
  doc->OnRingingSilence();
  ExpectItemsFollowTheTable("ringing, silenced");
  EXPECT_TRUE(frame->GetBandToolBar(BAND_RINGING)->GetToolState(ToWxId(ID_RINGING_START)));
  doc->OnRingingStart();
  ExpectItemsFollowTheTable("stopped again");
}

TEST_F(MainFrameTest, ButtonsAndViewSwitchesRunTheirCommands) {
  // A toolbar click arrives as the toolkit's command event.
  wxCommandEvent click(wxEVT_TOOL, ToWxId(ID_RINGING_STOP_AT_ROUNDS));
  const bool before = doc->m_actions.m_bStopAtRounds;
  frame->GetBandToolBar(BAND_RINGING)->GetEventHandler()->ProcessEvent(click);
  EXPECT_NE(doc->m_actions.m_bStopAtRounds, before);

  frame->RunCommand(ID_VIEW_TOWER_BAR);
  EXPECT_FALSE(frame->IsBandShown(BAND_TOWER));
  const bool blueLine = doc->m_viewStatus.m_bBlueLineOn;
  frame->RunCommand(ID_VIEW_BLUE_LINE);
  EXPECT_NE(doc->m_viewStatus.m_bBlueLineOn, blueLine);

  // A greyed command is dropped: Go while not ringing.
  frame->RunCommand(ID_RINGING_GO);
  EXPECT_FALSE(doc->m_actions.m_bGoRequested);
}

TEST_F(MainFrameTest, PlaceNotationShowsInPaneOneWhileSwitchedOn) {
  frame->SetPlaceNotation("x 16 x");
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "x 16 x");
  frame->RunCommand(ID_VIEW_PLACE_NOTATION);
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "");
  frame->SetPlaceNotation("12");
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "");
  frame->RunCommand(ID_VIEW_PLACE_NOTATION);
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "12");
  // A touch generated silently shows nothing meanwhile.
  frame->SuspendPlaceNotation();
  frame->SetPlaceNotation("34");
  frame->RestorePlaceNotation();
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "12");
}

TEST_F(MainFrameTest, AFullWindowViewHidesBarsMenuAndPanesUntilClosed) {
  auto* view = new wxPanel(frame);
  frame->BeginFullWindow(view);
  Pump();
  EXPECT_TRUE(frame->IsFullWindow());
  EXPECT_EQ(frame->GetMenuBar(), nullptr);
  EXPECT_FALSE(frame->GetPane(FramePane::Bells)->IsShownOnScreen());
  EXPECT_FALSE(frame->GetBandToolBar(BAND_RINGING)->IsShownOnScreen());
  EXPECT_FALSE(frame->GetState(ID_RINGING_START).enabled);

  // Closing the window ends the view; the window stays.
  EXPECT_FALSE(frame->Close());
  Pump();
  EXPECT_FALSE(frame->IsFullWindow());
  ASSERT_NE(frame->GetMenuBar(), nullptr);
  EXPECT_TRUE(frame->GetPane(FramePane::Bells)->IsShownOnScreen());
  EXPECT_TRUE(frame->GetBandToolBar(BAND_RINGING)->IsShownOnScreen());
}

TEST_F(MainFrameTest, TheBlueLineIsRefusedWhileRingingAndClosingItPutsTheCollectionBack) {
  RecordingPrompts prompts;  // the help shown the first time
  CMethod pb = PlainBobMinor();
  const int method = doc->m_pMethComp->AddMethod(pb, false);
  CComp plain;
  plain.m_strName = "Plain Course";
  plain.m_strText = plain.m_strCompiled = "p";
  const int comp = doc->m_pMethComp->AddComp(plain);
  doc->SetComposition(doc->m_pMethComp.get(), comp, false);
  doc->SelectComposition(comp);
  doc->SelectMethod(method, false);

  doc->m_actions.m_bRinging = true;
  frame->ShowBlueLineFrame(method);
  EXPECT_FALSE(frame->IsFullWindow());
  doc->m_actions.m_bRinging = false;
  frame->ShowBlueLineFrame(method);
  Pump();
  ASSERT_TRUE(frame->IsFullWindow());
  EXPECT_EQ(frame->GetMenuBar(), nullptr);
  EXPECT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(doc->m_pMethComp->m_Comps.size(), 2u);  // the method's plain course

  // The close box ends the blue line through its close procedure: the composition and rows
  // chosen before are back, and the window stays.
  EXPECT_FALSE(frame->Close());
  Pump();
  EXPECT_FALSE(frame->IsFullWindow());
  EXPECT_NE(frame->GetMenuBar(), nullptr);
  EXPECT_EQ(doc->m_pMethComp->m_Comps.size(), 1u);
  EXPECT_EQ(doc->m_changer.m_nCompID, comp);
  EXPECT_EQ(doc->m_nRows, 61);

  // Escape ends it the same way; a second Escape queued behind the first closes nothing more.
  frame->ShowBlueLineFrame(method);
  Pump();
  ASSERT_TRUE(frame->IsFullWindow());
  wxWindow* blueLine = wxWindow::FindFocus();
  ASSERT_NE(dynamic_cast<CShowBLWindow*>(blueLine), nullptr);
  for (int i = 0; i < 2; ++i) {
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    blueLine->GetEventHandler()->ProcessEvent(escape);
  }
  Pump();
  EXPECT_FALSE(frame->IsFullWindow());
  EXPECT_NE(frame->GetMenuBar(), nullptr);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(doc->m_pMethComp->m_Comps.size(), 1u);
  EXPECT_EQ(doc->m_changer.m_nCompID, comp);
}

TEST_F(MainFrameTest, AfterLayingOutItIsNeitherLowerThan300NorNarrowerThanItsColumns) {
  frame->SetSize(wxSize(1000, 700));
  Pump();
  frame->SetBlueLineWidth(200);  // the columns are recorded
  Pump();
  frame->SetSize(wxSize(1100, 700));  // and laid out again
  Pump();
  const int columns = frame->GetColumnWidth(0) + 50 + frame->GetColumnWidth(2);
  EXPECT_EQ(columns, 150 + 50 + 200);
  frame->SetSize(wxSize(100, 100));
  Pump();
  EXPECT_EQ(frame->GetSize().y, 300);
  EXPECT_EQ(frame->PaneParent(FramePane::Methods)->GetClientSize().x, columns);
}

TEST_F(MainFrameTest, ClosingWritesBarsPaneWidthAndPlacement) {
  frame->RunCommand(ID_VIEW_CONDUCTING_BAR);  // hidden
  frame->SetDocument(nullptr);                 // no collection to ask about
  EXPECT_TRUE(frame->Close());
  Pump();
  frame = nullptr;
  CProfile& p = GetProfile();
  EXPECT_EQ(p.GetProfileInt("Settings", "BandShown 2", 1), 0);
  EXPECT_EQ(p.GetProfileInt("Settings", "Band 0", -1), BAND_FILE);
  EXPECT_EQ(p.GetProfileInt("Settings", "Band 5", -1), BAND_HELP);
  EXPECT_EQ(p.GetProfileInt("Settings", "MethodWinWidth", 0), 150);
  EXPECT_TRUE(ParsePlacementRect(p.GetProfileString("Window size", "Rect")).has_value());
  EXPECT_EQ(p.GetProfileInt("Settings", "DisplayPlaceNotation", 0), 1);
}

namespace {

// The bands on show from the first to the last, reading their rows left to right.
std::vector<int> BandsOnScreen(const CMainFrame& frame) {
  std::vector<int> bands;
  for (int band = 0; band < BAND_COUNT; ++band) bands.push_back(band);
  std::sort(bands.begin(), bands.end(), [&frame](int a, int b) {
    const wxRect ra = frame.GetBand(a)->GetScreenRect(), rb = frame.GetBand(b)->GetScreenRect();
    if (ra.GetBottom() < rb.GetTop() || rb.GetBottom() < ra.GetTop()) return ra.y < rb.y;
    return ra.x < rb.x;
  });
  return bands;
}

}  // namespace

TEST(MainFrameBands, AStoredOrderPutsHelpFirstAndFileLast) {
  TempDir dir;
  GetProfile().SetPath(dir.File("vesk.ini"));
  GetProfile().WriteProfileInt("Settings", "Band 0", 5);
  GetProfile().WriteProfileInt("Settings", "Band 5", 0);
  auto* frame = new CMainFrame();
  frame->Show();
  Pump();
  const std::vector<int> order = BandsOnScreen(*frame);
  EXPECT_EQ(order.front(), BAND_HELP);
  EXPECT_EQ(order.back(), BAND_FILE);
  frame->Destroy();
  Pump();
  GetProfile().SetPath("");
}

TEST(MainFrameBands, ABandDraggedFirstByItsGripperIsFirstAfterARestart) {
  TempDir dir;
  GetProfile().SetPath(dir.File("vesk.ini"));
  auto* frame = new CMainFrame();
  frame->SetSize(0, 0, 1280, 800);
  frame->Show();
  Pump();
  ASSERT_EQ(BandsOnScreen(*frame).front(), BAND_FILE);
  // The Tower bar's gripper, dragged onto the left half of the File bar.
  wxWindow* gripper = frame->GetBand(BAND_TOWER)->GetChildren().front();
  const wxRect file = frame->GetBand(BAND_FILE)->GetScreenRect();
  wxUIActionSimulator mouse;
  mouse.MouseMove(gripper->GetScreenRect().GetPosition() + wxPoint(gripper->GetSize().x / 2, 6));
  Pump();
  mouse.MouseDown();
  Pump();
  mouse.MouseMove(file.GetPosition() + wxPoint(file.width / 2, 6));
  Pump();
  mouse.MouseMove(file.GetPosition() + wxPoint(4, 6));
  Pump();
  mouse.MouseUp();
  EXPECT_TRUE(PumpUntil([&] { return BandsOnScreen(*frame).front() == BAND_TOWER; }));
  EXPECT_EQ(BandsOnScreen(*frame),
            (std::vector<int>{BAND_TOWER, BAND_FILE, BAND_RINGING, BAND_CONDUCTING, BAND_PROGRESS,
                              BAND_HELP}));
  EXPECT_TRUE(frame->Close());
  PumpUntilNoWindows();

  frame = new CMainFrame();
  frame->SetSize(0, 0, 1280, 800);
  frame->Show();
  Pump();
  EXPECT_EQ(BandsOnScreen(*frame),
            (std::vector<int>{BAND_TOWER, BAND_FILE, BAND_RINGING, BAND_CONDUCTING, BAND_PROGRESS,
                              BAND_HELP}));
  frame->Destroy();
  Pump();
  GetProfile().SetPath("");
}

TEST(MainFrameIcons, TheWindowAndTheAboutBoxShowTheProgramsPicture) {
  {
    SourceDataInstall install;
    auto* frame = new CMainFrame();
    EXPECT_GE(frame->GetIcons().GetIconCount(), 4u);
    EXPECT_EQ(ProgramIcon(64).GetWidth(), 64);
    frame->Destroy();
    Pump();
  }
  TempDir empty;  // an install folder without the picture: none, and no harm done
  const std::string installDir = g_strInstallDir;
  g_strInstallDir = empty.Path();
  EXPECT_FALSE(ProgramIcon(64).IsOk());
  EXPECT_TRUE(ProgramIcons().IsEmpty());
  g_strInstallDir = installDir;
}

// The File menu holds the recent files before it is opened: the toolkit sizes a menu as it
// opens, so entries put in only then are cut off.
TEST_F(MainFrameTest, TheFileMenuHoldsTheRecentFilesBeforeItOpens) {
  CRecentFileList& list = GetRecentFileList();
  const CRecentFileList kept = list;
  list = CRecentFileList(4);
  wxMenu* file = frame->GetMenuBar()->GetMenu(0);
  const auto label = [&](int n) {
    wxMenuItem* item = file->FindChildItem(ToWxId(ID_FILE_MRU_FILE1 + n - 1));
    return item ? item->GetItemLabel() : wxString("<none>");
  };
  list.Add("/m/b.mcf");
  list.Add("/m/a.mcf");
  Pump();
  EXPECT_EQ(label(1), "&1 /m/a.mcf");
  EXPECT_EQ(label(2), "&2 /m/b.mcf");
  list.RemoveFile("/m/b.mcf");
  Pump();
  EXPECT_EQ(label(1), "&1 /m/a.mcf");
  EXPECT_EQ(label(2), "<none>");
  list.Remove(0);
  Pump();
  EXPECT_EQ(label(1), "Recent File");
  list = kept;
}

// Names from the file system are shown as it spells them: the caption, the recent files (with
// "/" between folders however they are stored, an "&" as itself) and the Save Options item.
TEST_F(MainFrameTest, FileNamesAreShownAsTheFileSystemSpellsThem) {
  CRecentFileList& list = GetRecentFileList();
  const CRecentFileList kept = list;
  list = CRecentFileList(4);
  list.Add("Methods\\demo.mcf");
  list.Add("/m/Tom & Jerry.mcf");
  list.Add("/m/My Sub \u00fc/Pr\u00fcfung touches.mcf");
  Pump();
  wxMenu* file = frame->GetMenuBar()->GetMenu(0);
  const auto label = [&](int n) {
    wxMenuItem* item = file->FindChildItem(ToWxId(ID_FILE_MRU_FILE1 + n - 1));
    return item ? item->GetItemLabel() : wxString("<none>");
  };
  EXPECT_EQ(label(1), wxString::FromUTF8("&1 /m/My Sub \u00fc/Pr\u00fcfung touches.mcf"));
  EXPECT_EQ(label(2), "&2 /m/Tom && Jerry.mcf");
  EXPECT_EQ(label(3), "&3 Methods/demo.mcf");
  list = kept;

  frame->SetCaption("Vesk: Pr\u00fcfung touches");
  EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8("Vesk: Pr\u00fcfung touches"));
  frame->SetSaveOptionsText("Save \u00dcbung.opf");
  wxMenuItem* save = frame->GetMenuBar()->FindItem(ToWxId(ID_OPTIONS_SAVE));
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->GetItemLabel(), wxString::FromUTF8("Save \u00dcbung.opf"));
}
