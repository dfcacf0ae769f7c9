#pragma once
// What the external-input dialogs share on screen: a number box with a spin beside it and the
// box a refused OK shows.

#include <string>

#include "options/ui/number_spin.h"

// A message of a dialog's checks: a range message in the toolkit's own warning box, any
// other as the program's error.
void ShowRefusal(const std::string& message);
