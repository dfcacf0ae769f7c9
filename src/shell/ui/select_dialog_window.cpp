/*
 * Shows a CSelectDialog's rows in a single-choice list and reports the user's pick back to it.
 * FillList loads the rows and the initial row, each selection change goes to the model at once,
 * and OK or a double click passes the final selection and closes. Choose builds such a model from
 * plain strings for callers that only want an index.
 */
#include "shell/ui/select_dialog_window.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>

#include "platform/ui/wx_user_prompts.h"

CSelectDialogWindow::CSelectDialogWindow(wxWindow* parent, CSelectDialog& model)
    : wxDialog(parent, kSelectDialogTemplate, kSelectDialogCaption), m_model(model) {
  m_pList = new wxListBox(this, IDC_SELECT_LIST, wxDefaultPosition,
                          ConvertDialogToPixels(wxSize(110, 121)), 0, nullptr,
                          wxLB_SINGLE | wxLB_ALWAYS_SB);
  auto* buttons = new wxStdDialogButtonSizer();
  auto* ok = new wxButton(this, wxID_OK);
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL));
  buttons->Realize();
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_pList, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  // Cancel has no handler here; wxDialog's own handling of wxID_CANCEL ends the dialog with that
  // code.
  Bind(wxEVT_BUTTON, &CSelectDialogWindow::OnOK, this, wxID_OK);
  Bind(wxEVT_LISTBOX, &CSelectDialogWindow::OnSelChange, this, IDC_SELECT_LIST);
  Bind(wxEVT_LISTBOX_DCLICK, &CSelectDialogWindow::OnOK, this, IDC_SELECT_LIST);
}

void CSelectDialogWindow::FillList() {
  m_pList->Clear();
  for (const CSelectDialog::Row& row : m_model.GetRows()) m_pList->Append(FromCp1252(row.text));
  const int initial = m_model.GetInitialRow();
  if (initial >= 0) {
    m_pList->SetSelection(initial);
    m_pList->EnsureVisible(initial);
  }
}

int CSelectDialogWindow::ShowModal() {
  FillList();
  // The keyboard goes to the list at once, preselected or not.
  m_pList->SetFocus();
  return wxDialog::ShowModal();
}

void CSelectDialogWindow::OnSelChange(wxCommandEvent&) {
  m_model.OnSelChange(m_pList->GetSelection());
}

void CSelectDialogWindow::OnOK(wxCommandEvent&) {
  // With no row selected, this passes wxNOT_FOUND (-1).
  m_model.OnOK(m_pList->GetSelection());
  EndModal(wxID_OK);
}

int WxSelectDialog::Choose(const std::vector<std::string>& items, int preselect) {
  CSelectDialog model(1);
  for (const std::string& item : items) model.AddItem(item);
  model.SetSelection(preselect);
  CSelectDialogWindow dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, model);
  // Cancel or closing the window gives -1 without reading the model.
  if (dialog.ShowModal() != wxID_OK) return -1;
  return model.m_nSelection;
}
