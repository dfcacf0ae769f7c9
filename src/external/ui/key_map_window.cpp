/*
 * Shows the key map as a grid of one-character boxes, one for each keyboard function, filled from
 * the CKeyMapDialog model and written back to it. ShowModal and Reset All both refill the boxes
 * from the model. OK copies the boxes back without any check and always closes the dialog.
 */
#include "external/ui/key_map_window.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "options/ui/option_dialog_buttons.h"
#include "platform/ui/wx_user_prompts.h"

CKeyMapWindow::CKeyMapWindow(wxWindow* parent, CKeyMapDialog& model)
    : wxDialog(parent, wxID_ANY, kKeyMapCaption), m_model(model) {
  // Three columns of functions, each caption beside its key.
  auto* grid = new wxFlexGridSizer(6, wxSize(8, 4));
  for (int i = 0; i < kKeyActions; ++i) {
    grid->Add(new wxStaticText(this, wxID_ANY, kKeyFunctions[static_cast<std::size_t>(i)].caption),
              0, wxALIGN_CENTER_VERTICAL);
    auto* box = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_CENTRE);
    box->SetMaxLength(1);
    // Wide enough for two wide characters plus padding, so a single key is never clipped.
    box->SetMinSize(wxSize(box->GetTextExtent("WW").x + 20, -1));
    grid->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    m_pKeys[static_cast<std::size_t>(i)] = box;
  }
  auto* reset = new wxButton(this, wxID_ANY, "Reset All");
  const OptionDialogButtons buttons = MakeOptionDialogButtons(this);
  buttons.sizer->Prepend(reset, 0);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons.sizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_model.OnResetAll();
    ShowKeys();
  });
  buttons.ok->Bind(wxEVT_BUTTON, &CKeyMapWindow::OnOK, this);
}

void CKeyMapWindow::ShowKeys() {
  // ChangeValue sets the text without sending a text-changed event.
  for (std::size_t i = 0; i < m_pKeys.size(); ++i) m_pKeys[i]->ChangeValue(FromCp1252(m_model.m_strKeys[i]));
}

int CKeyMapWindow::ShowModal() {
  ShowKeys();
  m_pKeys[0]->SetFocus();
  return wxDialog::ShowModal();
}

void CKeyMapWindow::OnOK(wxCommandEvent&) {
  for (std::size_t i = 0; i < m_pKeys.size(); ++i)
    m_model.m_strKeys[i] = ToCp1252(m_pKeys[i]->GetValue()).substr(0, 1);
  EndModal(wxID_OK);
}
