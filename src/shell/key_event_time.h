#pragma once
// The time a key event happened, on the GetTimeMs() scale, so that a blow sounds a fixed
// latency after the key was pressed however late the UI thread handles it.
//
// X servers and Wayland compositors on Linux stamp input events in milliseconds of
// CLOCK_MONOTONIC, truncated to 32 bits: the clock that steady_clock reads. A stamp that cannot
// be of that clock (0, ahead of it, or older than kMaxKeyEventAgeMs, as from a display on
// another machine) is not trusted, and the time the handler started stands in for it.

#include <cstdint>

inline constexpr uint32_t kMaxKeyEventAgeMs = 1000;

// eventMs: the window system's stamp; nowNs and timeBaseNs: steady_clock now and at
// GetTimeMs() 0, in nanoseconds since its epoch; fallbackMs: GetTimeMs() now.
uint32_t KeyEventStampMs(uint32_t eventMs, int64_t nowNs, int64_t timeBaseNs, uint32_t fallbackMs);

// The same for an event being handled now.
uint32_t KeyEventStampMs(uint32_t eventMs);
