#pragma once
// Get from microSIRIL Library, for the Add Method dialog: the library chosen from the index
// "ms.mu" (or, without one, from a file dialog in "MsLib"), then one of its methods, by typing
// its name with completion or by browsing the whole list in a scrolling text window; the
// Add Method fields are then filled from that line.

#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "methods/ms_library.h"

class CAddMethodDialog;
class CTextScrollWndWindow;

// Makes the Add Method dialog's library button work (for the run of the program).
void InstallLibraryPicker();

// The whole list of a library's methods; a double click or a character key chooses a line.
class CMSBrowser : public wxDialog {
 public:
  CMSBrowser(wxWindow* parent, const std::vector<std::string>& lines);
  ~CMSBrowser() override;
  int m_nResult = -1;
  CTextScrollWndWindow* ScrollWindow() const { return m_pScroll; }

 private:
  class Notify;
  std::vector<std::string> m_lines;
  int m_nCount;
  CTextScrollWndWindow* m_pScroll;
  Notify* m_pNotify;
};

// "Type method name": the name box with completion, Browse, OK and Cancel.
class CGetMSLineDialog : public wxDialog {
 public:
  CGetMSLineDialog(wxWindow* parent, const std::vector<std::string>& lines);
  CGetMSLineModel& Model() { return m_model; }
  wxTextCtrl* NameEdit() const { return m_pEdit; }

 private:
  void OnNameChange(wxCommandEvent& event);
  void OnBrowse(wxCommandEvent& event);

  const std::vector<std::string>& m_lines;
  CGetMSLineModel m_model;
  wxTextCtrl* m_pEdit;
  bool m_bInNameChange = false;
};
