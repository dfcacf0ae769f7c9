#pragma once
// A serial port COM1..COM8, as the port monitors and the interface probe use it: opened
// exclusively, its modem-status input lines read (and waited for), bytes read or written.
//
// One port object belongs to one thread; only the stop token passed to a wait may be triggered
// from another thread, and it ends that wait at once. The real port is a tty (termios);
// tests install a factory of fake ports, because the modem lines of a pseudo-terminal cannot
// be driven.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

// Modem-status bits, with the values that settings and messages have always used.
constexpr uint32_t MS_CTS_ON = 0x10;
constexpr uint32_t MS_DSR_ON = 0x20;
constexpr uint32_t MS_RING_ON = 0x40;
constexpr uint32_t MS_RLSD_ON = 0x80;
constexpr uint32_t MS_ALL_LINES = MS_CTS_ON | MS_DSR_ON | MS_RING_ON | MS_RLSD_ON;

constexpr int kSerialPortCount = 8;  // COM1..COM8

enum class SerialAccess { Read, Write, ReadWrite };

enum class SerialResult {
  Ok,        // a line changed, or bytes were read or written
  TimedOut,  // the time given ran out first
  Stopped,   // the stop token was triggered
  Failed,    // the port failed or hung up (adapter unplugged, other end closed): LastError()
};

class ISerialPort {
 public:
  virtual ~ISerialPort() = default;

  // Opens COM<comNumber> (1..8) for reading, writing or both, exclusively (another open of the same
  // device fails until this one closes), without waiting for a carrier. 0 on success, else
  // an error number (errno) to show the user.
  virtual int Open(int comNumber, SerialAccess access) = 0;
  // Closing always releases the port (there is nothing to retry).
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // Raw bytes, 2400 baud, 8 data bits, no parity, one stop bit (data ports).
  virtual bool SetDataFormat() = 0;
  // Raw, speed as it was (control ports, which only watch their lines).
  virtual bool SetControlFormat() = 0;
  // DTR powers the sensors.
  virtual bool SetDtr(bool on) = 0;

  // The modem-status lines as MS_ bits; false when the port has failed.
  virtual bool GetModemStatus(uint32_t& status) = 0;
  // Waits until a line in `mask` differs from `seen` (then `seen` takes the lines' new state,
  // and Ok is returned), `timeoutMs` passes, or `stop` is triggered.
  virtual SerialResult WaitModemChange(uint32_t& seen, uint32_t mask, uint32_t timeoutMs,
                                       std::stop_token stop) = 0;
  // Waits for data and reads up to `size` bytes into `buffer`, at least one when Ok.
  virtual SerialResult Read(uint8_t* buffer, std::size_t size, std::size_t& got,
                            std::stop_token stop) = 0;
  // Writes all `size` bytes, waiting at most `timeoutMs` for the port to take them.
  virtual SerialResult Write(const uint8_t* data, std::size_t size, uint32_t timeoutMs) = 0;

  // The error number of the last failure.
  virtual int LastError() const = 0;
};

// A new, closed port: the tty port, or whatever the installed factory makes.
std::unique_ptr<ISerialPort> CreateSerialPort();
using SerialPortFactory = std::function<std::unique_ptr<ISerialPort>()>;
void SetSerialPortFactory(SerialPortFactory factory);  // empty: the tty port again
