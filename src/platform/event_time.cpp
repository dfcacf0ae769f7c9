/*
 * Keeps a per-thread event time that EventTimeScope sets and then restores, so nested scopes each
 * see their own time and the outer time comes back when an inner scope ends.
 */
#include "platform/event_time.h"

#include "platform/clock.h"

namespace {
thread_local std::optional<uint32_t> t_eventTime;
}

EventTimeScope::EventTimeScope(uint32_t postTimeMs) : m_previous(t_eventTime) {
  t_eventTime = postTimeMs;
}

EventTimeScope::~EventTimeScope() { t_eventTime = m_previous; }

std::optional<uint32_t> CurrentEventTime() { return t_eventTime; }

uint32_t SoundStampMs() { return t_eventTime ? *t_eventTime : GetTimeMs(); }

std::chrono::steady_clock::time_point StampToSteady(uint32_t stampMs) {
  // Stamps wrap every 2^32 ms; take the turn of the stamp nearest to the real time now.
  const auto base = GetTimeBase();
  const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - base).count();
  const int64_t turn = int64_t{1} << 32;
  int64_t full = (nowMs / turn) * turn + stampMs;
  // Example: a now of 5*2^32 + 100 ms and a stamp of 2^32 - 50 give full = 6*2^32 - 50, more than
  // half a turn ahead, so it moves back to 150 ms before now.
  if (full - nowMs > turn / 2) full -= turn;
  else if (nowMs - full > turn / 2) full += turn;
  return base + std::chrono::milliseconds(full);
}
