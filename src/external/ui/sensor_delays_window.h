#pragma once
// "Sensor Delays" on screen: a delay box and spin for each of the 16 bells, four to a line,
// "Vesk Applies Delays (no MBI)", the two double-clappering boxes, and Apply, OK and Cancel.
// It only moves values between its controls and the CConcentratorDelaysDialog it shows, whose
// checks decide whether OK or Apply closes it.

#include <array>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>

#include "external/sensor_delays_dialog.h"
#include "external/ui/ext_dialog_parts.h"

class CSensorDelaysWindow : public wxDialog {
 public:
  CSensorDelaysWindow(wxWindow* parent, CConcentratorDelaysDialog& model);
  int ShowModal() override;
  wxTextCtrl* DelayBox(int i) const { return m_delay[static_cast<std::size_t>(i)].box; }
  wxTextCtrl* TrebleBox() const { return m_treble.box; }
  wxCheckBox* ApplyDelays() const { return m_pApplyDelays; }
  wxButton* ApplyButton() const { return m_pApply; }

 private:
  void Accept(bool apply);

  CConcentratorDelaysDialog& m_model;
  std::array<NumberSpin, kSensorDelays> m_delay{};
  NumberSpin m_treble, m_tenor;
  wxCheckBox* m_pApplyDelays;
  wxButton* m_pApply;
};
