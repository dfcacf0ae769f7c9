#pragma once
// The Start button of the bells view: a push button in the middle of the chamber whose caption
// says what pressing it does next.

#include <string>

inline constexpr int kStartButtonId = 998;

// 0 "Start", 1 "Go", 2 "Rounds", 3 no caption. Go cannot be asked for while the ringing cannot
// go into changes: the button then offers Rounds.
inline int StartButtonState(int requested, bool canGo) {
  return requested == 1 && !canGo ? 2 : requested;
}

inline std::string StartButtonCaption(int state) {
  switch (state) {
    case 0: return "Start";
    case 1: return "Go";
    case 2: return "Rounds";
    default: return "";
  }
}
