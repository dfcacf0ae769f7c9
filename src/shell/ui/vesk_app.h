#pragma once
// The wx application object: installs the platform services that need the window system,
// then runs the program's start-up (shell/vesk3_app) and answers what it asks of the
// windows. Until the main frame has its panes, the application holds the ringing document
// and the bells view's core (its stroke clock rings the document) behind the plain main
// window.

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "methods/ui/wx_method_edit_dialogs.h"
#include "options/ui/wx_options_file_dialogs.h"
#include "platform/ui/wx_ui_poster.h"
#include "platform/ui/wx_user_prompts.h"
#include "ringing/ui/wx_doc_file_dialogs.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/select_dialog_window.h"
#include "shell/ui/wx_option_dialogs.h"
#include "shell/vesk3_app.h"
#include "sound/ui/wx_sound_windows.h"

class CBellsView;
class CExtConnections;
class CMainFrame;
class CVesk3Doc;

class CVeskWxApp : public wxApp, public IAppWindows, public IFrameApp {
 public:
  CVeskWxApp();
  ~CVeskWxApp() override;

  bool OnInit() override;
  int OnExit() override;

  // IAppWindows
  bool ProcessShellCommand(const CVeskCmdLineInfo& info) override;
  void ShowMainWindow() override;
  void SetCaption(const std::string& caption) override;
  void UpdateSaveMenuText() override;
  void AcceptDroppedFiles() override;
  bool RunTipOfTheDay() override;
  void OpenHelpTopic(int topic) override;
  void FocusBellsView() override;
  std::string LoadedCollection() override { return m_strLoaded; }

  // IFrameApp: Help/About, Help/Tip of the Day, File/Page Setup and the tip switch.
  void OnAppAbout() override;
  void OnHelpTipOfTheDay() override;
  void OnFilePageSetup() override;
  bool& TipSwitch() override { return m_app.m_bTipOfTheDayOn; }
  wxPrintData* GetPrintData() override { return &m_printData; }
  MarginRect GetPageMargins() override { return m_app.m_rtMargin; }

  CVesk3App& App() { return m_app; }
  CVesk3Doc* Document() const { return m_pDoc.get(); }
  CBellsView* BellsView() const { return m_pBellsView.get(); }

 private:
  void OnIdleEvent(wxIdleEvent& event);
  void EndServices();

  WxUiPoster m_poster;
  WxUserPrompts m_prompts;
  WxOptionsFileDialogs m_optionsFileDialogs;
  WxSelectDialog m_selectDialog;
  WxMethodEditDialogs m_methodEditDialogs;
  WxDocFileDialogs m_docFileDialogs;
  WxOptionDialogs m_optionDialogs;
  CWxSoundWindows m_soundWindows;
  CVesk3App m_app;
  std::unique_ptr<CVesk3Doc> m_pDoc;
  std::unique_ptr<CBellsView> m_pBellsView;
  // Bell sensors and switches on serial ports; the document reaches them through its link.
  std::unique_ptr<CExtConnections> m_pConnections;
  wxWeakRef<CMainFrame> m_pFrame;  // gone once the window is destroyed
  wxWeakRef<wxWindow> m_pBellsWnd;  // the bells view's window, a child of the main frame
  wxPrintData m_printData;  // the printer chosen, kept for the run
  std::string m_strLoaded;  // the name the document's collection was opened under
  bool m_bStarted = false;
};

wxDECLARE_APP(CVeskWxApp);

// The command line as the process got it, kept by main() before the toolkit reads it; the
// parameters to hand the toolkit (those it can read as text), ended by a null.
std::vector<char*> KeepCommandLine(int argc, char** argv);
