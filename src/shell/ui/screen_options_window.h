#pragma once
// "Screen and Print Options" on screen, and "Moving Ringers" that its Set Up Pictures button
// opens. Each only moves values between its controls and its model (CScreenOptionsDialog,
// CMRConfigDialog). The colour spins wrap round and paint their box in the colour chosen.

#include <array>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "options/ui/number_spin.h"
#include "shell/mr_config_dialog.h"
#include "shell/screen_options_dialog.h"

class CScreenOptionsWindow : public wxDialog {
 public:
  CScreenOptionsWindow(wxWindow* parent, CScreenOptionsDialog& model);
  // Reads the strike point and lists the picture sets (the model's OnInitDialog), shows the
  // values, then runs.
  int ShowModal() override;

  wxComboBox* PictureSets() const { return m_pPictureSet; }
  const NumberSpin& StrikePoint() const { return m_strike; }
  wxTextCtrl* StrikePointBox() const { return m_strike.box; }
  wxCheckBox* AnticlockwiseBox() const { return m_pAnticlockwise; }

 private:
  // A labelled number box and its spin in a row of its own.
  NumberSpin AddNumberBox(wxWindow* parent, wxSizer* sizer, const wxString& label, int low,
                          int high);
  void ShowColour(int which);  // 0 treble, 1..4 trace bells
  void ShowStrikePoint();
  void OnPictureSetChosen(wxCommandEvent& event);
  void OnSetUpPictures(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);

  CScreenOptionsDialog& m_model;
  wxCheckBox* m_pAnticlockwise;
  wxCheckBox* m_pScalePictures;
  wxComboBox* m_pPictureSet;
  NumberSpin m_strike;
  wxRadioButton* m_pLayout[2];
  wxCheckBox* m_pWeighted;
  std::array<wxPanel*, 5> m_pColourBox{};
  std::array<wxSpinButton*, 5> m_pColourSpin{};
  NumberSpin m_traceBells;
  wxCheckBox* m_pLargeFont;
  wxCheckBox* m_pPrintTreble;
  wxCheckBox* m_pPrintColour;
  NumberSpin m_fontSize;
  wxRadioButton* m_pStyle[4];
};

class CMRConfigWindow : public wxDialog {
 public:
  CMRConfigWindow(wxWindow* parent, CMRConfigDialog& model);
  // Lists the folders into the 16 boxes (the model's OnInitDialog), then runs.
  int ShowModal() override;
  wxComboBox* BellBox(int bell) const { return m_pBells[static_cast<std::size_t>(bell)]; }

 private:
  void OnOK(wxCommandEvent& event);

  CMRConfigDialog& m_model;
  std::array<wxComboBox*, kRingerPictures> m_pBells{};
};
