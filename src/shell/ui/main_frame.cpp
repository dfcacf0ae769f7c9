#include "shell/ui/main_frame.h"

#include <wx/utils.h>

#include "platform/ui/wx_user_prompts.h"

CMainFrame::CMainFrame() : wxFrame(nullptr, wxID_ANY, "Vesk", wxDefaultPosition, wxSize(1000, 700)) {
  m_pClient = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
  m_keyBinding.Attach(this);
  m_keyBinding.Attach(m_pClient);
  m_pClient->SetFocus();
  SetDocMainWindow(this);
  SetDocFrame(this);
}

CMainFrame::~CMainFrame() {
  if (&GetDocFrame() == this) SetDocFrame(nullptr);
  if (&GetDocMainWindow() == this) SetDocMainWindow(nullptr);
}

void CMainFrame::SetCaption(const std::string& caption) { SetTitle(FromCp1252(caption)); }

int CMainFrame::SetHelpId(int helpId) {
  const int old = m_nHelpId;
  m_nHelpId = helpId;
  return old;
}

void CMainFrame::BeginWaitCursor() { wxBeginBusyCursor(); }
void CMainFrame::EndWaitCursor() { wxEndBusyCursor(); }

void CMainFrame::FocusBellsView() { m_pClient->SetFocus(); }

void CMainFrame::SetBellsViewWindow(wxWindow* window) {
  m_keyBinding.Detach(m_pClient);
  m_pClient->Destroy();
  m_pClient = window;
  m_keyBinding.Attach(m_pClient);
  SendSizeEvent();  // the one child fills the client area
  m_pClient->SetFocus();
}
