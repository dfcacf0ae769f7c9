#pragma once
// The post time of the UI event being handled (the timer tick that rang a bell, or the key
// press). Sounds started while handling it are stamped with it, so that they sound a fixed
// latency after the event happened rather than after the UI thread got round to it.

#include <chrono>
#include <cstdint>
#include <optional>

// Marks the event being handled on this thread for the lifetime of the scope.
class EventTimeScope {
 public:
  explicit EventTimeScope(uint32_t postTimeMs);
  ~EventTimeScope();
  EventTimeScope(const EventTimeScope&) = delete;
  EventTimeScope& operator=(const EventTimeScope&) = delete;

 private:
  std::optional<uint32_t> m_previous;
};

// The post time (GetTimeMs() scale) of the event being handled, or nullopt outside any.
std::optional<uint32_t> CurrentEventTime();
// The stamp to give a sound started now: the event's post time, else GetTimeMs().
uint32_t SoundStampMs();
// The steady_clock instant of a GetTimeMs() stamp.
std::chrono::steady_clock::time_point StampToSteady(uint32_t stampMs);
