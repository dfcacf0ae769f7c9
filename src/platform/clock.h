#pragma once
// The one clock of blows, timer posts, sensor events and striking records.

#include <chrono>
#include <cstdint>

// Milliseconds since the first call. The first call returns 1 (never 0, which callers use to
// mean "no time"); the value wraps as a uint32_t. Thread-safe; the time base is fixed once.
uint32_t GetTimeMs();

// How many ms a is after b on the wrapping clock, negative when a is before b; right for any
// two times less than 24 days apart.
inline int32_t MsAfter(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }

// The steady_clock instant at which GetTimeMs() read 0, so that a millisecond stamp can be
// turned back into a real instant (the audio mixer schedules blows by it).
std::chrono::steady_clock::time_point GetTimeBase();

// A clock that tests set and advance by hand. While one is installed GetTimeMs() reads it.
class VirtualClock {
 public:
  explicit VirtualClock(uint32_t startMs = 1);
  ~VirtualClock();
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  uint32_t Now() const;
  void Set(uint32_t ms);
  void Advance(uint32_t ms);
};
