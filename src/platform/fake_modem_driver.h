#pragma once
// A tty driver's modem lines for tests and benchmarks, which have no serial hardware: lines a
// test changes, counted like the kernel counts them, and a wait that sleeps until a change and
// that a signal ends, as TIOCMIWAIT does. Like the kernel's, the wait takes the counters as they
// stand when it begins and sleeps until one of its lines counts past them, so a change made
// just before it began does not end it. It can be made to lack the counters or the wait, as a
// pseudo-terminal or a plain USB adapter does. ModemLinePort puts a port around it, so that a
// port monitor can run on it. Thread-safe.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/modem_line_wait.h"

class FakeModemDriver : public IModemLineDriver {
 public:
  FakeModemDriver(bool counts, bool waits);
  ~FakeModemDriver() override;
  FakeModemDriver(const FakeModemDriver&) = delete;
  FakeModemDriver& operator=(const FakeModemDriver&) = delete;

  int ReadLines(uint32_t& status) override;
  int ReadCounts(ModemCounts& counts) override;
  int WaitForLines(uint32_t mask) override;

  // The line (CTS, DSR or RLSD) goes through `transitions` changes at once.
  void Toggle(uint32_t bit, int transitions);
  // The next wait runs `action` just before it takes the counters: a change made there lands
  // after the caller's last look at the lines and before the driver's wait began.
  void AtNextWaitStart(std::function<void()> action);
  void HangUp();  // every later call fails with EIO

  std::atomic<int> reads{0};  // ReadLines calls
  std::atomic<int> waits{0};  // waits begun in the driver

 private:
  void Wake();
  // A line in `mask` has counted past `from`.
  bool CountedPast(const ModemCounts& from, uint32_t mask) const;

  const bool m_counts, m_waits;
  std::mutex m_mutex;
  uint32_t m_lines = 0;
  ModemCounts m_count;
  int m_error = 0;
  std::function<void()> m_atNextWait;
  int m_wake = -1;  // eventfd written at each change
};

// A port with modem lines only, on a driver; COM numbers are not looked at.
class ModemLinePort : public ISerialPort {
 public:
  explicit ModemLinePort(std::shared_ptr<IModemLineDriver> driver);

  int Open(int, SerialAccess) override;
  void Close() override { m_open = false; }
  bool IsOpen() const override { return m_open; }
  bool SetDataFormat() override { return m_open; }
  bool SetControlFormat() override { return m_open; }
  bool SetDtr(bool) override { return m_open; }
  bool GetModemStatus(uint32_t& status) override;
  SerialResult WaitModemChange(uint32_t& seen, uint32_t mask, uint32_t timeoutMs,
                               std::stop_token stop) override;
  SerialResult Read(uint8_t*, std::size_t, std::size_t& got, std::stop_token) override;
  SerialResult Write(const uint8_t*, std::size_t, uint32_t) override;
  int LastError() const override { return m_error; }

 private:
  std::shared_ptr<IModemLineDriver> m_driver;
  ModemLineWaiter m_lines;
  bool m_open = false;
  int m_error = 0;
};
