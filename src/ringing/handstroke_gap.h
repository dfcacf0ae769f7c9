#pragma once
// The handstroke gap option in blows, as the timing uses it. An option file may hold anything:
// a gap that is not a number or below 0 counts as none, and a huge one is held to 100 blows,
// so that every interval worked out from it is a whole positive number of milliseconds.

#include <algorithm>
#include <cmath>

#include "options/options.h"

inline float HandstrokeGapBlows() {
  const float g = g_pOptions != nullptr ? g_pOptions->GetHandstrokeGap() : 1.0f;
  return std::isfinite(g) && g > 0 ? std::min(g, 100.0f) : 0.0f;
}
