/*
 * Keeps timers in a vector in order of setting, and fires them only when a test advances the
 * virtual clock. Each advance goes through FireDue, which picks the earliest timer due by the
 * target, fires it and scans again, so timers that callbacks set or kill are taken into account.
 * Construction installs the service and destruction restores the one before it.
 */
#include "platform/fake_timer_service.h"

#include <algorithm>

namespace {

// Deadlines are compared as signed differences, so the virtual clock may wrap.
bool Before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

}  // namespace

CFakeTimerService::CFakeTimerService(VirtualClock& clock)
    : m_clock(clock), m_previous(&GetTimerService()) {
  SetTimerService(this);
}

CFakeTimerService::~CFakeTimerService() { SetTimerService(m_previous); }

TimerId CFakeTimerService::SetEvent(uint32_t delayMs, uint32_t resolutionMs, TimerProc proc,
                                    uintptr_t userValue, TimerKind kind) {
  // A zero id is the failure result; ids start at 1, so the first ids handed out are never 0.
  if (m_refuseNew || delayMs == 0 || delayMs > kMaxTimerDelayMs || !proc) return 0;
  TimerId id = m_nextId++;
  m_timers.push_back(
      Timer{TimerInfo{id, delayMs, resolutionMs, userValue, kind, m_clock.Now() + delayMs}, proc});
  return id;
}

bool CFakeTimerService::KillEvent(TimerId id) {
  auto it = std::find_if(m_timers.begin(), m_timers.end(),
                         [&](const Timer& t) { return t.info.id == id; });
  if (it == m_timers.end()) return false;
  m_timers.erase(it);
  return true;
}

bool CFakeTimerService::IsActive(TimerId id) const { return Find(id) != nullptr; }

const CFakeTimerService::TimerInfo* CFakeTimerService::Find(TimerId id) const {
  for (const auto& t : m_timers)
    if (t.info.id == id) return &t.info;
  return nullptr;
}

std::vector<CFakeTimerService::TimerInfo> CFakeTimerService::ActiveTimers() const {
  std::vector<TimerInfo> out;
  for (const auto& t : m_timers) out.push_back(t.info);
  return out;
}

int CFakeTimerService::Advance(uint32_t ms) { return AdvanceTo(m_clock.Now() + ms); }

int CFakeTimerService::AdvanceTo(uint32_t target) { return FireDue(target, false); }

int CFakeTimerService::AdvanceHeldUp(uint32_t ms) {
  const uint32_t target = m_clock.Now() + ms;
  m_clock.Set(target);
  return FireDue(target, true);
}

int CFakeTimerService::FireDue(uint32_t target, bool heldUp) {
  int fired = 0;
  for (;;) {
    auto due = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
      if (!Before(target, it->info.deadline) &&
          (due == m_timers.end() || Before(it->info.deadline, due->info.deadline)))
        due = it;
    if (due == m_timers.end()) break;
    // Copied because the callback may set or kill timers, which would invalidate `due`.
    const Timer fire = *due;
    // In a normal advance the clock reads the deadline as the timer fires. In a held-up advance
    // the clock is already at the target and stays there.
    if (Before(m_clock.Now(), fire.info.deadline)) m_clock.Set(fire.info.deadline);
    if (fire.info.kind == TimerKind::OneShot) {
      m_timers.erase(due);
    } else {
      // Example: deadline 100, delay 30, held up to 200: next is 130, then 130 + ((200 - 130) / 30
      // + 1) * 30 = 220, the first deadline after the target.
      uint32_t next = fire.info.deadline + fire.info.delayMs;
      // Held up past its next deadlines too, a Periodic timer lets this tick stand for them.
      if (heldUp && fire.info.kind == TimerKind::Periodic && !Before(target, next))
        next += ((target - next) / fire.info.delayMs + 1) * fire.info.delayMs;
      due->info.deadline = next;
    }
    // Called after the timer's own entry is updated, with the deadline it fell due at.
    fire.proc(fire.info.id, fire.info.userValue, fire.info.deadline);
    ++fired;
  }
  // Once nothing more is due, the clock still ends at the target.
  if (Before(m_clock.Now(), target)) m_clock.Set(target);
  return fired;
}
