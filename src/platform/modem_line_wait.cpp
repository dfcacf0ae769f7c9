#include "platform/modem_line_wait.h"

#include <algorithm>
#include <cerrno>

#include "platform/thread_alarm.h"

namespace {

using Clock = std::chrono::steady_clock;

// How often the lines are looked at where the driver cannot wait.
constexpr auto kLinePollInterval = std::chrono::milliseconds(1);

// The errors with which a driver says it has no such ioctl.
bool Unsupported(int error) {
  return error == ENOTTY || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

struct CountedLine {
  uint32_t bit;
  uint32_t ModemCounts::*count;
};
constexpr CountedLine kCounted[] = {
    {MS_CTS_ON, &ModemCounts::cts},
    {MS_DSR_ON, &ModemCounts::dsr},
    {MS_RLSD_ON, &ModemCounts::dcd},
};

// A line in `mask` was counted a different number of times in `a` and `b`.
bool CountedApart(const ModemCounts& a, const ModemCounts& b, uint32_t mask) {
  for (const CountedLine& line : kCounted)
    if ((line.bit & mask) && a.*line.count != b.*line.count) return true;
  return false;
}

}  // namespace

ModemLineWaiter::ModemLineWaiter(IModemLineDriver& driver) : m_driver(driver) {}
ModemLineWaiter::~ModemLineWaiter() = default;

void ModemLineWaiter::Reset() {
  m_counts = Ability::Unknown;
  m_wait = Ability::Unknown;
  m_taken = {};
  m_reported = 0;
}

int ModemLineWaiter::Snapshot(uint32_t& lines, ModemCounts& counts) {
  if (m_counts != Ability::No) {
    ModemCounts before;
    for (int tries = 0; tries < 4; ++tries) {
      const int error = m_driver.ReadCounts(before);
      if (error != 0) {
        if (!Unsupported(error)) return error;
        m_counts = Ability::No;
        break;
      }
      if (int e = m_driver.ReadLines(lines)) return e;
      if (int e = m_driver.ReadCounts(counts)) return e;
      if (counts == before) break;  // nothing moved while the lines were read
    }
    if (m_counts == Ability::Unknown) {
      // Transitions before the first look are history.
      m_counts = Ability::Yes;
      m_taken = counts;
      m_reported = lines;
    }
    if (m_counts == Ability::Yes) return 0;
  }
  counts = m_taken;
  return m_driver.ReadLines(lines);
}

int ModemLineWaiter::GetModemStatus(uint32_t& status) {
  uint32_t lines = 0;
  ModemCounts counts;
  if (int error = Snapshot(lines, counts)) return error;
  uint32_t out = lines;
  for (const CountedLine& line : kCounted) {
    if (counts.*line.count == m_taken.*line.count) continue;
    // One transition at a time, from the level last handed on.
    out = (out & ~line.bit) | (~m_reported & line.bit);
    ++(m_taken.*line.count);
  }
  m_reported = out;
  status = out;
  return 0;
}

bool ModemLineWaiter::HasNews(uint32_t seen, uint32_t mask, uint32_t lines,
                              const ModemCounts& counts) const {
  return ((lines ^ seen) & mask) || CountedApart(counts, m_taken, mask);
}

SerialResult ModemLineWaiter::Wait(uint32_t& seen, uint32_t mask, uint32_t timeoutMs,
                                   std::stop_token stop, int& error) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (stop.stop_requested()) return SerialResult::Stopped;
    uint32_t lines = 0;
    ModemCounts counts;
    if ((error = Snapshot(lines, counts)) != 0) return SerialResult::Failed;
    if (HasNews(seen, mask, lines, counts)) {
      seen = lines;
      return SerialResult::Ok;
    }
    const auto now = Clock::now();
    if (now >= deadline) return SerialResult::TimedOut;
    if (m_wait != Ability::No) {
      const int result = WaitInDriver(mask, lines, counts, deadline - now, stop);
      if (result == 0 || result == EINTR) {
        m_wait = Ability::Yes;
        continue;
      }
      if (!Unsupported(result)) {
        error = result;
        return SerialResult::Failed;
      }
      m_wait = Ability::No;
    }
    std::unique_lock lock(m_pollMutex);
    // Wakes at once on a stop request.
    m_pollCv.wait_until(lock, stop, std::min(deadline, now + kLinePollInterval),
                        [] { return false; });
  }
}

int ModemLineWaiter::WaitInDriver(uint32_t mask, uint32_t lines, const ModemCounts& counts,
                                  std::chrono::nanoseconds left, std::stop_token stop) {
  if (!m_alarm) m_alarm = std::make_unique<ThreadAlarm>();
  if (!m_alarm->IsReady()) return ENOTTY;  // nothing could end the wait: poll instead
  ThreadAlarm& alarm = *m_alarm;
  std::stop_callback wake(stop, [&alarm] { alarm.Interrupt(); });
  alarm.Arm(left);
  // A wait that ends by itself within the look's time needs no look.
  const bool look = left > kDriverWaitLook;
  if (look) {
    if (!m_watch) m_watch = DriverWaitWatch::Shared();
    m_look.driver = &m_driver;
    m_look.alarm = &alarm;
    m_look.mask = mask;
    m_look.lines = lines;
    m_look.counted = m_counts == Ability::Yes;
    m_look.counts = counts;
    m_watch->Schedule(m_look, Clock::now() + kDriverWaitLook);
  }
  // A stop that came before the alarm was armed did not interrupt anything.
  int result = EINTR;
  if (!stop.stop_requested()) result = m_driver.WaitForLines(mask);
  if (look) m_watch->Withdraw(m_look);
  alarm.Disarm();
  return result;
}

void ModemLineWaiter::DriverLook::OnDue() {
  // By now the driver has taken its counters: a change since then ends its wait by itself, and
  // one that came before, after the waiting thread last looked, is what it would sleep through.
  // A failed read wakes the waiting thread too, which then finds the error for itself.
  uint32_t nowLines = 0;
  ModemCounts nowCounts = counts;
  const bool moved = driver->ReadLines(nowLines) != 0 ||
                     (counted && driver->ReadCounts(nowCounts) != 0) ||
                     ((nowLines ^ lines) & mask) || CountedApart(nowCounts, counts, mask);
  if (moved) alarm->Interrupt();
}
