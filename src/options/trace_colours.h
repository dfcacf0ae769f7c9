#pragma once
// The seven colours that the trace-bell and treble colour options (indexes 0..6) choose from,
// as 0x00BBGGRR values. The ringing document fills the table when it is made.

#include <array>
#include <cstdint>

#include "options/options_values.h"

extern std::array<uint32_t, kTraceColourCount> g_TraceColours;

constexpr uint32_t MakeColour(int red, int green, int blue) {
  return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 |
         static_cast<uint32_t>(blue) << 16;
}
