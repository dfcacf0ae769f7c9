/*
 * Main frame that restores its saved placement when first shown, tracks its normal rectangle as it
 * moves and resizes, and saves the placement once on request. An app-wide key hook sends F1
 * pressed in any dialog to help: the dialog is offered a help event first, and otherwise a topic
 * is shown through a modeless HTML help controller created on first use. Viewer adapts the frame
 * to IHelpViewer for ShowHelpTopic and for opening pages in the default browser.
 */
#include "shell/ui/persistent_frame.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/ui/wx_user_prompts.h"
#include "shell/ui/modeless_help_controller.h"

namespace {

// wxRect's right and bottom are inclusive, so one is added: a display from 0 with width 1920 has
// GetRight 1919 and is stored with right 1920. The primary display goes first.
std::vector<PlacementRect> Displays() {
  std::vector<PlacementRect> displays;
  const unsigned count = wxDisplay::GetCount();
  for (unsigned i = 0; i < count; ++i) {
    const wxRect r = wxDisplay(i).GetClientArea();
    PlacementRect rect{r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
    if (wxDisplay(i).IsPrimary())
      displays.insert(displays.begin(), rect);
    else
      displays.push_back(rect);
  }
  return displays;
}

std::string HelpFolder() { return NativePath(JoinPath(g_strInstallDir, "help")); }

}  // namespace

class CPersistentFrame::Viewer : public IHelpViewer {
 public:
  explicit Viewer(CPersistentFrame& frame) : m_frame(frame) {}
  bool DisplayPage(const std::string& page) override {
    wxHtmlHelpController* help = m_frame.Help();
    // Help() returns null when the help book is missing or fails to load, and then no page is
    // shown.
    return help && help->Display(wxString::FromUTF8(page));
  }
  bool OpenInBrowser(const std::string& page) override {
    // The browser is handed a file URL, never a command line.
    const wxString path = wxString(HelpFolder()) + "/" + wxString::FromUTF8(page);
    // A missing page returns false without starting the browser.
    if (!wxFileName::FileExists(path)) return false;
    return wxLaunchDefaultBrowser(wxFileName::FileNameToURL(wxFileName(path)));
  }
  void ShowFailure(const std::string& text) override {
    wxMessageBox(wxString::FromUTF8(text), "Vesk", wxOK | wxICON_ERROR, &m_frame);
  }

 private:
  CPersistentFrame& m_frame;
};

CPersistentFrame::CPersistentFrame()
    : wxFrame(nullptr, wxID_ANY, "Vesk", wxDefaultPosition, wxSize(1000, 700)) {
  // The normal rectangle is kept while the window is neither maximised nor minimised, so a
  // window closed maximised restores to it next time.
  auto keep = [this](wxEvent& event) {
    // Before the first Show the saved placement is not loaded yet, so sizes from construction are
    // not kept.
    if (!m_bFirstTime && !IsMaximized() && !IsIconized() && !IsFullScreen()) {
      const wxRect r = GetRect();
      m_rcNormal = {r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
    }
    // Skip lets the frame's default size and move handling run.
    event.Skip();
  };
  Bind(wxEVT_SIZE, keep);
  Bind(wxEVT_MOVE, keep);
  // F1 in the program's dialogs: every key of a dialog comes this way once the dialog has
  // passed it on.
  if (wxTheApp) wxTheApp->Bind(wxEVT_CHAR_HOOK, &CPersistentFrame::OnDialogKey, this);
}

CPersistentFrame::~CPersistentFrame() {
  if (wxTheApp) wxTheApp->Unbind(wxEVT_CHAR_HOOK, &CPersistentFrame::OnDialogKey, this);
}

void CPersistentFrame::OnDialogKey(wxKeyEvent& event) {
  // Skipped by default so every other key goes on as usual.
  event.Skip();
  if (event.GetKeyCode() != WXK_F1 || event.HasAnyModifiers()) return;
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  auto* dialog = window ? dynamic_cast<wxDialog*>(wxGetTopLevelParent(window)) : nullptr;
  if (!dialog) return;  // F1 on the main window does nothing
  // From here F1 is taken and goes no further.
  event.Skip(false);
  // A dialog that answers help itself keeps F1 (the tip of the day answers it with nothing);
  // one that passes the request on may name the topic in it (its number).
  wxHelpEvent help(wxEVT_HELP, dialog->GetId(), wxDefaultPosition, wxHelpEvent::Origin_Keyboard);
  help.SetEventObject(dialog);
  // Zero means no topic named; a handler that skips the event may set a positive topic number in
  // it.
  help.SetInt(0);
  if (dialog->ProcessWindowEventLocally(help)) return;
  // With no number set, the topic comes from DialogHelpTopic for the dialog's id and the frame's
  // current help id.
  HtmlHelp(help.GetInt() > 0 ? help.GetInt() : DialogHelpTopic(dialog->GetId(), m_nHelpId));
}

bool CPersistentFrame::Show(bool show) {
  if (show && m_bFirstTime) {
    m_bFirstTime = false;
    // Loaded only on the first show, against the displays present at that moment.
    const WindowPlacement placement = LoadWindowPlacement(GetProfile(), Displays());
    const PlacementRect& r = placement.rect;
    m_rcNormal = r;
    SetSize(r.left, r.top, r.Width(), r.Height());
    // A window saved minimised from maximised is maximised before iconising, so restoring it from
    // the icon gives the maximised window.
    if (placement.show == PlacementShow::Maximised ||
        (placement.show == PlacementShow::Minimised && placement.bRestoreToMaximised))
      Maximize(true);
    if (placement.show == PlacementShow::Minimised) Iconize(true);
  }
  return wxFrame::Show(show);
}

WindowPlacement CPersistentFrame::CurrentPlacement() const {
  WindowPlacement placement;
  placement.rect = m_rcNormal;
  if (IsIconized()) {
    placement.show = PlacementShow::Minimised;
    // While iconised, IsMaximized records whether the window will restore maximised.
    placement.bRestoreToMaximised = IsMaximized();
  } else if (IsMaximized()) {
    placement.show = PlacementShow::Maximised;
  }
  return placement;
}

void CPersistentFrame::SavePlacement() {
  // Saved at most once, and not at all if the frame was never shown, when m_rcNormal holds no
  // loaded placement.
  if (m_bPlacementSaved || m_bFirstTime) return;
  m_bPlacementSaved = true;
  SaveWindowPlacement(GetProfile(), CurrentPlacement());
}

// Returns the previous id so a caller can put it back afterwards.
int CPersistentFrame::SetHelpId(int helpId) {
  const int old = m_nHelpId;
  m_nHelpId = helpId;
  return old;
}

wxHtmlHelpController* CPersistentFrame::Help() {
  // The controller is created once; the book is added on first success, and a missing or failing
  // book is tried again on the next call.
  if (!m_pHelp) m_pHelp = std::make_unique<CModelessHelpController>(this);
  if (!m_bHelpBookAdded) {
    const wxString book = wxString(HelpFolder()) + "/" + kHelpBook;
    if (!wxFileName::FileExists(book)) return nullptr;
    m_bHelpBookAdded = m_pHelp->AddBook(wxFileName(book));
    if (!m_bHelpBookAdded) return nullptr;
  }
  return m_pHelp.get();
}

void CPersistentFrame::HtmlHelp(int topic) {
  wxBusyCursor wait;
  // Mouse capture is released so the help window can take clicks.
  if (HasCapture()) ReleaseMouse();
  Viewer viewer(*this);
  ShowHelpTopic(topic, viewer);
}

bool CPersistentFrame::ShowHelp() {
  Viewer viewer(*this);
  return viewer.OpenInBrowser(kHelpMainPage);
}

void CPersistentFrame::CloseHelp() {
  // Closes the help viewer if one was ever created.
  if (m_pHelp) m_pHelp->Quit();
}
