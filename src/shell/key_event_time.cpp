#include "shell/key_event_time.h"

#include <chrono>

#include "platform/clock.h"

uint32_t KeyEventStampMs(uint32_t eventMs, int64_t nowNs, int64_t timeBaseNs, uint32_t fallbackMs) {
  if (eventMs == 0) return fallbackMs;
  const int64_t nowMs = nowNs / 1'000'000;
  const uint32_t age = static_cast<uint32_t>(nowMs) - eventMs;  // wraps with the stamps
  if (age > kMaxKeyEventAgeMs) return fallbackMs;
  // The event's millisecond on the full clock, then on the GetTimeMs() scale (rounded down).
  const int64_t eventNs = (nowMs - age) * 1'000'000;
  const int64_t sinceBase = eventNs - timeBaseNs;
  if (sinceBase < 1'000'000) return fallbackMs;  // before the clock began (0 means no time)
  return static_cast<uint32_t>(sinceBase / 1'000'000);
}

uint32_t KeyEventStampMs(uint32_t eventMs) {
  const uint32_t fallback = GetTimeMs();
  const auto ns = [](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  };
  return KeyEventStampMs(eventMs, ns(std::chrono::steady_clock::now()), ns(GetTimeBase()), fallback);
}
