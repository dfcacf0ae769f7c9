#pragma once
// The modem-status input lines of a tty, read and waited for on the port's own thread.
//
// Where the driver counts each line's transitions (TIOCGICOUNT), the lines are handed on one
// transition at a time: a pulse that came and went between two reads is still seen, as an on
// and then an off. Where the driver can wait for a change (TIOCMIWAIT), a wait sleeps in the
// driver until a line changes, its time runs out or it is stopped (a ThreadAlarm ends the
// ioctl, which nothing else wakes). A driver with neither, such as a pseudo-terminal, has its
// lines looked at every millisecond instead.
//
// RI is taken from its level alone: drivers count its edges differently (some only the trailing
// edge), and its changes are polled for anyway.
//
// The driver takes the counters as they stand when its wait begins, so a change that lands
// between the last look at them and that moment does not end the wait. So a short while after
// each wait in the driver begins, the shared DriverWaitWatch reads the lines and counters once
// from its own thread and ends the wait only when they moved since the waiting thread looked:
// such a change is handed on that much late at worst, any later change ends the wait by itself,
// and an idle waiting thread sleeps its whole time.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>

#include "platform/driver_wait_watch.h"
#include "platform/serial_port.h"

class ThreadAlarm;

struct ModemCounts {
  uint32_t cts = 0, dsr = 0, dcd = 0;
  bool operator==(const ModemCounts&) const = default;
};

// The three ioctls of a tty's modem lines; each returns 0 or an errno.
class IModemLineDriver {
 public:
  virtual ~IModemLineDriver() = default;
  virtual int ReadLines(uint32_t& status) = 0;  // the lines as MS_ bits
  virtual int ReadCounts(ModemCounts& counts) = 0;
  // Blocks until a line in `mask` (MS_ bits) changes; EINTR when a signal came first.
  virtual int WaitForLines(uint32_t mask) = 0;
};

class ModemLineWaiter {
 public:
  explicit ModemLineWaiter(IModemLineDriver& driver);
  ~ModemLineWaiter();
  ModemLineWaiter(const ModemLineWaiter&) = delete;
  ModemLineWaiter& operator=(const ModemLineWaiter&) = delete;

  // Forgets what the driver can do and what has been counted (a port opened afresh).
  void Reset();
  // The lines, with at most one counted transition of each line taken; 0 or an errno.
  int GetModemStatus(uint32_t& status);
  // As ISerialPort::WaitModemChange; also Ok while counted transitions of a line in `mask`
  // have not been taken. On Failed, `error` holds the errno.
  SerialResult Wait(uint32_t& seen, uint32_t mask, uint32_t timeoutMs, std::stop_token stop,
                    int& error);

  // How long after a wait in the driver begins the watch looks at the lines: the most a change
  // that came just before the driver began to wait can be late.
  static constexpr std::chrono::milliseconds kDriverWaitLook{20};

  enum class Ability { Unknown, Yes, No };
  Ability CountsTransitions() const { return m_counts; }
  Ability WaitsInDriver() const { return m_wait; }

 private:
  // The lines and the counters read together, so that neither is ahead of the other.
  int Snapshot(uint32_t& lines, ModemCounts& counts);
  bool HasNews(uint32_t seen, uint32_t mask, uint32_t lines, const ModemCounts& counts) const;
  // Sleeps in the driver for at most `left`, `lines` and `counts` being what was seen last;
  // 0, EINTR, or an errno.
  int WaitInDriver(uint32_t mask, uint32_t lines, const ModemCounts& counts,
                   std::chrono::nanoseconds left, std::stop_token stop);

  // The watch's look at a wait in the driver: wakes the waiting thread when a line in the mask
  // moved since `lines` and `counts` were seen. Set before it is scheduled, left alone until it
  // is withdrawn.
  struct DriverLook final : DriverWaitWatch::Look {
    IModemLineDriver* driver = nullptr;
    ThreadAlarm* alarm = nullptr;
    uint32_t mask = 0, lines = 0;
    bool counted = false;  // the driver counts: `counts` are its own
    ModemCounts counts;
    void OnDue() override;
  };

  IModemLineDriver& m_driver;
  Ability m_counts = Ability::Unknown;
  Ability m_wait = Ability::Unknown;
  ModemCounts m_taken;       // transitions handed on so far
  uint32_t m_reported = 0;   // the lines as last handed on
  std::unique_ptr<ThreadAlarm> m_alarm;  // made on the waiting thread by its first wait
  std::shared_ptr<DriverWaitWatch> m_watch;  // held from the first wait in the driver on
  DriverLook m_look;
  std::mutex m_pollMutex;    // only for sleeping between looks at the lines
  std::condition_variable_any m_pollCv;
};
