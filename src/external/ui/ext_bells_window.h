#pragma once
// "External Bells" on screen: two columns of eight bell rows (port, signal and the bell rung,
// each a spin with its box), the Control Signals group, the debounce time, and Reset 1:1
// Mappings, Clear Mappings, Sensor Delays, Discover Ports, OK and Cancel. It only moves values
// between its controls and the CExtConnectionsDialog it shows.

#include <array>
#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>

#include "external/ext_bells_dialog.h"
#include "external/ui/ext_dialog_parts.h"
#include "options/ui/option_spin_box.h"

class COptions;

class CExtBellsWindow : public wxDialog {
 public:
  CExtBellsWindow(wxWindow* parent, CExtConnectionsDialog& model, const COptions& options);
  int ShowModal() override;
  OptionSpinBox& Port(int row) { return *m_pPort[static_cast<std::size_t>(row)]; }
  OptionSpinBox& MapTo(int row) { return *m_pMapTo[static_cast<std::size_t>(row)]; }
  wxTextCtrl* RingOnBox() const { return m_ringOn.box; }
  wxTextCtrl* DebounceBox() const { return m_debounce.box; }
  wxButton* ResetButton() const { return m_pReset; }
  wxButton* SensorDelaysButton() const { return m_pSensorDelays; }
  wxButton* DiscoverButton() const { return m_pDiscover; }

 private:
  void ShowRows();
  void OnOK();
  void OnSensorDelays();

  CExtConnectionsDialog& m_model;
  const COptions& m_options;
  std::array<std::unique_ptr<OptionSpinBox>, kExtBellRows> m_pPort, m_pSignal, m_pMapTo;
  NumberSpin m_ringOn, m_ringOf, m_debounce;
  wxCheckBox* m_pActiveHigh;
  wxButton* m_pReset;
  wxButton* m_pSensorDelays;
  wxButton* m_pDiscover;
};
