/*
 * Fakes a modem-line driver whose state sits under one mutex: line levels, per-line transition
 * counts and a sticky error. Test threads change that state through Toggle and HangUp, and each of
 * these bumps an eventfd that a blocked WaitForLines polls. ModemLinePort wraps a driver in a
 * ModemLineWaiter and answers only the modem-line calls.
 */
#include "platform/fake_modem_driver.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

FakeModemDriver::FakeModemDriver(bool counts, bool waits)
    : m_counts(counts), m_waits(waits), m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

FakeModemDriver::~FakeModemDriver() {
  if (m_wake >= 0) ::close(m_wake);
}

int FakeModemDriver::ReadLines(uint32_t& status) {
  ++reads;
  std::lock_guard lock(m_mutex);
  if (m_error) return m_error;
  status = m_lines;
  return 0;
}

int FakeModemDriver::ReadCounts(ModemCounts& counts) {
  if (!m_counts) return ENOTTY;
  std::lock_guard lock(m_mutex);
  if (m_error) return m_error;
  counts = m_count;
  return 0;
}

int FakeModemDriver::WaitForLines(uint32_t mask) {
  if (!m_waits) return ENOTTY;
  ++waits;
  std::function<void()> action;
  {
    std::lock_guard lock(m_mutex);
    // Taken out under the lock and run without it, so the action may itself call Toggle or HangUp;
    // it runs only once.
    action.swap(m_atNextWait);
  }
  if (action) action();
  ModemCounts from;
  {
    std::lock_guard lock(m_mutex);
    // The counters are taken after the action runs, so a change made by the action does not end
    // this wait.
    from = m_count;
  }
  for (;;) {
    {
      std::lock_guard lock(m_mutex);
      if (m_error) return m_error;
      if (CountedPast(from, mask)) return 0;
    }
    // A change made after the check above still leaves the eventfd readable, so poll returns at
    // once and the change is not missed; the read then drains the eventfd.
    pollfd fd{m_wake, POLLIN, 0};
    if (::poll(&fd, 1, -1) < 0) return errno;  // EINTR when the alarm ends it
    uint64_t n = 0;
    [[maybe_unused]] ssize_t r = ::read(m_wake, &n, sizeof n);
  }
}

bool FakeModemDriver::CountedPast(const ModemCounts& from, uint32_t mask) const {
  return ((mask & MS_CTS_ON) && m_count.cts != from.cts) ||
         ((mask & MS_DSR_ON) && m_count.dsr != from.dsr) ||
         ((mask & MS_RLSD_ON) && m_count.dcd != from.dcd);
}

void FakeModemDriver::Toggle(uint32_t bit, int transitions) {
  {
    std::lock_guard lock(m_mutex);
    uint32_t& count = bit == MS_CTS_ON ? m_count.cts : bit == MS_DSR_ON ? m_count.dsr : m_count.dcd;
    // Each transition flips the level and counts once, so Toggle(MS_CTS_ON, 2) leaves CTS as it
    // was but still ends a wait on CTS.
    for (int i = 0; i < transitions; ++i) {
      m_lines ^= bit;
      ++count;
    }
  }
  Wake();
}

void FakeModemDriver::AtNextWaitStart(std::function<void()> action) {
  std::lock_guard lock(m_mutex);
  m_atNextWait = std::move(action);
}

void FakeModemDriver::HangUp() {
  {
    std::lock_guard lock(m_mutex);
    m_error = EIO;
  }
  Wake();
}

void FakeModemDriver::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t r = ::write(m_wake, &one, sizeof one);
}

// m_driver is declared before m_lines, so it is set before the waiter is built on it.
ModemLinePort::ModemLinePort(std::shared_ptr<IModemLineDriver> driver)
    : m_driver(std::move(driver)), m_lines(*m_driver) {}

int ModemLinePort::Open(int, SerialAccess) {
  m_open = true;
  // The COM number is ignored, and each open resets the waiter.
  m_lines.Reset();
  return 0;
}

bool ModemLinePort::GetModemStatus(uint32_t& status) {
  m_error = m_open ? m_lines.GetModemStatus(status) : EBADF;
  return m_error == 0;
}

SerialResult ModemLinePort::WaitModemChange(uint32_t& seen, uint32_t mask, uint32_t timeoutMs,
                                            std::stop_token stop) {
  if (!m_open) {
    m_error = EBADF;
    return SerialResult::Failed;
  }
  return m_lines.Wait(seen, mask, timeoutMs, std::move(stop), m_error);
}

SerialResult ModemLinePort::Read(uint8_t*, std::size_t, std::size_t& got, std::stop_token) {
  got = 0;
  m_error = ENOTSUP;
  return SerialResult::Failed;
}

SerialResult ModemLinePort::Write(const uint8_t*, std::size_t, uint32_t) {
  m_error = ENOTSUP;
  return SerialResult::Failed;
}
