#pragma once
// The program's main window: the menu bar, the toolbar bands with the progress bar, the status
// bar with the place notation, and three columns (methods pane, bells view, rows pane) under
// the splitter rules of CSplitter3. Every menu item and button asks the one command-state
// table (GetFrameCommandState) what it shows, menus as they open and buttons at idle time; a
// command goes to the document, to this frame (the View and Options menus, help) or to the
// application (About, Page Setup, tips). It shows the document's caption, the progress and
// the place notation, keeps the help context that dialogs set, and writes its bars, the
// methods pane's width and its placement to the profile when it goes.
//
// The panes that are not built yet have their place: the frame makes an empty window there,
// and the pane's owner puts its window in with SetPane. The panes hand their keys to the key
// dispatch here, which rings bells and runs the key actions of the document it is given.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <wx/splitter.h>

#include "options/options_menu.h"
#include "platform/ui/modal_dialog_count.h"
#include "resources/menu_table.h"
#include "ringing/doc_file_links.h"
#include "ringing/doc_links.h"
#include "shell/blue_line_view.h"
#include "shell/frame_commands.h"
#include "shell/key_dispatch.h"
#include "shell/splitter3.h"
#include "shell/vesk3_app.h"
#include "shell/ui/key_binding.h"
#include "shell/ui/persistent_frame.h"
#include "shell/ui/port_monitor_window.h"

class wxMenuBar;
class wxPrintData;
class wxPanel;
class wxStatusBar;
class wxTextCtrl;
class wxToolBar;
class wxBoxSizer;
class CVesk3Doc;
class CBlueLineWnd;
class CMethodsPane;

// The application's commands that the frame's menus carry (About, Page Setup, the tips).
class IFrameApp {
 public:
  virtual ~IFrameApp() = default;
  virtual void OnAppAbout() = 0;
  virtual void OnFilePageSetup() = 0;
  virtual void OnHelpTipOfTheDay() = 0;
  virtual bool& TipSwitch() = 0;  // "Show Tips at Startup"
  // The printer and paper chosen last, and the page margins of Page Setup.
  virtual wxPrintData* GetPrintData() { return nullptr; }
  virtual MarginRect GetPageMargins() { return {2540, 2540, 2540, 2540}; }
};

// The toolkit takes menu and tool ids below 0x7FFF only; every command id is 0x8000 or more, so
// the low 15 bits name it there.
inline int ToWxId(int commandId) { return commandId & 0x7FFF; }
inline int FromWxId(int wxId) { return wxId >= 0 && wxId <= 0x7FFF ? (wxId | 0x8000) : -1; }

enum class FramePane { Methods = 0, Bells = 1, Rows = 2 };

class CMainFrame : public CPersistentFrame,
                   public IDocMainWindow,
                   public IDocFrame,
                   public ISaveOptionsMenu,
                   public IBlueLineFrame {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // The document whose commands the menus run and whose bells the keys ring (nullptr: none).
  void SetDocument(CVesk3Doc* doc) {
    m_pDoc = doc;
    m_keys.SetDocument(doc);
  }
  void SetApp(IFrameApp* app) { m_pApp = app; }
  CVesk3Doc* GetDocument() const { return m_pDoc; }

  // IDocMainWindow
  void SetCaption(const std::string& caption) override;
  int SetHelpId(int helpId) override { return CPersistentFrame::SetHelpId(helpId); }

  // IDocFrame
  void UpdateProgressTime() override;
  void UpdateProgressChanges() override;
  void SuspendPlaceNotation() override;
  void RestorePlaceNotation() override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void FocusBellsView() override;
  void ResetKeyStates(bool held) override;
  void ShowBlueLineFrame(int methodID) override;

  // ISaveOptionsMenu
  void SetSaveOptionsText(const std::string& text) override;

  // Status pane 1 shows the notation of each change while the switch is on.
  void SetPlaceNotation(const std::string& text);
  // The rows pane's width follows the number of bells. Asked before the window is laid out,
  // it waits until it is.
  void SetBlueLineWidth(int width) override;

  // The methods pane, the rows pane and the floating rows window over the bells view (which
  // must be in place), made for the document and given their first update.
  void CreateViewPanes(CVesk3Doc& doc);
  CMethodsPane* GetMethodsPane() const { return m_pMethodsPane; }
  CBlueLineWnd* GetRowsPane() const { return m_pRowsPane; }
  CBlueLineWnd* GetFloatingRows() const { return m_pFloatingRows; }

  // From now on a file dropped on the window (the first of several) opens as the document opens
  // a file chosen in File Open, with the questions first.
  void AcceptDroppedFiles();

  // The key actions of the methods pane.
  void FocusMethodList();
  void DropDownCompositions();

  CKeyDispatch& Keys() { return m_keys; }
  // A pane hands on its keys (WxKeyBinding::kChars and so on).
  void HandKeysOn(wxWindow* pane, unsigned hands) { m_keyBinding.Attach(pane, hands); }
  // The bells view's window becomes the centre pane and takes the keyboard.
  void SetBellsViewWindow(wxWindow* window);

  // A pane's window, made as a child of PaneParent(); the placeholder there goes.
  wxWindow* PaneParent(FramePane pane);
  void SetPane(FramePane pane, wxWindow* window);
  wxWindow* GetPane(FramePane pane) const;

  // The full-window mode: `view` (a child of this frame) covers the panes, and the bars
  // and the menu are hidden until EndFullWindow. Closing the window ends the mode first,
  // through closeProc when there is one (it must end the mode), else EndFullWindow.
  void BeginFullWindow(wxWindow* view, std::function<void()> closeProc = {});
  void EndFullWindow();
  bool IsFullWindow() const { return m_pFullWindow != nullptr; }
  // The striking review over the whole window (nothing while ringing).
  void OnReviewStriking();
  // What closing the main window does while the full-window blue line shows: it closes.
  void CloseShowBLViewProc();

  // Runs a command as a menu item, button or key would.
  void RunCommand(int id);
  // What the command shows now.
  CommandState GetState(int id) const;
  FrameUiState UiState() const;

  wxToolBar* GetBandToolBar(int band) const { return m_pToolBars[band]; }
  wxWindow* GetBand(int band) const { return m_pBands[static_cast<std::size_t>(band)]; }
  bool IsBandShown(int band) const;
  int GetColumnWidth(int column) const;

 private:
  void CreateMenus();
  // The recent files into the File menu, when the list has changed since they were put there.
  void RefreshRecentFiles();
  void CreateBars();
  wxToolBar* CreateToolBar(wxWindow* parent, const ToolBarDef& bar);
  wxWindow* CreateProgressBar(wxWindow* parent);
  void DropBand(int band, const wxPoint& screen);
  void CreateStatusPanes();
  void CreatePanes();
  void ArrangeBands();
  void ShowBand(int band, bool show);

  void OnMenu(wxCommandEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnMenuHighlight(wxMenuEvent& event);
  void OnToolEnter(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnDropFiles(wxDropFilesEvent& event);
  // Lays the columns out by the splitter rules after a resize or a drag of a bar.
  void OnSplitterSize(CSplitter3::Moved moved);
  // The narrowest the window may be: the recorded columns and the window's own edges.
  void ApplyMinWidth();
  void ApplyPendingBlueLineWidth();
  void RunRowsCommand(int id);
  void PrintRows(bool preview);
  void SaveBars();

  void RunFrameCommand(int id);
  void ToggleViewSwitch(bool& flag, bool layoutHint);
  void ShowStatusPrompt(int id);

  CVesk3Doc* m_pDoc = nullptr;
  CKeyDispatch m_keys;
  WxKeyBinding m_keyBinding{m_keys};
  IFrameApp* m_pApp = nullptr;
  wxMenuBar* m_pMenuBar = nullptr;
  wxPanel* m_pBarArea = nullptr;
  wxSizer* m_pBarSizer = nullptr;  // the bands, wrapping onto more rows when narrow
  std::array<wxWindow*, BAND_COUNT> m_pBands{};      // by band id: gripper and bar
  std::array<wxToolBar*, BAND_COUNT> m_pToolBars{};  // null for the progress band
  std::array<int, BAND_COUNT> m_nBandOrder{};        // band id at each position
  wxTextCtrl* m_pProgressTime = nullptr;
  wxTextCtrl* m_pProgressChanges = nullptr;
  wxStatusBar* m_pStatusBar = nullptr;

  wxSplitterWindow* m_pOuter = nullptr;  // methods pane | the rest
  wxSplitterWindow* m_pInner = nullptr;  // bells view | rows pane
  std::array<wxWindow*, 3> m_pPanes{};
  CSplitter3 m_splitter;
  bool m_bLayingOut = false;
  CSplitter3::Moved m_draggedBar = CSplitter3::Moved::Nothing;  // a bar the user is dragging
  int m_nPendingBlueLineWidth = -1;  // asked for before the columns were laid out
  CMethodsPane* m_pMethodsPane = nullptr;
  CBlueLineWnd* m_pRowsPane = nullptr;
  CBlueLineWnd* m_pFloatingRows = nullptr;

  wxWindow* m_pFullWindow = nullptr;
  std::function<void()> m_fullWindowClose;  // the full-window mode's close procedure
  // What the key actions open in the windows around the frame.
  class KeyWindows : public IKeyWindows {
   public:
    explicit KeyWindows(CMainFrame& frame) : m_frame(frame) {}
    void OnViewBlueLine() override;
    void OnReviewStriking() override { m_frame.OnReviewStriking(); }
    void ChooseLeadManualBell() override;
    void FocusMethodList() override { m_frame.FocusMethodList(); }
    void DropDownCompositions() override { m_frame.DropDownCompositions(); }

   private:
    CMainFrame& m_frame;
  };
  KeyWindows m_keyWindows{*this};
  CPortMonitorWindows m_portMonitor;  // opens the port monitor over the bells view
  ModalDialogCount m_modalDialogs;  // a dialog or message box of the program shows
  bool m_bMenuWasShown = true;

  bool m_bReBar = true;
  bool m_bProgressBar = true;
  bool m_bDisplayPlaceNotation = true;
  bool m_bSavedPlaceNotation = true;
  std::size_t m_nRecentFilesPos = 0;  // where the recent files stand in the File menu
  std::vector<std::string> m_shownRecentFiles;  // the list as the File menu shows it
  std::string m_strPlaceNotation;
  std::string m_strSaveOptionsText;
};
