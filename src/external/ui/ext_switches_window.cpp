/*
 * Lays out the External Switches dialog and moves values between its controls and the
 * CExtSwitchesDialog model it is given. The constructor builds the controls once. ShowModal
 * reloads them from the model each time the dialog opens. OnOK hands the action choices and the
 * two pulse texts back to the model, and the model's check decides whether the dialog closes. The
 * port and signal spins report each change to the model as it happens, while the action lists and
 * pulse boxes are read only on OK.
 */
#include "external/ui/ext_switches_window.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "external/port_discovery.h"
#include "external/ui/ext_dialog_parts.h"
#include "external/ui/port_discovery_progress.h"
#include "options/options.h"
#include "options/ui/option_dialog_buttons.h"
#include "platform/ui/wx_user_prompts.h"
#include "platform/user_prompts.h"

CExtSwitchesWindow::CExtSwitchesWindow(wxWindow* parent, CExtSwitchesDialog& model,
                                       const COptions& options)
    : wxDialog(parent, kExtSwitchesTemplate, kExtSwitchesCaption),
      m_model(model),
      m_options(options) {
  // Four columns: an empty corner cell and three headers first, then for each row a label, a port
  // spin, a signal spin and an action list.
  auto* grid = new wxFlexGridSizer(4, wxSize(10, 4));
  grid->Add(new wxStaticText(this, wxID_ANY, ""));
  for (const char* head : {"Port", "Signal", "Map To"})
    grid->Add(new wxStaticText(this, wxID_ANY, head), 0, wxALIGN_CENTER_HORIZONTAL);
  wxArrayString actions;
  for (const char* name : g_strSwitchActionNames) actions.Add(name);
  for (int row = 0; row < kExtSwitchRows; ++row) {
    const std::size_t r = static_cast<std::size_t>(row);
    grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format("Switch %d", row + 1)), 0,
              wxALIGN_CENTER_VERTICAL);
    auto* port = new wxBoxSizer(wxHORIZONTAL);
    // Each spin passes its new value for this row to the model and returns the model's PortSpin
    // for the row, the same value ShowModal uses to show or hide the spin.
    m_pPort[r] = std::make_unique<OptionSpinBox>(this, port, wxString(), 2, [this, row](int p) {
      m_model.OnPortSpin(row, p);
      return m_model.PortSpin(row);
    });
    grid->Add(port);
    auto* signal = new wxBoxSizer(wxHORIZONTAL);
    m_pSignal[r] = std::make_unique<OptionSpinBox>(this, signal, wxString(), 5, [this, row](int p) {
      m_model.OnSignalSpin(row, p);
      return m_model.SignalSpin(row);
    });
    grid->Add(signal);
    m_pAction[r] = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, actions);
    grid->Add(m_pAction[r], 0, wxALIGN_CENTER_VERTICAL | wxEXPAND);
  }

  // The pulse spins are parented to the static box, because a wxStaticBoxSizer expects its
  // contents to be children of that box.
  auto* pulses = new wxStaticBoxSizer(wxHORIZONTAL, this, "Control Signals");
  wxWindow* box = pulses->GetStaticBox();
  AddPulseRatio(box, pulses, "Action on", &m_actionOn, &m_actionOf);
  auto* clear = new wxButton(this, wxID_ANY, "&Clear Mappings");
  auto* discover = new wxButton(this, wxID_ANY, "&Discover Ports");
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(pulses, 0, wxEXPAND | wxBOTTOM, 8);
  side->Add(clear, 0, wxEXPAND | wxBOTTOM, 4);
  side->Add(discover, 0, wxEXPAND);

  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(grid, 1, wxEXPAND | wxRIGHT, 12);
  columns->Add(side, 0);
  const OptionDialogButtons buttons = MakeOptionDialogButtons(this);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(columns, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons.sizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);

  // The model clears its mappings. The lists are reset here because the window only reads them
  // back on OK.
  clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_model.OnClearMappings();
    for (wxChoice* list : m_pAction) list->SetSelection(0);
  });
  discover->Bind(wxEVT_BUTTON, &CExtSwitchesWindow::OnDiscoverPorts, this);
  buttons.ok->Bind(wxEVT_BUTTON, &CExtSwitchesWindow::OnOK, this);
}

int CExtSwitchesWindow::ShowModal() {
  // Reloading on every opening makes the controls show the model as it is now, not as they were
  // left when the dialog was last closed or cancelled.
  for (int row = 0; row < kExtSwitchRows; ++row) {
    const std::size_t r = static_cast<std::size_t>(row);
    m_pPort[r]->Show(m_model.PortSpin(row));
    m_pSignal[r]->Show(m_model.SignalSpin(row));
    m_pAction[r]->SetSelection(m_model.m_nAction[r]);
  }
  m_actionOn.Set(m_model.m_nActionOn);
  m_actionOf.Set(m_model.m_nActionOf);
  m_pPort[0]->Spin()->SetFocus();
  return wxDialog::ShowModal();
}

void CExtSwitchesWindow::OnOK(wxCommandEvent&) {
  std::array<int, kExtSwitchRows> actions{};
  // GetSelection gives -1 when nothing is selected, and that is stored as the first action.
  for (std::size_t r = 0; r < actions.size(); ++r) actions[r] = std::max(0, m_pAction[r]->GetSelection());
  std::string message;
  // When the model refuses, its message is shown and the dialog stays open with the values as
  // typed.
  if (!m_model.OnOK(actions, ToCp1252(m_actionOn.box->GetValue()),
                    ToCp1252(m_actionOf.box->GetValue()), m_options, &message)) {
    ShowRefusal(message);
    return;
  }
  EndModal(wxID_OK);
}

void CExtSwitchesWindow::OnDiscoverPorts(wxCommandEvent&) {
  // Without probing, discovery runs on this thread with no progress box, and the result is shown
  // as an information message.
  const PortDiscovery found = RunPortDiscovery(this, false);
  ShowPrompt(DiscoveryMessage(found.list), PromptIcon::Information, PromptButtons::Ok,
             kPortDiscoveryCaption, true);
}
