#pragma once
// "External Switches" on screen: for each switch its port and signal spins and its action,
// the pulses per action, Clear Mappings and Discover Ports. It only moves values between its
// controls and the CExtSwitchesDialog it shows.

#include <array>
#include <memory>

#include <wx/choice.h>
#include <wx/dialog.h>

#include "external/ext_switches_dialog.h"
#include "external/ui/ext_dialog_parts.h"
#include "options/ui/option_spin_box.h"

class COptions;

class CExtSwitchesWindow : public wxDialog {
 public:
  CExtSwitchesWindow(wxWindow* parent, CExtSwitchesDialog& model, const COptions& options);
  int ShowModal() override;
  wxChoice* ActionList(int row) const { return m_pAction[static_cast<std::size_t>(row)]; }
  OptionSpinBox& Port(int row) { return *m_pPort[static_cast<std::size_t>(row)]; }
  NumberSpin& ActionOn() { return m_actionOn; }
  NumberSpin& ActionOf() { return m_actionOf; }

 private:
  void OnOK(wxCommandEvent& event);
  void OnDiscoverPorts(wxCommandEvent& event);

  CExtSwitchesDialog& m_model;
  const COptions& m_options;
  std::array<std::unique_ptr<OptionSpinBox>, kExtSwitchRows> m_pPort, m_pSignal;
  std::array<wxChoice*, kExtSwitchRows> m_pAction{};
  NumberSpin m_actionOn, m_actionOf;
};
