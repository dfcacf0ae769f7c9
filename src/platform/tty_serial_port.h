#pragma once
// The serial port on a Linux tty (a built-in port, a USB adapter, or in tests a
// pseudo-terminal): termios for the format, ioctl for the modem lines.
//
// Exclusive use: TIOCEXCL keeps other programs out, and an flock on the device keeps out a
// second copy of this program even when it runs with the privilege that TIOCEXCL lets through.
// A read waits in poll() on the port and on an eventfd that a stop request writes, so stopping
// is immediate. The modem lines are looked at every millisecond while a wait lasts: TIOCMIWAIT
// would catch an edge sooner but cannot be woken by a stop request.

#include <condition_variable>
#include <mutex>

#include "platform/serial_port.h"

class TtySerialPort : public ISerialPort {
 public:
  TtySerialPort() = default;
  ~TtySerialPort() override;
  TtySerialPort(const TtySerialPort&) = delete;
  TtySerialPort& operator=(const TtySerialPort&) = delete;

  int Open(int comNumber, SerialAccess access) override;
  // Opens a device path directly (the path still has to pass CheckComPortDevice).
  int OpenDevice(const std::string& path, SerialAccess access);
  void Close() override;
  bool IsOpen() const override { return m_fd >= 0; }

  bool SetDataFormat() override;
  bool SetControlFormat() override;
  bool SetDtr(bool on) override;

  bool GetModemStatus(uint32_t& status) override;
  SerialResult WaitModemChange(uint32_t& seen, uint32_t mask, uint32_t timeoutMs,
                               std::stop_token stop) override;
  SerialResult Read(uint8_t* buffer, std::size_t size, std::size_t& got,
                    std::stop_token stop) override;
  SerialResult Write(const uint8_t* data, std::size_t size, uint32_t timeoutMs) override;

  int LastError() const override { return m_error; }

 private:
  bool SetRaw(bool dataFormat);
  SerialResult Fail(int error);

  int m_fd = -1;
  int m_wakeFd = -1;  // eventfd written when a read is to stop
  int m_error = 0;
  std::mutex m_waitMutex;  // only for sleeping between looks at the lines
  std::condition_variable_any m_waitCv;
};
