#pragma once
// The striking review as the screen shows it: its backstroke rows are shaded right across the
// window, so lines of that shade tell the review is up and how many rows it holds. A touch to
// review is rung from the keyboard.

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "program_fixture.h"

namespace program {

inline constexpr uint32_t kBackstrokeShade = 0xD2FFFF;  // 0xRRGGBB

// Whether line y of the shot is a backstroke row's: shaded across a third of its width or more.
inline bool IsShadedLine(const Shot& shot, int y) {
  int shade = 0;
  for (int x = 0; x < shot.width; ++x) shade += shot.At(x, y) == kBackstrokeShade;
  return shade > shot.width / 3;
}

inline int ShadedLines(const Shot& shot) {
  int lines = 0;
  for (int y = 0; y < shot.height; ++y) lines += IsShadedLine(shot, y);
  return lines;
}

// F9 starts the bells in rounds; "j", the first keyboard bell, takes the treble and rings it
// about once a row, `blows` times; F9 again stops. One xdotool run times the keys by its own
// sleeps. `w` is the main window's id.
inline void RingATouch(const std::string& w, int blows) {
  Shell("xdotool key --window " + w + " F9 2>/dev/null");
  std::string keys = "xdotool sleep 3";
  for (int i = 0; i < blows; ++i) keys += " key --delay 0 --window " + w + " j sleep 1.81";
  Shell(keys + " key --window " + w + " F9 >/dev/null 2>&1");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
}

}  // namespace program
