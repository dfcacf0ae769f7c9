#pragma once
// What the external-input dialogs share on screen: a number box with a spin beside it and the
// box a refused OK shows.

#include <string>

#include "options/ui/number_spin.h"

// "<caption> [on] of [of]", both from 1 to 8: the pulses counted for each action or blow, in
// a row added to `sizer`.
void AddPulseRatio(wxWindow* parent, wxSizer* sizer, const wxString& caption, NumberSpin* on,
                   NumberSpin* of);

// A message of a dialog's checks: a range message in the toolkit's own warning box, any
// other as the program's error.
void ShowRefusal(const std::string& message);
