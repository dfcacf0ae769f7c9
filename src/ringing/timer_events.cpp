#include "ringing/timer_events.h"

#include <algorithm>
#include <vector>

#include "platform/clock.h"

std::atomic<int> g_nTicksPosted{0};
std::atomic<int> g_nTicksHandled{0};
std::atomic<uint32_t> g_dwLastTickPosted{0};
std::atomic<WindowHandle> g_hBellsView{0};
uint32_t g_nTimerResolution = 2;

void TimerCallback(TimerId /*id*/, uintptr_t dwUser, uint32_t dueMs) {
  const WindowHandle target = g_hBellsView.load(std::memory_order_acquire);
  if (target == 0) return;  // no view to take it: neither posted nor counted
  if ((dwUser & (TE_VOICE | TE_MOVIE)) && g_nTicksPosted.load(std::memory_order_acquire) >
                                              g_nTicksHandled.load(std::memory_order_acquire))
    return;
  g_nTicksPosted.fetch_add(1, std::memory_order_acq_rel);
  const uint32_t now = GetTimeMs();
  g_dwLastTickPosted.store(now, std::memory_order_release);
  GetUiPoster().PostFromTimer(target, WM_TIMER_EVENT, dwUser, static_cast<intptr_t>(dueMs));
}

namespace {

// The ids of the timers set through SetTickTimer (UI thread). One-shots that have fired are
// pruned now and then.
std::vector<TimerId>& TickTimers() {
  static std::vector<TimerId> ids;
  return ids;
}

}  // namespace

TimerId SetTickTimer(uint32_t delayMs, uintptr_t userValue, TimerKind kind) {
  // Only the ticks the callback may drop may merge when the timer thread is held up; a
  // stroke and every other periodic tick fires for each of its deadlines.
  if (kind == TimerKind::Periodic && !(TimerUserBits(userValue) & (TE_VOICE | TE_MOVIE)))
    kind = TimerKind::PeriodicEveryTick;
  ITimerService& service = GetTimerService();
  TimerId id = service.SetEvent(delayMs, g_nTimerResolution, TimerCallback, userValue, kind);
  if (id == 0) return 0;
  auto& ids = TickTimers();
  if (ids.size() >= 32) std::erase_if(ids, [&](TimerId t) { return !service.IsActive(t); });
  ids.push_back(id);
  return id;
}

bool KillTickTimer(TimerId id) {
  if (id == 0) return false;
  std::erase(TickTimers(), id);
  return GetTimerService().KillEvent(id);
}

void KillAllTickTimers() {
  ITimerService& service = GetTimerService();
  for (TimerId id : TickTimers()) service.KillEvent(id);
  TickTimers().clear();
}

TimerResolutionCheck CheckTimerResolution(std::optional<uint32_t> minPeriod) {
  TimerResolutionCheck check;
  if (!minPeriod) {
    check.message = "ERROR: Cannot get system time resolution!";
    return check;  // ringing goes on at the finest resolution the program asks for
  }
  check.resolution = std::max<uint32_t>(2, *minPeriod);
  if (*minPeriod > 10)
    check.message =
        "Sorry! Your PC does not support accurate timings (" + std::to_string(*minPeriod) +
        " ms), and \ncannot be used with Vesk.  Please exit from the program immediately \n"
        "and ask for your money back!";
  return check;
}
