#pragma once
// What the external-input dialogs share on screen: a number box with a spin beside it (the
// box may be typed in; the spin sets it) and the box a refused OK shows.

#include <string>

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

// A message of a dialog's checks: a range message in the toolkit's own warning box, any
// other as the program's error.
void ShowRefusal(const std::string& message);
