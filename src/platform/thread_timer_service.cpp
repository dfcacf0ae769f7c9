#include "platform/thread_timer_service.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>

#include "platform/clock.h"

CThreadTimerService::CThreadTimerService() { m_timers.reserve(64); }

CThreadTimerService::~CThreadTimerService() { Stop(); }

std::chrono::steady_clock::time_point CThreadTimerService::DeadlineFor(uint32_t delayMs) {
  // A timer set when GetTimeMs() reads T fires as it turns T+delay. Ticks then land on the
  // millisecond their posts are stamped with, so a sound started by a tick is timed from its
  // true deadline, not from a stamp up to 1 ms off it.
  const auto base = GetTimeBase();
  const auto sinceBase = std::chrono::floor<std::chrono::milliseconds>(Clock::now() - base);
  return base + sinceBase + std::chrono::milliseconds(delayMs);
}

uint32_t CThreadTimerService::DueMs(Clock::time_point deadline) {
  // Deadlines lie on whole milliseconds of GetTimeMs(), which wraps as a uint32_t.
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(deadline - GetTimeBase()).count();
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

TimerId CThreadTimerService::SetEvent(uint32_t delayMs, uint32_t /*resolutionMs*/, TimerProc proc,
                                      uintptr_t userValue, TimerKind kind) {
  if (delayMs == 0 || delayMs > kMaxTimerDelayMs || !proc) return 0;
  // The delay counts from the call, not from when the lock was had or the thread started.
  const auto deadline = DeadlineFor(delayMs);
  const auto period = std::chrono::milliseconds(delayMs);
  std::lock_guard lock(m_mutex);
  if (!m_thread.joinable()) {
    // A callback finishing while Stop joins its thread: the service is stopping under it.
    if (std::this_thread::get_id() == m_threadId) return 0;
    const uint64_t generation = m_generation;
    m_thread = std::thread([this, generation] { Run(generation); });
    m_threadId = m_thread.get_id();
  }
  TimerId id = m_nextId++;
  if (m_nextId == 0) m_nextId = 1;
  m_timers.push_back(Timer{id, deadline,
                           kind == TimerKind::OneShot ? Clock::duration(0) : Clock::duration(period),
                           kind == TimerKind::PeriodicEveryTick, proc, userValue});
  m_wake.notify_one();
  return id;
}

void CThreadTimerService::WaitWhileFiring(std::unique_lock<std::mutex>& lock, TimerId id) {
  // A callback may kill its own timer; waiting for itself would never end.
  if (std::this_thread::get_id() == m_threadId) return;
  m_fired.wait(lock, [&] { return m_firing != id; });
}

bool CThreadTimerService::KillEvent(TimerId id) {
  if (id == 0) return false;
  std::unique_lock lock(m_mutex);
  auto it =
      std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.id == id; });
  const bool found = it != m_timers.end();
  if (found) {
    *it = m_timers.back();
    m_timers.pop_back();
    m_wake.notify_one();
  }
  const bool firing = m_firing == id;
  WaitWhileFiring(lock, id);
  return found || firing;
}

bool CThreadTimerService::IsActive(TimerId id) const {
  std::lock_guard lock(m_mutex);
  return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.id == id; });
}

std::optional<uint32_t> CThreadTimerService::GetMinPeriod() const {
  timespec res{};
  if (clock_getres(CLOCK_MONOTONIC, &res) != 0) return std::nullopt;
  const uint64_t ns =
      static_cast<uint64_t>(res.tv_sec) * 1000000000u + static_cast<uint64_t>(res.tv_nsec);
  return static_cast<uint32_t>(std::max<uint64_t>(1, (ns + 999999) / 1000000));
}

void CThreadTimerService::Stop() {
  std::thread thread;
  {
    std::unique_lock lock(m_mutex);
    m_timers.clear();
    if (std::this_thread::get_id() == m_threadId) return;  // from a callback: just cancel
    ++m_generation;                                        // the running thread sees this and ends
    thread = std::move(m_thread);
    m_wake.notify_all();
  }
  // Joining also waits for a callback under way. Until the thread has ended it stays the
  // timer thread, so that such a callback may still kill its own timer without waiting for
  // itself.
  if (thread.joinable()) thread.join();
  std::lock_guard lock(m_mutex);
  if (!m_thread.joinable()) m_threadId = {};
}

void CThreadTimerService::Run(uint64_t generation) {
  // The kernel may round a sleep up by the thread's timer slack (50 us by default); ask for
  // the least it allows, so that ticks land on their deadlines.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  // Ask for a modest real-time priority so that a busy desktop does not hold back a blow.
  // Most users may not have it (it takes an rtprio limit or the capability); then the thread
  // runs at the normal priority. The thread only sleeps and posts, so it cannot starve others.
  sched_param param{};
  param.sched_priority = std::min(10, sched_get_priority_max(SCHED_FIFO));
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
  std::unique_lock lock(m_mutex);
  while (generation == m_generation) {
    if (m_timers.empty()) {
      m_wake.wait(lock);
      continue;
    }
    auto due =
        std::min_element(m_timers.begin(), m_timers.end(),
                         [](const Timer& a, const Timer& b) { return a.deadline < b.deadline; });
    const auto now = Clock::now();
    if (now < due->deadline) {
      // Sleep to the absolute deadline; an added or killed timer wakes us to look again.
      m_wake.wait_until(lock, due->deadline);
      continue;
    }
    const Timer fire = *due;
    if (fire.period == Clock::duration(0)) {
      *due = m_timers.back();
      m_timers.pop_back();
    } else {
      // Keep to the grid of deadlines. When the thread was held up past the next deadline
      // too, a timer that keeps every tick fires for each in turn, at once; for any other
      // the ticks that are already over are not fired in a burst: this late tick stands for
      // them.
      auto next = fire.deadline + fire.period;
      if (!fire.everyTick && next <= now) next += ((now - next) / fire.period + 1) * fire.period;
      due->deadline = next;
    }
    m_firing = fire.id;
    lock.unlock();
    fire.proc(fire.id, fire.userValue, DueMs(fire.deadline));
    lock.lock();
    m_firing = 0;
    m_fired.notify_all();
  }
}
