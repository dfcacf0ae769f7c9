/*
 * Builds the Sensor Delays dialog and moves its values to and from the CConcentratorDelaysDialog
 * model. ShowModal lets the model prepare, then fills every spin and the check box from it. OK and
 * Apply both read the boxes as text and pass them to the model's OnOK or OnApply, which check
 * them. Either button closes the dialog with wxID_OK once the check passes.
 */
#include "external/ui/sensor_delays_window.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "options/ui/option_dialog_buttons.h"
#include "platform/ui/wx_user_prompts.h"

CSensorDelaysWindow::CSensorDelaysWindow(wxWindow* parent, CConcentratorDelaysDialog& model)
    : wxDialog(parent, kSensorDelaysTemplate, kSensorDelaysCaption), m_model(model) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY,
                            "Delays are from Bottom Dead Centre to Strike, in 1/100 sec"),
           0, wxALL, 10);
  // Eight columns give four label-and-spin pairs to a line. Every label except the first on a line
  // gets a 12-pixel gap before it.
  auto* grid = new wxFlexGridSizer(8, wxSize(6, 6));
  for (int i = 0; i < kSensorDelays; ++i) {
    grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format("Bell %d", i + 1)), 0,
              wxALIGN_CENTER_VERTICAL | wxLEFT, i % 4 == 0 ? 0 : 12);
    m_delay[static_cast<std::size_t>(i)] = AddNumberSpin(this, grid, 0, kMaxSensorDelay, 3);
  }
  top->Add(grid, 0, wxLEFT | wxRIGHT, 10);
  m_pApplyDelays = new wxCheckBox(this, wxID_ANY, "Vesk Applies &Delays (no MBI)");
  top->Add(m_pApplyDelays, 0, wxALL, 10);

  // The clappering spins are parented to the static box, as the contents of a static box sizer are
  // expected to be.
  auto* clappering = new wxStaticBoxSizer(wxVERTICAL, this, "Ringing Up/Down");
  wxWindow* box = clappering->GetStaticBox();
  auto* rows = new wxFlexGridSizer(2, wxSize(8, 4));
  rows->Add(new wxStaticText(box, wxID_ANY, "Treble double clappering"), 0, wxALIGN_CENTER_VERTICAL);
  m_treble = AddNumberSpin(box, rows, 0, kMaxDoubleClapper, 2);
  rows->Add(new wxStaticText(box, wxID_ANY, "Tenor double clappering"), 0, wxALIGN_CENTER_VERTICAL);
  m_tenor = AddNumberSpin(box, rows, 0, kMaxDoubleClapper, 2);
  clappering->Add(rows, 0, wxALL, 6);
  top->Add(clappering, 0, wxLEFT | wxRIGHT, 10);

  const OptionDialogButtons buttons = MakeOptionDialogButtons(this, true);
  m_pApply = buttons.apply;
  m_pApply->SetLabel("&Apply");
  top->Add(buttons.sizer, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  buttons.ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(false); });
  m_pApply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(true); });
}

int CSensorDelaysWindow::ShowModal() {
  // The model is prepared before its fields are read, so OnInitDialog has to come first.
  m_model.OnInitDialog();
  for (std::size_t i = 0; i < m_delay.size(); ++i) m_delay[i].Set(m_model.m_nDelay[i]);
  m_treble.Set(m_model.m_nTrebleClapper);
  m_tenor.Set(m_model.m_nTenorClapper);
  m_pApplyDelays->SetValue(m_model.m_bApplyDelays);
  m_delay[0].box->SetFocus();
  // Selecting the first delay lets typing replace it straight away.
  m_delay[0].box->SelectAll();
  return wxDialog::ShowModal();
}

void CSensorDelaysWindow::Accept(bool apply) {
  std::array<std::string, kSensorDelays> delays;
  for (std::size_t i = 0; i < delays.size(); ++i) delays[i] = ToCp1252(m_delay[i].box->GetValue());
  const std::string treble = ToCp1252(m_treble.box->GetValue());
  const std::string tenor = ToCp1252(m_tenor.box->GetValue());
  std::string message;
  // A refused check keeps the dialog open with whatever was typed.
  const bool ok = apply ? m_model.OnApply(delays, treble, tenor, m_pApplyDelays->GetValue(), &message)
                        : m_model.OnOK(delays, treble, tenor, m_pApplyDelays->GetValue(), &message);
  if (!ok) {
    ShowRefusal(message);
    return;
  }
  EndModal(wxID_OK);
}
