#include "shell/ui/vesk_app.h"

#include <glib.h>
#include <langinfo.h>

#include <cstdint>
#include <string>
#include <vector>

#include <wx/cmndata.h>
#include <wx/generic/prntdlgg.h>
#include <wx/paper.h>

#include "external/ext_connections.h"
#include "options/options.h"
#include "platform/clock.h"
#include "platform/recent_file_list.h"
#include "platform/ui/wx_file_names.h"
#include "ringing/bells_view.h"
#include "ringing/ui/bells_view_wnd.h"
#include "ringing/vesk3_doc.h"
#include "shell/cmd_line_info.h"
#include "shell/ui/about_box.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/ms_library_window.h"
#include "shell/ui/tip_dialog.h"
#include "sound/sound.h"
#include "sound/sound_windows.h"

namespace {

// The paper of the user's locale (A4, or Letter in North America), which the desktop's print
// dialog also starts with.
wxPaperSize LocalePaper() {
  // These two items answer a number of millimetres in the low bits of the pointer.
  const auto mm = [](nl_item item) {
    return static_cast<int>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(nl_langinfo(item))));
  };
  const wxPrintPaperType* paper =
      wxThePrintPaperDatabase->FindPaperType(wxSize(mm(_NL_PAPER_WIDTH) * 10, mm(_NL_PAPER_HEIGHT) * 10));
  return paper ? paper->GetId() : wxPAPER_A4;
}

std::vector<std::string>& KeptCommandLine() {
  static std::vector<std::string> kept;
  return kept;
}

// The toolkit reads its parameters as text, and would drop one that is not, saying on stderr
// that it is ignored.
bool ToolkitTakes(const std::string& arg) {
  return g_utf8_validate(arg.data(), static_cast<gssize>(arg.size()), nullptr);
}

// The parameters as the file system's bytes: the toolkit's list, less the options it took for
// itself, with the parameters it was not handed back in their places.
std::vector<std::string> CommandLine(int argc, const wxCmdLineArgsArray& argv) {
  std::vector<std::string> toolkit;
  for (int i = 0; i < argc; ++i) {
    const wxCharBuffer bytes = argv[i].mb_str(wxConvLocal);
    toolkit.emplace_back(bytes.data() ? bytes.data() : "");
  }
  if (KeptCommandLine().empty()) return toolkit;  // no main() of ours kept it
  return ProgramParameters(KeptCommandLine(), toolkit, ToolkitTakes);
}

}  // namespace

std::vector<char*> KeepCommandLine(int argc, char** argv) {
  KeptCommandLine().assign(argv, argv + argc);
  std::vector<char*> forToolkit;
  for (int i = 0; i < argc; ++i)
    if (i == 0 || ToolkitTakes(argv[i])) forToolkit.push_back(argv[i]);
  forToolkit.push_back(nullptr);
  return forToolkit;
}

CVeskWxApp::CVeskWxApp() { Bind(wxEVT_IDLE, &CVeskWxApp::OnIdleEvent, this); }

CVeskWxApp::~CVeskWxApp() = default;

bool CVeskWxApp::OnInit() {
  MarkUiThread();
  GetTimeMs();  // fix the time base before any other thread reads the clock
  // Print data made with the application object predates the toolkit's own print system,
  // which its page setup and print dialogs expect underneath; take a fresh one now.
  m_printData = wxPrintData();
  m_poster.Start();
  SetUiPoster(&m_poster);
  SetUserPrompts(&m_prompts);
  SetOptionsFileDialogs(&m_optionsFileDialogs);
  SetSelectDialog(&m_selectDialog);
  SetMethodEditDialogs(&m_methodEditDialogs);
  InstallLibraryPicker();
  SetDocFileDialogs(&m_docFileDialogs);
  SetOptionDialogs(&m_optionDialogs);
  if (!m_app.InitInstance(CommandLine(argc, argv), *this)) {
    // The end of the run comes also after a start-up that stopped.
    if (m_pFrame) m_pFrame->Destroy();
    EndServices();
    m_app.ExitInstance();
    return false;
  }
  m_bStarted = true;
  return true;
}

int CVeskWxApp::OnExit() {
  EndServices();
  const int code = m_app.ExitInstance(wxApp::OnExit());
  SetOptionDialogs(nullptr);
  SetDocFileDialogs(nullptr);
  SetMethodEditDialogs(nullptr);
  SetSelectDialog(nullptr);
  SetOptionsFileDialogs(nullptr);
  SetUserPrompts(nullptr);
  SetUiPoster(nullptr);
  m_poster.Stop();
  return code;
}

void CVeskWxApp::EndServices() {
  if (m_pFrame) {
    m_pFrame->SetDocument(nullptr);
    m_pFrame->SetApp(nullptr);
  }
  // The bells view's window goes before the view it shows; the view stops its timers before
  // the document it rings goes.
  // Closing the view stops the port monitors.
  if (m_pBellsWnd) m_pBellsWnd->Destroy();
  m_pBellsView.reset();
  m_pConnections.reset();
  m_pDoc.reset();
  theSound.Exit();
  SetSoundWindows(nullptr);
}

bool CVeskWxApp::ProcessShellCommand(const CVeskCmdLineInfo& info) {
  try {
    // The document brings its options store, which loads the current option file.
    m_pDoc = std::make_unique<CVesk3Doc>();
    // The frame asks the document about changed options and a changed collection before it
    // closes.
    m_pFrame = new CMainFrame();
    m_pFrame->SetDocument(m_pDoc.get());
    m_pFrame->SetApp(this);
    SetTopWindow(m_pFrame);
    m_pBellsView = std::make_unique<CBellsView>();
    m_pBellsWnd = new CBellsViewWnd(m_pFrame->PaneParent(FramePane::Bells), *m_pBellsView);
    m_pFrame->SetBellsViewWindow(m_pBellsWnd);
    // The main window starts the sound engine and the spoken prompts.
    SetSoundWindows(&m_soundWindows);
    theSound.Init(m_pBellsView->GetHandle(), g_pOptions && g_pOptions->GetSoftwareBlend());
    m_pDoc->AddView(m_pBellsView.get());
    m_pBellsView->OnInitialUpdate();
    // The ports in use are watched from now on.
    m_pConnections = std::make_unique<CExtConnections>();
    m_pConnections->SetDocument(m_pDoc.get());
  } catch (const std::exception&) {
    return false;
  }
  // A collection named on the command line opens only as the last parameter; otherwise the
  // first new document reopens the latest collection with its composition, method and lead
  // bell, or starts a new collection.
  if (info.m_nShellCommand == CCommandLineInfo::FileOpen) {
    // As File Open opens it: it becomes the document's file, in the caption and the list.
    m_pDoc->OpenAndRecord(info.m_strFileName);
  } else {
    // A file named before other parameters is not opened, nor the latest one.
    if (info.m_bFileGiven) m_pDoc->m_bFirstNewDocument = false;
    m_pDoc->OnNewDocument();
    if (!m_pDoc->GetPathName().empty()) m_strLoaded = GetRecentFileList().GetFile(0);
  }
  if (!m_pDoc->m_pMethComp) {
    // The collection named on the command line did not open: a new one, not the latest.
    m_pDoc->m_bFirstNewDocument = false;
    m_pDoc->OnNewDocument();
  }
  // The panes beside the bells view show the document as it now stands.
  m_pFrame->CreateViewPanes(*m_pDoc);
  return true;
}

void CVeskWxApp::OnIdleEvent(wxIdleEvent& event) {
  if (m_bStarted) m_app.OnIdle();
  event.Skip();
}

void CVeskWxApp::ShowMainWindow() {
  if (!m_pFrame) return;
  m_pFrame->Show();
  m_pFrame->Update();
}

void CVeskWxApp::SetCaption(const std::string& caption) {
  if (m_pFrame) m_pFrame->SetTitle(FromFileName(caption));
}

void CVeskWxApp::UpdateSaveMenuText() {
  if (g_pOptions) g_pOptions->UpdateSaveMenuText();
}

void CVeskWxApp::AcceptDroppedFiles() {
  if (m_pFrame) m_pFrame->AcceptDroppedFiles();
}

// The first-run topics open in the main window's help viewer, which closes with it.
void CVeskWxApp::OpenHelpTopic(int topic) {
  if (m_pFrame) m_pFrame->HtmlHelp(topic);
}

bool CVeskWxApp::RunTipOfTheDay() { return RunTipOfTheDayDialog(m_pFrame); }

void CVeskWxApp::OnHelpTipOfTheDay() {
  m_app.OnHelpTipOfTheDay(*this);
  FocusBellsView();
}

void CVeskWxApp::FocusBellsView() {
  if (m_pFrame) m_pFrame->FocusBellsView();
}

void CVeskWxApp::OnAppAbout() {
  RunAboutBox(m_pFrame);
  FocusBellsView();
}

void CVeskWxApp::OnFilePageSetup() {
  // The toolkit's own page setup shows the paper, its orientation and the four margins (the
  // desktop's native one has no margins). It works in whole millimetres; the margins are kept
  // in hundredths of one. The printer is chosen when printing, in the desktop's print dialog.
  const MarginRect m = m_app.m_rtMargin;
  if (m_printData.GetPaperId() == wxPAPER_NONE) m_printData.SetPaperId(LocalePaper());
  wxPageSetupDialogData data(m_printData);
  data.EnablePrinter(false);
  data.SetMarginTopLeft(wxPoint(CVesk3App::MarginToMillimetres(m.left),
                                CVesk3App::MarginToMillimetres(m.top)));
  data.SetMarginBottomRight(wxPoint(CVesk3App::MarginToMillimetres(m.right),
                                    CVesk3App::MarginToMillimetres(m.bottom)));
  data.SetMinMarginTopLeft(wxPoint(0, 0));
  data.SetMinMarginBottomRight(wxPoint(0, 0));
  data.SetDefaultMinMargins(false);
  wxGenericPageSetupDialog dialog(m_pFrame, &data);
  const bool ok = dialog.ShowModal() == wxID_OK;
  if (ok) {
    wxPageSetupDialogData& chosen = dialog.GetPageSetupDialogData();
    m_printData = chosen.GetPrintData();  // the paper and its orientation
    const wxPoint tl = chosen.GetMarginTopLeft(), br = chosen.GetMarginBottomRight();
    // The paper's size is given upright; turned, the page is wider than high.
    const wxSize paper = chosen.GetPaperSize();
    const bool turned = m_printData.GetOrientation() == wxLANDSCAPE;
    m_app.OnPageSetupDone({CVesk3App::MarginFromMillimetres(m.left, tl.x),
                           CVesk3App::MarginFromMillimetres(m.top, tl.y),
                           CVesk3App::MarginFromMillimetres(m.right, br.x),
                           CVesk3App::MarginFromMillimetres(m.bottom, br.y)},
                          turned != (paper.GetWidth() > paper.GetHeight()));
  }
  FocusBellsView();
}
