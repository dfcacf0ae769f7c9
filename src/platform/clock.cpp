#include "platform/clock.h"

#include <atomic>

namespace {

std::atomic<bool> g_virtualInstalled{false};
std::atomic<uint32_t> g_virtualNow{1};

std::chrono::steady_clock::time_point Base() {
  // A function-local static is initialised exactly once, even with threads racing to it.
  // The base is one millisecond before the first call, so that call reads 1.
  static const auto base = std::chrono::steady_clock::now() - std::chrono::milliseconds(1);
  return base;
}

}  // namespace

std::chrono::steady_clock::time_point GetTimeBase() { return Base(); }

uint32_t GetTimeMs() {
  if (g_virtualInstalled.load(std::memory_order_acquire))
    return g_virtualNow.load(std::memory_order_acquire);
  const auto base = Base();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - base)
          .count();
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

VirtualClock::VirtualClock(uint32_t startMs) {
  g_virtualNow.store(startMs, std::memory_order_release);
  g_virtualInstalled.store(true, std::memory_order_release);
}

VirtualClock::~VirtualClock() { g_virtualInstalled.store(false, std::memory_order_release); }

uint32_t VirtualClock::Now() const { return g_virtualNow.load(std::memory_order_acquire); }
void VirtualClock::Set(uint32_t ms) { g_virtualNow.store(ms, std::memory_order_release); }
void VirtualClock::Advance(uint32_t ms) { g_virtualNow.fetch_add(ms, std::memory_order_acq_rel); }
