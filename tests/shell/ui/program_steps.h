#pragma once
// What a user does in the running program, as the program tests do it: waits as a hand would,
// answers a window by its title, and chooses a menu item from the keyboard.

#include <chrono>
#include <string>
#include <thread>

#include "program_fixture.h"

namespace program {

inline void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Presses the keys in the window titled `title` once it shows, and waits until it has gone;
// false when it never showed.
inline bool AnswerWindow(pid_t pid, const std::string& title, const std::string& keys) {
  const unsigned long w = FindWindow(pid, "^" + title + "$", 15);
  if (w == 0) return false;
  Shell("xdotool windowfocus --sync " + std::to_string(w) + " key " + keys + " 2>/dev/null");
  for (int i = 0; i < 100 && FindWindow(pid, "^" + title + "$", 1) != 0; ++i) Pause(50);
  return true;
}

// A menu of the main window opened by its access key (`menu`, such as "alt+o") once the window
// has the keyboard, and `keys` pressed in it.
inline void ChooseFromMenu(unsigned long mainWindow, const std::string& menu,
                           const std::string& keys) {
  Shell("xdotool windowfocus --sync " + std::to_string(mainWindow) + " 2>/dev/null");
  Pause(300);
  Shell("xdotool key " + menu + " 2>/dev/null");
  Pause(800);
  Shell("xdotool key " + keys + " 2>/dev/null");
}

}  // namespace program
