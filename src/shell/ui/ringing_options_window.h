#pragma once
// "Ringing Options" on screen. It only moves values between its controls and the
// CRingingOptionsDialog it shows; the spins change the model as they move.

#include <memory>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>

#include "shell/ringing_options_dialog.h"
#include "options/ui/option_spin_box.h"

class CRingingOptionsWindow : public wxDialog {
 public:
  CRingingOptionsWindow(wxWindow* parent, CRingingOptionsDialog& model);
  // Shows the model's values, then runs; wxID_OK (the model then holds the values) or
  // wxID_CANCEL.
  int ShowModal() override;

  wxCheckBox* TenorBehindBox() const { return m_pTenorBehind; }
  OptionSpinBox& PealTime() { return *m_pPealTime; }
  OptionSpinBox& Bells() { return *m_pBells; }

 private:
  void OnOK(wxCommandEvent& event);

  CRingingOptionsDialog& m_model;
  wxRadioButton* m_pManual[2];
  wxRadioButton* m_pMode[3];
  wxCheckBox* m_pTenorBehind;
  wxCheckBox* m_pNonConducted;
  wxCheckBox* m_pAutoStartInSync;
  wxCheckBox* m_pKeyUpDown;
  wxCheckBox* m_pWithStart;
  std::unique_ptr<OptionSpinBox> m_pGap, m_pBells, m_pPealTime, m_pAutoGo;
};
