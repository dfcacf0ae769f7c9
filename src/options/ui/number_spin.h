#pragma once
// A number box with a spin beside it, as the option dialogs have them: the box may be typed in,
// the spin sets its number, and the spin goes on from a number typed in the box, so the two
// always hold one value.

#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

struct NumberSpin {
  wxTextCtrl* box = nullptr;
  wxSpinButton* spin = nullptr;
  void Set(int value);
};

// The box (wide enough for `chars` digits) and its spin low..high, side by side in a row
// added to `sizer`.
NumberSpin AddNumberSpin(wxWindow* parent, wxSizer* sizer, int low, int high, int chars);
