/*
 * Builds and runs the main window. It sets up menus from the shared menu table and draggable
 * toolbar bands whose order and visibility persist in the profile. It adds a status bar with a
 * prompt pane, a place-notation pane and three lock-key panes, and three columns held by two
 * nested splitters. Menu and toolbar commands reach RunCommand, which drops disabled ones and
 * routes the rest to the document, the application or the frame. Column widths are refit through
 * m_splitter after sash drags and window resizes, with m_bLayingOut guarding against its own sash
 * moves. A full-window view can stand in for the bars, columns and menu bar until it ends.
 */
#include "shell/ui/main_frame.h"

#include <algorithm>
#include <utility>

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/wrapsizer.h>

#include "external/port_diagnostics.h"
#include "methods/method_panes.h"
#include "platform/profile.h"
#include "platform/recent_file_list.h"
#include "platform/ui/wx_file_names.h"
#include "platform/ui/wx_user_prompts.h"
#include "resources/command_ids.h"
#include "resources/status_prompts.h"
#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"
#include "shell/options_commands.h"
#include "shell/ui/band_gripper.h"
#include "shell/ui/frame_icons.h"
#include "shell/ui/show_bl_window.h"
#include "shell/ui/striking_view_window.h"
#include "shell/vesk3_app.h"

namespace {

// Shown in the message pane whenever no menu item or tool prompt is showing.
constexpr const char* kIdlePrompt = "For help, press F1";
constexpr int kDefaultMethodWidth = 150;
// Used as a negative sash position, so it is measured from the inner splitter's right edge.
constexpr int kRowsPaneWidth = 180;
constexpr int kMinFrameHeight = 300;

// Status bar panes: the message, the place notation, then the lock keys.
constexpr int kPlaceNotationPane = 1;
// -1 makes the message pane take the remaining width; the other panes are fixed pixel widths. The
// last three hold the lock-key texts.
constexpr int kStatusWidths[] = {-1, 160, 40, 40, 40};
// Read in parallel with kLockKeys by index, and entry i goes to status pane 2 + i.
constexpr const char* kLockTexts[] = {"CAP", "NUM", "SCRL"};
constexpr wxKeyCode kLockKeys[] = {WXK_CAPITAL, WXK_NUMLOCK, WXK_SCROLL};

// The first menu item with the id decides; an id found in no menu counts as a check item only when
// it is a toggle button.
bool IsCheckItem(int id) {
  for (const MenuDef& menu : GetMainMenus())
    for (const MenuItemDef& item : menu.items)
      if (item.id == id) return item.kind == MenuItemKind::Check;
  return IsToggleButton(id);
}

wxString MenuLabel(const MenuItemDef& item) {
  wxString label = wxString::FromUTF8(item.label);
  // The toolkit reads the text after the tab as the item's accelerator and shows it beside the
  // label; items with an empty keys string get none.
  if (*item.keys) label << "\t" << item.keys;
  return label;
}

}  // namespace

CMainFrame::CMainFrame() {
  CProfile& profile = GetProfile();
  // The place notation shows unless the profile holds 0.
  m_bDisplayPlaceNotation = profile.GetProfileInt("Settings", "DisplayPlaceNotation", 1) != 0;
  m_bSavedPlaceNotation = m_bDisplayPlaceNotation;

  // These calls make the bar area and the outer splitter that the sizer below stacks, so they must
  // come first.
  CreateMenus();
  CreateBars();
  CreateStatusPanes();
  CreatePanes();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pBarArea, 0, wxEXPAND);
  sizer->Add(m_pOuter, 1, wxEXPAND);
  SetSizer(sizer);
  SetMinSize(wxSize(-1, kMinFrameHeight));
  const wxIconBundle icons = ProgramIcons();
  // With no icon files installed, the frame keeps the toolkit's default icon.
  if (!icons.IsEmpty()) SetIcons(icons);

  Bind(wxEVT_MENU, &CMainFrame::OnMenu, this);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUI, this);
  Bind(wxEVT_MENU_HIGHLIGHT, &CMainFrame::OnMenuHighlight, this);
  Bind(wxEVT_TOOL_ENTER, &CMainFrame::OnToolEnter, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
  Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
    // Menu 0 is the File menu, whose recent-file items are brought up to date as it opens.
    if (event.GetMenu() == m_pMenuBar->GetMenu(0)) RefreshRecentFiles();
    event.Skip();
  });
  Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
    // Closing a menu puts the idle prompt back in place of the item's prompt.
    SetStatusText(kIdlePrompt, 0);
    event.Skip();
  });
  // A bar's position changes when the user drags it, and when the splitter fits its panes to
  // a new size; only the first is a choice of widths. A drag is told by the changing
  // position the splitter reports while the bar is held. (The inner splitter's events also
  // reach the outer one.)
  using Moved = CSplitter3::Moved;
  // For each splitter, a CHANGING event from it marks its own bar as dragged, and the following
  // CHANGED event turns that mark into the Moved value and clears it.
  for (const auto& [window, moved] : {std::pair{m_pOuter, Moved::FirstBar},
                                      std::pair{m_pInner, Moved::SecondBar}}) {
    wxSplitterWindow* splitter = window;
    const Moved bar = moved;
    splitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, [this, splitter, bar](wxSplitterEvent& e) {
      e.Skip();
      // The inner splitter's events also reach the outer one, so each handler acts only on events
      // from its own splitter.
      if (e.GetEventObject() == splitter) m_draggedBar = bar;
    });
    splitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, [this, splitter, bar](wxSplitterEvent& e) {
      e.Skip();
      if (e.GetEventObject() != splitter) return;
      // A CHANGED event with no CHANGING from this splitter before it came from a resize and is
      // reported as Moved::Nothing.
      const Moved moved = m_draggedBar == bar ? bar : Moved::Nothing;
      m_draggedBar = Moved::Nothing;
      // Deferred so the splitter finishes applying its own sash position before the widths are
      // read.
      CallAfter([this, moved] { OnSplitterSize(moved); });
    });
  }
  // Panes never close by a double click on a bar.
  m_pOuter->Bind(wxEVT_SPLITTER_DOUBLECLICKED, [](wxSplitterEvent& e) { e.Veto(); });
  m_pInner->Bind(wxEVT_SPLITTER_DOUBLECLICKED, [](wxSplitterEvent& e) { e.Veto(); });
  // Once the window has a size, a width held back before showing is applied, and recorded widths
  // are refit to the new size, both after the size change completes.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    if (m_nPendingBlueLineWidth >= 0) CallAfter([this] { ApplyPendingBlueLineWidth(); });
    if (m_splitter.IsRecorded()) CallAfter([this] { OnSplitterSize(CSplitter3::Moved::Nothing); });
  });

  // The keys reach the dispatch from the frame and from the bells view's pane (on GTK a frame
  // without a child that can take the focus gets no key events).
  m_keys.SetWindows(&m_keyWindows);
  // Both the frame and the bells pane hand keys to the dispatch.
  m_keyBinding.Attach(this);
  m_keyBinding.Attach(m_pPanes[1]);
  // The keyboard starts in the bells pane so its key events reach the binding.
  m_pPanes[1]->SetFocus();

  // Registers the frame with the document side; the destructor clears each registration only while
  // it still names this frame.
  SetDocMainWindow(this);
  SetDocFrame(this);
  SetSaveOptionsMenu(this);
  SetPlaceNotationPane([this](const std::string& text) { SetPlaceNotation(text); });
}

CMainFrame::~CMainFrame() {
  // A full-window view goes while everything it uses is still here.
  if (m_pFullWindow) {
    // Nulled after destroying it so the rest of teardown sees no full-window view.
    m_pFullWindow->Destroy();
    m_pFullWindow = nullptr;
  }
  // The dispatch stops calling the frame's key windows before they go.
  m_keys.SetWindows(nullptr);
  GetProfile().WriteProfileInt("Settings", "DisplayPlaceNotation",
                               m_bDisplayPlaceNotation ? 1 : 0);
  SetPlaceNotationPane({});
  // The port monitor window goes with the window it floats on.
  g_portDiagnostics.Close();
  SetPortMonitorWindowMaker(nullptr);
  // Each registration is cleared only if it is still this frame, so one made since by another
  // window stays.
  if (GetSaveOptionsMenu() == this) SetSaveOptionsMenu(nullptr);
  if (&GetDocFrame() == this) SetDocFrame(nullptr);
  if (&GetDocMainWindow() == this) SetDocMainWindow(nullptr);
}

// --- menus

void CMainFrame::CreateMenus() {
  m_pMenuBar = new wxMenuBar();
  for (const MenuDef& def : GetMainMenus()) {
    auto* top = new wxMenu();
    // A stack of open menus: a SubMenu item pushes a new one, and EndSubMenu pops it and appends
    // it, under the title saved at SubMenu, to the menu now on top. Items always go into the
    // innermost open menu.
    std::vector<wxMenu*> stack{top};
    std::vector<wxString> titles;
    for (const MenuItemDef& item : def.items) {
      wxMenu* menu = stack.back();
      // Each item's status prompt is passed as its help string.
      const wxString help = wxString::FromUTF8(::GetStatusText(item.id));
      switch (item.kind) {
        case MenuItemKind::Command: menu->Append(ToWxId(item.id), MenuLabel(item), help); break;
        case MenuItemKind::Check:
          menu->Append(ToWxId(item.id), MenuLabel(item), help, wxITEM_CHECK);
          break;
        case MenuItemKind::Separator: menu->AppendSeparator(); break;
        case MenuItemKind::SubMenu:
          stack.push_back(new wxMenu());
          titles.push_back(wxString::FromUTF8(item.label));
          break;
        case MenuItemKind::EndSubMenu: {
          wxMenu* sub = stack.back();
          stack.pop_back();
          stack.back()->AppendSubMenu(sub, titles.back());
          titles.pop_back();
          break;
        }
        case MenuItemKind::RecentFiles:
          // Remembers where the placeholder stands so RefreshRecentFiles inserts the recent files
          // at that position.
          m_nRecentFilesPos = menu->GetMenuItemCount();
          menu->Append(ToWxId(item.id), wxString::FromUTF8(item.label), help);
          break;
      }
    }
    m_pMenuBar->Append(top, wxString::FromUTF8(def.title));
  }
  SetMenuBar(m_pMenuBar);
}

void CMainFrame::RefreshRecentFiles() {
  // An unchanged list leaves the menu alone, so the call from every idle event costs only a
  // comparison.
  if (GetRecentFileList().GetFiles() == m_shownRecentFiles) return;
  m_shownRecentFiles = GetRecentFileList().GetFiles();
  wxMenu* file = m_pMenuBar->GetMenu(0);
  for (int id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id)
    if (wxMenuItem* item = file->FindChildItem(ToWxId(id))) file->Destroy(item);
  const CRecentFileList& files = GetRecentFileList();
  const wxString help = wxString::FromUTF8(::GetStatusText(ID_FILE_MRU_FILE1));
  std::size_t at = m_nRecentFilesPos;
  // Empty slots are skipped, and each file keeps its slot's id and number: with slots 0 and 2
  // filled, the items are "&1 ..." and "&3 ..." side by side, & marking the mnemonic.
  for (int i = 0; i < 4; ++i) {
    const std::string path = files.GetFile(i);
    if (path.empty()) continue;
    file->Insert(at++, ToWxId(ID_FILE_MRU_FILE1 + i), wxString::Format("&%d ", i + 1) + FileNameMenuLabel(path),
                 help);
  }
  // With no files, a placeholder takes the first slot's id, so OnUpdateUI greys it because slot 0
  // is empty.
  if (at == m_nRecentFilesPos) file->Insert(at, ToWxId(ID_FILE_MRU_FILE1), "Recent File", help);
}

// --- toolbars and the progress bar

void CMainFrame::CreateBars() {
  m_pBarArea = new wxPanel(this, wxID_ANY);
  m_pBarSizer = new wxWrapSizer(wxHORIZONTAL);
  m_pBarArea->SetSizer(m_pBarSizer);
  // Each bar is a band with a gripper that drags it to another place among the bands.
  auto dropped = [this](int band) {
    return [this, band](const wxPoint& screen) { DropBand(band, screen); };
  };
  for (const ToolBarDef& bar : GetToolBars()) {
    const auto i = static_cast<std::size_t>(bar.band);
    // The bar-making function runs inside NewToolBand, so capturing bar and i by reference is
    // enough, and m_pToolBars is filled before the band returns.
    m_pBands[i] = NewToolBand(
        m_pBarArea, [&](wxWindow* band) { return m_pToolBars[i] = CreateToolBar(band, bar); },
        dropped(bar.band));
  }
  m_pBands[BAND_PROGRESS] = NewToolBand(
      m_pBarArea, [this](wxWindow* band) { return CreateProgressBar(band); },
      dropped(BAND_PROGRESS));
  // The stored band order: each position names the band that stands there.
  CProfile& profile = GetProfile();
  // The order starts as the identity, so a profile without entries keeps bands in their numbered
  // order.
  for (int i = 0; i < BAND_COUNT; ++i) m_nBandOrder[static_cast<std::size_t>(i)] = i;
  for (int i = 0; i < BAND_COUNT; ++i) {
    const int id = profile.GetProfileInt("Settings", "Band " + std::to_string(i), i);
    // Applies the stored entries in turn: entry i names the band for position i and defaults to i
    // itself.
    m_nBandOrder = MoveBand(m_nBandOrder, id, i);
  }
  for (int band = 0; band < BAND_COUNT; ++band) {
    const bool shown =
        profile.GetProfileInt("Settings", "BandShown " + std::to_string(band), 1) != 0;
    // The help band shows whatever the profile says.
    m_pBands[static_cast<std::size_t>(band)]->Show(shown || band == BAND_HELP);
  }
  ArrangeBands();
}

wxToolBar* CMainFrame::CreateToolBar(wxWindow* parent, const ToolBarDef& bar) {
  auto* tb = new wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  tb->SetToolBitmapSize(wxSize(24, 24));
  tb->SetName(wxString::FromUTF8(bar.name));
  for (int id : bar.buttons) {
    // An id of 0 in a bar's button list marks a separator.
    if (id == 0) {
      tb->AddSeparator();
      continue;
    }
    const wxString tip = wxString::FromUTF8(::GetToolTipText(id));
    // Toggle buttons become check tools so OnUpdateUI's Check shows them pressed.
    tb->AddTool(ToWxId(id), tip, CommandBitmap(id), tip,
                IsToggleButton(id) ? wxITEM_CHECK : wxITEM_NORMAL);
    tb->SetToolLongHelp(ToWxId(id), wxString::FromUTF8(::GetStatusText(id)));
  }
  tb->Realize();
  return tb;
}

wxWindow* CMainFrame::CreateProgressBar(wxWindow* parent) {
  auto* panel = new wxPanel(parent, wxID_ANY);
  panel->SetName("Progress");
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto field = [&](const char* label, wxTextCtrl*& edit, const char* sample) {
    sizer->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    edit = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                          wxTE_READONLY | wxTE_CENTRE);
    // Each field is sized to fit a sample text, so it fits values up to that length.
    const wxSize text = edit->GetTextExtent(sample);
    edit->SetInitialSize(edit->GetSizeFromTextSize(text.x));
    sizer->Add(edit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  };
  field("Time", m_pProgressTime, "00:00");
  field("Changes", m_pProgressChanges, "000000");
  panel->SetSizer(sizer);
  // The update methods write to the fields only once this flag is set.
  m_bProgressBar = true;
  return panel;
}

void CMainFrame::ArrangeBands() {
  // Clear(false) removes the sizer's items without destroying the bands, which are then added back
  // in m_nBandOrder.
  m_pBarSizer->Clear(false);
  // The bands of a row are as high as its highest, their grippers too.
  for (int band : m_nBandOrder)
    m_pBarSizer->Add(m_pBands[static_cast<std::size_t>(band)], 0, wxEXPAND | wxRIGHT, 6);
  m_pBarArea->Layout();
  Layout();
}

void CMainFrame::DropBand(int band, const wxPoint& screen) {
  // The band goes before the first other band on show that the point stands before, reading
  // the rows of bands left to right and top to bottom; past them all, it goes last.
  int position = BAND_COUNT - 1;
  int index = 0;
  // index counts only the other bands, so it is a position in the order with the dragged band
  // taken out. With order 0,1,2,3, dragging 0 and dropping before band 2 gives position 1.
  for (int other : m_nBandOrder) {
    if (other == band) continue;
    const wxWindow* w = m_pBands[static_cast<std::size_t>(other)];
    const wxRect r = w->GetScreenRect();
    // "Before" means above the band's top, or within its height and left of its horizontal middle.
    // Hidden bands are counted in index but are never chosen.
    if (w->IsShown() && (screen.y < r.GetTop() ||
                         (screen.y <= r.GetBottom() && screen.x < r.GetLeft() + r.GetWidth() / 2))) {
      position = index;
      break;
    }
    ++index;
  }
  // With no band before the point, the position stays BAND_COUNT - 1, the end of the order.
  m_nBandOrder = MoveBand(m_nBandOrder, band, position);
  ArrangeBands();
}

bool CMainFrame::IsBandShown(int band) const {
  return m_pBands[static_cast<std::size_t>(band)]->IsShown();
}

void CMainFrame::ShowBand(int band, bool show) {
  m_pBands[static_cast<std::size_t>(band)]->Show(show);
  // Both layouts are redone so the wrap sizer rewraps and the columns take up any height the bars
  // gave up or took.
  m_pBarArea->Layout();
  Layout();
}

void CMainFrame::SaveBars() {
  CProfile& profile = GetProfile();
  for (int i = 0; i < BAND_COUNT; ++i) {
    // Entry "Band i" stores the band at position i, the form CreateBars reads back.
    profile.WriteProfileInt("Settings", "Band " + std::to_string(i),
                            m_nBandOrder[static_cast<std::size_t>(i)]);
    profile.WriteProfileInt("Settings", "BandShown " + std::to_string(i), IsBandShown(i) ? 1 : 0);
  }
  profile.WriteProfileInt("Settings", "StatusBarShown", m_pStatusBar->IsShown() ? 1 : 0);
  // The width the ringer chose, even while the window is too narrow to show it.
  profile.WriteProfileInt("Settings", "MethodWinWidth", m_splitter.IsRecorded()
                                                            ? std::max(1, m_splitter.m_nRecordedCol[0])
                                                            : GetColumnWidth(0));
}

// --- status bar

void CMainFrame::CreateStatusPanes() {
  m_pStatusBar = CreateStatusBar(static_cast<int>(std::size(kStatusWidths)));
  m_pStatusBar->SetStatusWidths(static_cast<int>(std::size(kStatusWidths)), kStatusWidths);
  // Pane 0 is the one the frame uses for help text.
  SetStatusBarPane(0);
  SetStatusText(kIdlePrompt, 0);
  // The status bar shows unless the profile holds 0.
  if (!GetProfile().GetProfileInt("Settings", "StatusBarShown", 1)) m_pStatusBar->Hide();
}

void CMainFrame::SetPlaceNotation(const std::string& text) {
  // The text is kept while hidden so toggling the pane on can show it at once.
  m_strPlaceNotation = text;
  if (m_bDisplayPlaceNotation) SetStatusText(FromCp1252(text), kPlaceNotationPane);
}

void CMainFrame::SuspendPlaceNotation() {
  // Display is off until RestorePlaceNotation brings back the value saved here.
  m_bSavedPlaceNotation = m_bDisplayPlaceNotation;
  m_bDisplayPlaceNotation = false;
}

void CMainFrame::RestorePlaceNotation() { m_bDisplayPlaceNotation = m_bSavedPlaceNotation; }

void CMainFrame::ShowStatusPrompt(int id) {
  // A negative id or an empty prompt shows the idle prompt instead.
  const std::string text = id >= 0 ? ::GetStatusText(id) : std::string();
  SetStatusText(text.empty() ? wxString(kIdlePrompt) : wxString::FromUTF8(text), 0);
}

void CMainFrame::OnMenuHighlight(wxMenuEvent& event) {
  ShowStatusPrompt(FromWxId(event.GetMenuId()));
}

void CMainFrame::OnToolEnter(wxCommandEvent& event) {
  ShowStatusPrompt(FromWxId(event.GetSelection()));
}

// --- the three columns

void CMainFrame::CreatePanes() {
  m_pOuter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxSP_3D | wxSP_LIVE_UPDATE);
  m_pInner = new wxSplitterWindow(m_pOuter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxSP_3D | wxSP_LIVE_UPDATE);
  m_pOuter->SetMinimumPaneSize(1);
  m_pInner->SetMinimumPaneSize(1);
  m_pOuter->SetSashGravity(0.0);  // the methods pane keeps its width
  m_pInner->SetSashGravity(1.0);  // and so does the rows pane: the bells view takes the rest
  m_pPanes[0] = new wxPanel(m_pOuter, wxID_ANY);
  // wxWANTS_CHARS lets the bells pane receive keys such as Tab and the arrows as key events.
  m_pPanes[1] = new wxPanel(m_pInner, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE);
  m_pPanes[2] = new wxPanel(m_pInner, wxID_ANY);
  for (wxWindow* pane : m_pPanes) pane->SetBackgroundColour(*wxWHITE);
  const int width = GetProfile().GetProfileInt("Settings", "MethodWinWidth", kDefaultMethodWidth);
  // Widths below 1 are raised to 1, the splitter's minimum pane size.
  m_pOuter->SplitVertically(m_pPanes[0], m_pInner, std::max(1, width));
  // A negative sash position makes the right pane, the rows column, 180 pixels wide.
  m_pInner->SplitVertically(m_pPanes[1], m_pPanes[2], -kRowsPaneWidth);
}

wxWindow* CMainFrame::PaneParent(FramePane pane) {
  // The methods pane is a child of the outer splitter, the other two of the inner one.
  return pane == FramePane::Methods ? static_cast<wxWindow*>(m_pOuter) : m_pInner;
}

wxWindow* CMainFrame::GetPane(FramePane pane) const {
  return m_pPanes[static_cast<std::size_t>(pane)];
}

void CMainFrame::SetPane(FramePane pane, wxWindow* window) {
  const auto i = static_cast<std::size_t>(pane);
  wxWindow* old = m_pPanes[i];
  wxSplitterWindow* splitter = pane == FramePane::Methods ? m_pOuter : m_pInner;
  // The new window takes the old one's place at the same sash, and the old one is destroyed after
  // the splitter has let go of it.
  splitter->ReplaceWindow(old, window);
  m_pPanes[i] = window;
  old->Destroy();
}

void CMainFrame::SetBellsViewWindow(wxWindow* window) {
  // ReplaceWindow needs the new window to be a child of the inner splitter.
  if (window->GetParent() != m_pInner) window->Reparent(m_pInner);
  // The binding leaves the old pane before SetPane destroys it and moves to the new window.
  m_keyBinding.Detach(m_pPanes[1]);
  SetPane(FramePane::Bells, window);
  m_keyBinding.Attach(window);
  m_portMonitor.SetBellsWindow(window);
  SetPortMonitorWindowMaker(&m_portMonitor);
  // The keyboard goes to the new bells view so its keys reach the dispatch.
  window->SetFocus();
}

int CMainFrame::GetColumnWidth(int column) const {
  switch (column) {
    case 0: return m_pOuter->GetSashPosition();
    case 1: return m_pInner->GetSashPosition();
    default:
      // The rows column is what is left of the inner splitter after the bells column and the sash.
      // For example, 600 - 400 - 5 = 195, never below 0.
      return std::max(0, m_pInner->GetClientSize().x - m_pInner->GetSashPosition() -
                             m_pInner->GetSashSize());
  }
}

void CMainFrame::OnSplitterSize(CSplitter3::Moved moved) {
  // The guard stops sash moves made below from running this again, and nothing is fitted until
  // m_splitter holds a record.
  if (m_bLayingOut || !m_splitter.IsRecorded()) return;
  m_bLayingOut = true;
  const CSplitter3::Widths now{GetColumnWidth(0), GetColumnWidth(1), GetColumnWidth(2)};
  const int client = m_pOuter->GetClientSize().x;
  const CSplitter3::Widths want = m_splitter.RecalcLayout(client, now, moved);
  if (want[0] != now[0]) m_pOuter->SetSashPosition(std::max(1, want[0]));
  if (want[1] != now[1]) m_pInner->SetSashPosition(std::max(1, want[1]));
  // The third width is set through a negative position, measured from the right edge, which
  // overrides the second width's move whenever both changed.
  if (want[2] != now[2]) m_pInner->SetSashPosition(-std::max(1, want[2]));
  ApplyMinWidth();
  m_bLayingOut = false;
}

void CMainFrame::ApplyMinWidth() {
  // frameExtra is the frame's width beyond its columns: with a frame 820 wide and columns 800, a
  // 400-pixel minimum becomes 420.
  const int frameExtra = GetSize().x - m_pOuter->GetClientSize().x;
  SetMinSize(wxSize(m_splitter.GetMinWidth() + frameExtra, kMinFrameHeight));
}

void CMainFrame::ApplyPendingBlueLineWidth() {
  if (m_nPendingBlueLineWidth < 0) return;
  const int width = m_nPendingBlueLineWidth;
  m_nPendingBlueLineWidth = -1;
  SetBlueLineWidth(width);
}

void CMainFrame::SetBlueLineWidth(int width) {
  // Until the frame is on the screen its columns have no sizes worth recording.
  if (!IsShown() || m_pInner->GetClientSize().x <= m_pInner->GetSashSize()) {
    // Held back until the size handler or ApplyPendingBlueLineWidth finds the frame laid out.
    m_nPendingBlueLineWidth = width;
    return;
  }
  m_nPendingBlueLineWidth = -1;
  const CSplitter3::Widths now{GetColumnWidth(0), GetColumnWidth(1), GetColumnWidth(2)};
  const int client = m_pOuter->GetClientSize().x;
  const CSplitter3::Widths want = m_splitter.SetBlueLineWidth(client, now, width);
  // Keeps OnSplitterSize from acting while the sash is set here.
  m_bLayingOut = true;
  // Only the inner sash moves: it is placed so the rows column gets want[2] pixels.
  m_pInner->SetSashPosition(std::max(1, m_pInner->GetClientSize().x - want[2] -
                                            m_pInner->GetSashSize()));
  // From the first record on, the window is never narrower than its columns.
  ApplyMinWidth();
  m_bLayingOut = false;
}

// --- full-window views

void CMainFrame::BeginFullWindow(wxWindow* view, std::function<void()> closeProc) {
  // One full-window view at a time; a second request or a null view is ignored.
  if (m_pFullWindow || !view) return;
  m_pFullWindow = view;
  m_fullWindowClose = std::move(closeProc);
  // Remembered so EndFullWindow restores a menu bar only if there was one.
  m_bMenuWasShown = GetMenuBar() != nullptr;
  m_pBarArea->Hide();
  m_pOuter->Hide();
  if (m_bMenuWasShown) {
    // Detaching keeps m_pMenuBar alive for EndFullWindow to put back.
    DetachMenuBar();
  }
  // Hidden sizer items take no space, so the view fills the client area below them.
  GetSizer()->Add(view, 1, wxEXPAND);
  view->Show();
  Layout();
  view->SetFocus();
}

void CMainFrame::EndFullWindow() {
  if (!m_pFullWindow) return;
  wxWindow* view = m_pFullWindow;
  // Cleared before the destroy so FocusBellsView, which does nothing while a full-window view is
  // set, can refocus at the end.
  m_pFullWindow = nullptr;
  m_fullWindowClose = nullptr;
  GetSizer()->Detach(view);
  view->Destroy();
  if (m_bMenuWasShown && m_pMenuBar) SetMenuBar(m_pMenuBar);
  m_pBarArea->Show();
  m_pOuter->Show();
  Layout();
  SetStatusText(kIdlePrompt, 0);
  FocusBellsView();
}

void CMainFrame::OnReviewStriking() {
  // No review while ringing, without a document, or while another full-window view is up.
  if (!m_pDoc || m_pDoc->m_actions.m_bRinging || m_pFullWindow) return;
  // Flushes everything held in the striking buffer before the review reads it.
  m_pDoc->m_strikingBuffer.Flush(kFlushAll);
  auto* review = new CStrikingViewWindow(this, *m_pDoc, [this] { EndFullWindow(); });
  BeginFullWindow(review);
  review->InitialUpdate();
}

void CMainFrame::KeyWindows::OnViewBlueLine() { m_frame.RunCommand(ID_VIEW_BLUE_LINE); }

void CMainFrame::ShowBlueLineFrame(int methodID) {
  if (!m_pDoc || m_pDoc->m_actions.m_bRinging || m_pFullWindow) return;
  auto* view = new CShowBLWindow(this, *m_pDoc, [this] { EndFullWindow(); });
  // The close procedure is what OnClose calls when the window is closed during this view.
  BeginFullWindow(view, [this] { CloseShowBLViewProc(); });
  view->Init(methodID);
  Refresh();
}

void CMainFrame::CloseShowBLViewProc() {
  if (auto* view = dynamic_cast<CShowBLWindow*>(m_pFullWindow)) {
    view->View().OnPreviewClose();  // ends the mode; the view is gone afterwards
  } else {
    // Any other full-window view simply ends.
    EndFullWindow();
  }
}

// --- commands

FrameUiState CMainFrame::UiState() const {
  FrameUiState state;
  state.bReBar = m_bReBar;
  state.bProgressBar = m_bProgressBar;
  for (int band = 0; band < BAND_COUNT; ++band) state.bBandShown[band] = IsBandShown(band);
  state.bStatusBarShown = m_pStatusBar && m_pStatusBar->IsShown();
  state.bDisplayPlaceNotation = m_bDisplayPlaceNotation;
  state.bPortMonitorOpen = g_portDiagnostics.IsOpen();
  state.bPortUsed = GetDocConnections().AnyPortUsed();
  state.bTipsOn = m_pApp && m_pApp->TipSwitch();
  state.bTipDialog = m_pApp != nullptr;
  state.bFullWindow = m_pFullWindow != nullptr;
  // Striking review is always reported as available here; GetFrameCommandState still decides its
  // enabling.
  state.bStrikingReview = true;
  state.bOptionDialogs = GetOptionDialogs() != nullptr;
  return state;
}

CommandState CMainFrame::GetState(int id) const { return GetFrameCommandState(id, UiState(), m_pDoc); }

void CMainFrame::OnUpdateUI(wxUpdateUIEvent& event) {
  const int id = FromWxId(event.GetId());
  // Commands the table routes nowhere pass on to other handlers.
  if (CommandTargetOf(id) == CommandTarget::None) {
    event.Skip();
    return;
  }
  CommandState state = GetState(id);
  // A recent-file item is greyed when its slot holds no file.
  if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4 &&
      GetRecentFileList().GetFile(id - ID_FILE_MRU_FILE1).empty())
    state.enabled = false;
  event.Enable(state.enabled);
  // Only check items are given a checked state.
  if (IsCheckItem(id)) event.Check(state.checked);
}

void CMainFrame::OnMenu(wxCommandEvent& event) {
  const int id = FromWxId(event.GetId());
  if (CommandTargetOf(id) == CommandTarget::None) {
    event.Skip();
    return;
  }
  RunCommand(id);
}

void CMainFrame::RunCommand(int id) {
  // A toolkit may deliver a command it has not greyed yet: greyed ones are dropped.
  if (!GetState(id).enabled) return;
  switch (CommandTargetOf(id)) {
    case CommandTarget::Document:
      // What the document leaves (the rows' files) the rows views carry out.
      if (m_pDoc && !m_pDoc->OnCommand(id)) RunRowsCommand(id);
      break;
    case CommandTarget::App:
      // Each App command is compared in turn; Exit goes through Close, so OnClose can still veto
      // it.
      if (id == ID_APP_ABOUT && m_pApp) m_pApp->OnAppAbout();
      if (id == ID_FILE_PAGE_SETUP && m_pApp) m_pApp->OnFilePageSetup();
      if (id == ID_HELP_TIP_OF_THE_DAY && m_pApp) m_pApp->OnHelpTipOfTheDay();
      if (id == ID_APP_EXIT) Close();
      break;
    case CommandTarget::Frame: RunFrameCommand(id); break;
    case CommandTarget::None: break;
  }
}

void CMainFrame::ToggleViewSwitch(bool& flag, bool layoutHint) {
  flag = !flag;
  // Switches that change the layout send HINT_LAYOUT_CHANGED to every view; the highlight switch
  // changes only the flag.
  if (layoutHint && m_pDoc) m_pDoc->UpdateAllViews(nullptr, HINT_LAYOUT_CHANGED);
}

void CMainFrame::RunFrameCommand(int id) {
  CViewStatus* view = m_pDoc ? &m_pDoc->m_viewStatus : nullptr;
  switch (id) {
    case ID_VIEW_BLUE_LINE:
      if (view) ToggleViewSwitch(view->m_bBlueLineOn, true);
      break;
    case ID_VIEW_STRIKING_DISPLAY:
      if (view) ToggleViewSwitch(view->m_bStrikingDisplayOn, true);
      break;
    case ID_VIEW_BELL_MOVEMENT:
      if (view) {
        // The user's bell-movement switch takes the new value of bell movement: off becomes on for
        // both.
        view->m_bUserBellMovementOn = !view->m_bBellMovementOn;
        ToggleViewSwitch(view->m_bBellMovementOn, true);
      }
      break;
    case ID_VIEW_USER_BELL_MOVEMENT:
      if (view) ToggleViewSwitch(view->m_bUserBellMovementOn, true);
      break;
    case ID_VIEW_HIGHLIGHT:
      if (view) ToggleViewSwitch(view->m_bHighlightOn, false);
      break;
    case ID_VIEW_CONDUCTING_BAR: ShowBand(BAND_CONDUCTING, !IsBandShown(BAND_CONDUCTING)); break;
    case ID_VIEW_RINGING_BAR: ShowBand(BAND_RINGING, !IsBandShown(BAND_RINGING)); break;
    case ID_VIEW_TOWER_BAR: ShowBand(BAND_TOWER, !IsBandShown(BAND_TOWER)); break;
    case ID_VIEW_PROGRESS_BAR: ShowBand(BAND_PROGRESS, !IsBandShown(BAND_PROGRESS)); break;
    case ID_VIEW_TOOLBAR: ShowBand(BAND_FILE, !IsBandShown(BAND_FILE)); break;
    case ID_VIEW_STATUS_BAR:
      m_pStatusBar->Show(!m_pStatusBar->IsShown());
      // A size event makes the frame lay out again around the shown or hidden status bar.
      SendSizeEvent();
      break;
    case ID_VIEW_PLACE_NOTATION:
      m_bDisplayPlaceNotation = !m_bDisplayPlaceNotation;
      // Toggling back on shows the stored text at once.
      SetStatusText(m_bDisplayPlaceNotation ? FromCp1252(m_strPlaceNotation) : wxString(),
                    kPlaceNotationPane);
      break;
    case ID_VIEW_PORT_MONITOR:
      if (m_pPanes[1]) {
        const wxSize size = m_pPanes[1]->GetClientSize();
        // The port monitor is sized to the bells pane's client area.
        GetDocConnections().ToggleDiagnostics(size.x, size.y);
      }
      break;
    case ID_VIEW_SHOW_TIPS:
      if (m_pApp) m_pApp->TipSwitch() = !m_pApp->TipSwitch();
      break;
    // Returns before the refocus, leaving the review view with the keyboard.
    case ID_RINGING_REVIEW_STRIKING: OnReviewStriking(); return;
    case ID_OPTIONS_RINGING:
    case ID_OPTIONS_SCREEN:
    case ID_OPTIONS_SOUND:
    case ID_OPTIONS_KEYBOARD:
    case ID_OPTIONS_EXTERNAL_BELLS:
    case ID_OPTIONS_EXTERNAL_SWITCHES:
    case ID_OPTIONS_OPEN:
    case ID_OPTIONS_SAVE:
    case ID_OPTIONS_SAVE_AS:
      if (m_pDoc) RunOptionsCommand(id, *m_pDoc);
      break;
    case ID_HELP_FINDER:
    case ID_HELP:
    case ID_DEFAULT_HELP: HtmlHelp(kHelpMainTopic); break;
    default: break;
  }
  // After any other frame command, the keyboard goes back to the bells pane unless a full-window
  // view is up.
  FocusBellsView();
}

void CMainFrame::SetSaveOptionsText(const std::string& text) {
  m_strSaveOptionsText = text;
  // Relabels the Save options item with the given text, once the menu bar exists.
  if (wxMenuItem* item = m_pMenuBar ? m_pMenuBar->FindItem(ToWxId(ID_OPTIONS_SAVE)) : nullptr)
    item->SetItemLabel(FromFileName(text));  // "Save " and the option file's name
}

// --- the rest of what the document asks

// The caption names the collection's file.
void CMainFrame::SetCaption(const std::string& caption) { SetTitle(FileNameShown(caption)); }

void CMainFrame::UpdateProgressTime() {
  // Writes nothing until the progress bar exists and a document is attached.
  if (m_bProgressBar && m_pDoc)
    m_pProgressTime->ChangeValue(FormatElapsedTime(m_pDoc->m_nElapsed));
}

void CMainFrame::UpdateProgressChanges() {
  if (m_bProgressBar && m_pDoc)
    m_pProgressChanges->ChangeValue(wxString::Format("%d", m_pDoc->m_nChanges));
}

// Busy-cursor calls nest in the toolkit, so each begin needs its end.
void CMainFrame::BeginWaitCursor() { wxBeginBusyCursor(); }
void CMainFrame::EndWaitCursor() { wxEndBusyCursor(); }

void CMainFrame::FocusBellsView() {
  // While a full-window view is up, it keeps the keyboard.
  if (m_pFullWindow) return;
  m_pPanes[1]->SetFocus();
}

void CMainFrame::ResetKeyStates(bool held) { m_keys.ResetKeyStates(held); }

// --- idle and closing

void CMainFrame::OnIdle(wxIdleEvent& event) {
  event.Skip();
  // The File menu is sized as it opens: items put in only then would be cut off.
  RefreshRecentFiles();
  // The lock-key panes are updated only while the status bar shows.
  if (!m_pStatusBar || !m_pStatusBar->IsShown()) return;
  for (int i = 0; i < 3; ++i) {
    const bool on = wxGetKeyState(kLockKeys[i]);
    const wxString text = on ? kLockTexts[i] : "";
    // A pane is written only when its text changes, so idle events do not repaint it.
    if (m_pStatusBar->GetStatusText(2 + i) != text) m_pStatusBar->SetStatusText(text, 2 + i);
  }
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  // A full-window view ends first; the window stays.
  if (m_pFullWindow) {
    if (m_fullWindowClose) {
      // Called through a copy because the procedure may end the view and clear m_fullWindowClose
      // while it runs.
      const std::function<void()> close = m_fullWindowClose;
      close();
    }
    EndFullWindow();  // whatever the close procedure left
    // When the close can be vetoed, only the view ends and the program stays; otherwise closing
    // goes on.
    if (event.CanVeto()) {
      event.Veto();
      return;
    }
  }
  // Changed options and a changed collection are asked about first; Cancel keeps the program.
  if (event.CanVeto() && m_pDoc && !m_pDoc->SaveModified()) {
    // Cancel in the save prompt keeps the program running.
    event.Veto();
    return;
  }
  // Bars, placement and help are saved or closed only when closing goes ahead.
  SaveBars();
  SavePlacement();
  CloseHelp();
  // Skipping lets the toolkit's default close handling destroy the frame.
  event.Skip();
}
