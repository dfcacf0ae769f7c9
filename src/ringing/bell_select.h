#pragma once
// The check behind the little dialog that asks for a bell number (the bells view's choice of
// the lead manual bell). The dialog itself is in ringing/ui.

#include <string>

inline constexpr char kBellSelectCaption[] = "Type a bell number";
constexpr int IDC_BELL_NUMBER = 1287;

struct BellNumberCheck {
  bool ok = false;
  int bell = 0;         // 1-based, when ok
  std::string message;  // why not, when not ok: shown while the dialog stays open
};

// Reads the number box: a whole number (blanks around it allowed) from 1 to max.
BellNumberCheck CheckBellNumber(const std::string& text, int max);
