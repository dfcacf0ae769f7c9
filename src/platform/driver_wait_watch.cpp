/*
 * Runs each scheduled Look's OnDue on one background thread at or after its due time. Schedule and
 * Withdraw share m_pending with Run under m_mutex. Run takes the earliest due entry, marks it in
 * m_running and calls OnDue with the lock released, so Withdraw can wait for a running look to
 * end. The thread sleeps until the earliest due time, and Schedule wakes it only when a new entry
 * is due sooner than that.
 */
#include "platform/driver_wait_watch.h"

#include <algorithm>

std::shared_ptr<DriverWaitWatch> DriverWaitWatch::Shared() {
  // Never destroyed, so that a port thread still ending after main() returns finds it whole.
  struct Holder {
    std::mutex mutex;
    std::weak_ptr<DriverWaitWatch> watch;
  };
  // The holder is never freed and keeps only a weak_ptr, so the watch is destroyed when its last
  // user lets go and a fresh one is made on the next call.
  static Holder& holder = *new Holder;
  std::lock_guard lock(holder.mutex);
  std::shared_ptr<DriverWaitWatch> watch = holder.watch.lock();
  if (!watch) {
    watch = std::make_shared<DriverWaitWatch>();
    holder.watch = watch;
  }
  return watch;
}

DriverWaitWatch::DriverWaitWatch() : m_thread([this](std::stop_token stop) { Run(stop); }) {}

// The thread, destroyed first, is asked to stop and joined.
DriverWaitWatch::~DriverWaitWatch() = default;

void DriverWaitWatch::Schedule(Look& look, Clock::time_point due) {
  std::lock_guard lock(m_mutex);
  m_pending.push_back({&look, due});
  // While the thread is awake m_wakeAt is min, so no notify is needed: the thread rescans before
  // it sleeps again.
  if (due < m_wakeAt) {
    ++m_changes;
    m_cv.notify_all();
  }
}

void DriverWaitWatch::Withdraw(Look& look) {
  std::unique_lock lock(m_mutex);
  std::erase_if(m_pending, [&](const Pending& p) { return p.look == &look; });
  m_cv.wait(lock, [&] { return m_running != &look; });
}

void DriverWaitWatch::Run(std::stop_token stop) {
  std::unique_lock lock(m_mutex);
  while (!stop.stop_requested()) {
    const auto next = std::min_element(
        m_pending.begin(), m_pending.end(),
        [](const Pending& a, const Pending& b) { return a.due < b.due; });
    if (next != m_pending.end() && next->due <= Clock::now()) {
      Look* const look = next->look;
      m_running = look;
      m_pending.erase(next);
      lock.unlock();
      look->OnDue();
      lock.lock();
      m_running = nullptr;
      m_cv.notify_all();  // a Withdraw may wait for this look to end
      continue;
    }
    // The thread wakes early only when m_changes moves past this snapshot, or when it is asked to
    // stop.
    const uint64_t changes = m_changes;
    const auto changed = [&] { return m_changes != changes; };
    if (next == m_pending.end()) {
      m_wakeAt = Clock::time_point::max();
      m_cv.wait(lock, stop, changed);
    } else {
      m_wakeAt = next->due;
      m_cv.wait_until(lock, stop, m_wakeAt, changed);
    }
    m_wakeAt = Clock::time_point::min();
  }
}
