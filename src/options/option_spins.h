#pragma once
// What the option dialogs share: a spin with its range, position and the text its read-only
// box shows, and the range check of a number typed into a box, with the messages a ringer
// gets when it fails.

#include <string>

struct SpinState {
  int nLow = 0;
  int nHigh = 0;
  int nPos = 0;
  std::string strText;
};

// The number in `text` (blanks around it allowed) when it lies in low..high; otherwise false,
// with *message saying what is wanted.
bool ParseIntInRange(const std::string& text, int low, int high, int* value, std::string* message);
