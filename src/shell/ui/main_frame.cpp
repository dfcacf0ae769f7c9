#include "shell/ui/main_frame.h"

#include "platform/ui/wx_user_prompts.h"

CMainFrame::CMainFrame() : wxFrame(nullptr, wxID_ANY, "Vesk", wxDefaultPosition, wxSize(1000, 700)) {
  SetDocMainWindow(this);
}

CMainFrame::~CMainFrame() {
  if (&GetDocMainWindow() == this) SetDocMainWindow(nullptr);
}

void CMainFrame::SetCaption(const std::string& caption) { SetTitle(FromCp1252(caption)); }

int CMainFrame::SetHelpId(int helpId) {
  const int old = m_nHelpId;
  m_nHelpId = helpId;
  return old;
}
