#pragma once
// The striking review as the screen shows it: its backstroke rows are shaded right across the
// window, so lines of that shade tell the review is up and how many rows it holds.

#include <cstdint>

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

}  // namespace program
