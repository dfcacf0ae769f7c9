#pragma once
// The "Select one ..." dialog on screen: a list over OK and Cancel. The arrow keys move in
// the list, Enter or a double click chooses, Escape cancels. The logic (rows, item data, the
// answer) is CSelectDialog's.

#include <wx/dialog.h>
#include <wx/listbox.h>

#include "ringing/doc_links.h"
#include "shell/select_dialog.h"

class CSelectDialogWindow : public wxDialog {
 public:
  CSelectDialogWindow(wxWindow* parent, CSelectDialog& model);

  // Fills the list from the model and selects its preselected row, then runs; wxID_OK or
  // wxID_CANCEL. After OK the model's m_nSelection holds the answer.
  int ShowModal() override;
  wxListBox* GetList() const { return m_pList; }

 private:
  void FillList();
  void OnOK(wxCommandEvent& event);
  void OnSelChange(wxCommandEvent& event);

  CSelectDialog& m_model;
  wxListBox* m_pList;
};

// The document's chooser: a sorted "Select one ..." over the main window.
class WxSelectDialog : public ISelectDialog {
 public:
  int Choose(const std::vector<std::string>& items, int preselect) override;
};
