#include "shell/ui/modeless_help_controller.h"

#include <wx/html/helpfrm.h>

#include "platform/ui/wx_own_window_group.h"

namespace {

class ModelessHelpFrame : public wxHtmlHelpFrame {
 public:
  explicit ModelessHelpFrame(wxHtmlHelpData* data) : wxHtmlHelpFrame(data) {}

  // Asked for whenever the viewer shows a page while a dialog is modal.
  void AddGrab() override {}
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
