#pragma once
// The program's main window. It shows the document's caption and keeps the help context that
// the document's dialogs set while they are open.

#include <string>

#include <wx/frame.h>

#include "ringing/doc_file_links.h"

class CMainFrame : public wxFrame, public IDocMainWindow {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // IDocMainWindow
  void SetCaption(const std::string& caption) override;
  int SetHelpId(int helpId) override;
  int GetHelpId() const { return m_nHelpId; }

 private:
  int m_nHelpId = 0;
};
