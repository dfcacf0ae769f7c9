#include "shell/ui/modeless_help_controller.h"

#include <wx/bookctrl.h>
#include <wx/html/helpfrm.h>

#include "platform/ui/wx_own_window_group.h"

namespace {

// Gives every page of every book in the window the size its controls ask for, laid out: the
// toolkit otherwise lays out the lists of the pages not yet shown at the few pixels of a
// control never laid out, too small for their scroll bars.
void LayOutBookPages(wxWindow* window) {
  if (auto* book = dynamic_cast<wxBookCtrlBase*>(window)) {
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
      wxWindow* page = book->GetPage(i);
      page->SetSize(page->GetBestSize());
      page->Layout();
    }
  }
  for (wxWindow* child : window->GetChildren()) LayOutBookPages(child);
}

class ModelessHelpFrame : public wxHtmlHelpFrame {
 public:
  explicit ModelessHelpFrame(wxHtmlHelpData* data) : wxHtmlHelpFrame(data) {}

  // Asked for whenever the viewer shows a page while a dialog is modal.
  void AddGrab() override {}

  // The contents, index and search pages are laid out before the window first shows.
  bool Show(bool show = true) override {
    if (show && !m_bLaidOut) {
      m_bLaidOut = true;
      LayOutBookPages(this);
    }
    return wxHtmlHelpFrame::Show(show);
  }

 private:
  bool m_bLaidOut = false;
};

}  // namespace

wxHtmlHelpFrame* CModelessHelpController::CreateHelpFrame(wxHtmlHelpData* data) {
  // As the toolkit's own, but for the frame's class and its window group.
  auto* frame = new ModelessHelpFrame(data);
  frame->SetController(this);
  frame->SetTitleFormat(m_titleFormat);
  frame->Create(m_parentWindow, wxID_ANY, wxEmptyString, m_FrameStyle, m_Config, m_ConfigRoot);
  frame->SetShouldPreventAppExit(m_shouldPreventAppExit);
  PutInOwnWindowGroup(*frame);
  m_helpFrame = frame;
  return frame;
}
