#pragma once
// "Key Map" on screen: a one-character box for each keyboard function, Reset All, OK and
// Cancel. It only moves the keys between its boxes and the CKeyMapDialog it shows.

#include <array>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "external/key_map_dialog.h"

class CKeyMapWindow : public wxDialog {
 public:
  CKeyMapWindow(wxWindow* parent, CKeyMapDialog& model);
  int ShowModal() override;
  wxTextCtrl* KeyBox(int i) const { return m_pKeys[static_cast<std::size_t>(i)]; }

 private:
  void ShowKeys();
  void OnOK(wxCommandEvent& event);

  CKeyMapDialog& m_model;
  std::array<wxTextCtrl*, kKeyActions> m_pKeys{};
};
