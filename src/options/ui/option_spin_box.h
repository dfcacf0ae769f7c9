#pragma once
// A spin with a read-only box beside it that shows the spin's value as the dialog's model
// words it (a time, "Off", a note name): the spin is the only way to change the value.

#include <functional>
#include <string>

#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "options/option_spins.h"

class OptionSpinBox {
 public:
  // The label (with its access key; none when empty), the box and the spin in a row added to
  // `sizer`.
  // `onSpin` gets each new position and answers what to show.
  OptionSpinBox(wxWindow* parent, wxSizer* sizer, const wxString& label, int boxChars,
                std::function<SpinState(int)> onSpin);
  void Show(const SpinState& state);
  wxSpinButton* Spin() const { return m_pSpin; }
  wxTextCtrl* Box() const { return m_pBox; }

 private:
  wxTextCtrl* m_pBox;
  wxSpinButton* m_pSpin;
};
