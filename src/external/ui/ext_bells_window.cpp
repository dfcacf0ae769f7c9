/*
 * Builds the External Bells dialog and moves values between its controls and the
 * CExtConnectionsDialog model. Each spin box hands the typed value to the model and shows what the
 * model returns, and ShowRows refreshes every row from the model after a button changes the
 * mappings. The model decides OK and takes Sensor Delays back; its m_bReopenDelays flag makes an
 * applied Sensor Delays end this dialog and the delays dialog come back at the next showing.
 */
#include "external/ui/ext_bells_window.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "external/ui/port_discovery_progress.h"
#include "external/ui/sensor_delays_window.h"
#include "options/ui/option_dialog_buttons.h"
#include "platform/ui/wx_user_prompts.h"

CExtBellsWindow::CExtBellsWindow(wxWindow* parent, CExtConnectionsDialog& model,
                                 const COptions& options)
    : wxDialog(parent, wxID_ANY, kExtBellsCaption), m_model(model), m_options(options) {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  // With kPerColumn 8, column 1 covers rows 8..15 and labels them Bell 9 to Bell 16.
  constexpr int kPerColumn = kExtBellRows / 2;
  for (int column = 0; column < 2; ++column) {
    // Four columns: an empty corner cell above the bell labels, then the Port, Signal and Map To
    // heads.
    auto* grid = new wxFlexGridSizer(4, wxSize(6, 0));
    grid->Add(new wxStaticText(this, wxID_ANY, ""));
    for (const char* head : {"Port", "Signal", "Map To"})
      grid->Add(new wxStaticText(this, wxID_ANY, head), 0, wxALIGN_CENTER_HORIZONTAL);
    for (int row = column * kPerColumn; row < (column + 1) * kPerColumn; ++row) {
      const std::size_t r = static_cast<std::size_t>(row);
      grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format("Bell %d", row + 1)), 0,
                wxALIGN_CENTER_VERTICAL);
      // The lambda gives the typed value to the model and returns what the spin then shows; row is
      // captured by value because the loop variable moves on.
      m_pPort[r] = std::make_unique<OptionSpinBox>(this, grid, wxString(), 1, [this, row](int p) {
        m_model.OnPortSpin(row, p);
        return m_model.PortSpin(row);
      });
      m_pSignal[r] = std::make_unique<OptionSpinBox>(this, grid, wxString(), 4, [this, row](int p) {
        m_model.OnSignalSpin(row, p);
        return m_model.SignalSpin(row);
      });
      m_pMapTo[r] = std::make_unique<OptionSpinBox>(this, grid, wxString(), 2, [this, row](int p) {
        m_model.OnMapToSpin(row, p);
        return m_model.MapToSpin(row);
      });
    }
    columns->Add(grid, 0, column == 0 ? wxRIGHT : wxLEFT, 12);
  }

  auto* control = new wxStaticBoxSizer(wxVERTICAL, this, "Control Signals");
  wxWindow* box = control->GetStaticBox();
  // The Ring on ratio's controls are children of the group box, not of the dialog.
  AddPulseRatio(box, control, "Ring on", &m_ringOn, &m_ringOf);
  m_pActiveHigh = new wxCheckBox(box, wxID_ANY, "Sensors Active-High");
  control->Add(m_pActiveHigh, 0, wxALL, 6);

  auto* debounce = new wxBoxSizer(wxHORIZONTAL);
  debounce->Add(new wxStaticText(this, wxID_ANY, "Debounce bells/switches for"), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_debounce = AddNumberSpin(this, debounce, 0, 100, 3);
  debounce->Add(new wxStaticText(this, wxID_ANY, "millisec"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  m_pReset = new wxButton(this, wxID_ANY, "&Reset 1:1 Mappings");
  auto* clear = new wxButton(this, wxID_ANY, "&Clear Mappings");
  m_pSensorDelays = new wxButton(this, wxID_ANY, "&Sensor Delays ...");
  m_pDiscover = new wxButton(this, wxID_ANY, "&Discover Ports");
  auto* mapButtons = new wxGridSizer(2, wxSize(6, 6));
  for (wxButton* button : {m_pReset, clear, m_pSensorDelays, m_pDiscover}) mapButtons->Add(button, 0, wxEXPAND);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(debounce, 0, wxBOTTOM, 10);
  right->Add(mapButtons, 0, wxEXPAND);

  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  lower->Add(control, 0, wxRIGHT, 16);
  lower->Add(right, 0, wxALIGN_BOTTOM);

  const OptionDialogButtons buttons = MakeOptionDialogButtons(this);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(columns, 0, wxALL, 10);
  top->Add(lower, 0, wxLEFT | wxRIGHT, 10);
  top->Add(buttons.sizer, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  m_pReset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_model.OnResetMappings();
    ShowRows();
  });
  clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_model.OnClearMappings();
    ShowRows();
  });
  m_pSensorDelays->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSensorDelays(); });
  m_pDiscover->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // Hands the discovery's result to the model, then refreshes the rows, which the model may have
    // changed.
    m_model.OnPortsDiscovered(RunPortDiscovery(this, true));
    ShowRows();
  });
  buttons.ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
}

void CExtBellsWindow::ShowRows() {
  for (int row = 0; row < kExtBellRows; ++row) {
    const std::size_t r = static_cast<std::size_t>(row);
    m_pPort[r]->Show(m_model.PortSpin(row));
    m_pSignal[r]->Show(m_model.SignalSpin(row));
    m_pMapTo[r]->Show(m_model.MapToSpin(row));
  }
}

int CExtBellsWindow::ShowModal() {
  // The model's values are loaded each time the dialog is shown, not in the constructor, so
  // changes made to the model between showings appear.
  ShowRows();
  m_ringOn.Set(m_model.m_nRingOn);
  m_ringOf.Set(m_model.m_nRingOf);
  m_debounce.Set(m_model.m_nDebounce);
  m_pActiveHigh->SetValue(m_model.m_bActiveHigh);
  m_pPort[0]->Spin()->SetFocus();
  // Shown again after an Apply of Sensor Delays: so is that.
  if (m_model.m_bReopenDelays) {
    m_model.m_bReopenDelays = false;
    // CallAfter runs it once the modal loop has started, so the delays dialog opens over this one.
    CallAfter([this] { OnSensorDelays(); });
  }
  return wxDialog::ShowModal();
}

void CExtBellsWindow::OnOK() {
  // Copied before the model's OnOK, so it stays in the model even when OnOK refuses.
  m_model.m_bActiveHigh = m_pActiveHigh->GetValue();
  std::string message;
  if (!m_model.OnOK(ToCp1252(m_ringOn.box->GetValue()), ToCp1252(m_ringOf.box->GetValue()),
                    ToCp1252(m_debounce.box->GetValue()), m_options, &message)) {
    ShowRefusal(message);
    return;
  }
  EndModal(wxID_OK);
}

void CExtBellsWindow::OnSensorDelays() {
  // The delays dialog works on a copy; the model takes it back only on OK, so Cancel changes
  // nothing.
  CConcentratorDelaysDialog delays = m_model.SensorDelays();
  CSensorDelaysWindow window(this, delays);
  if (window.ShowModal() != wxID_OK) return;
  // With m_bReopenDelays set, OnOK below ends this dialog too; the next ShowModal clears the flag
  // and reopens the delays dialog.
  m_model.TakeSensorDelays(delays);
  // Apply: everything is stored and applied now, and both dialogs come back.
  if (m_model.m_bReopenDelays) OnOK();
}
