#pragma once
// The serial port on a Linux tty (a built-in port, a USB adapter, or in tests a
// pseudo-terminal): termios for the format, ioctl for the modem lines.
//
// Exclusive use: TIOCEXCL keeps other programs out, and an flock on the device keeps out a
// second copy of this program even when it runs with the privilege that TIOCEXCL lets through.
// A read waits in poll() on the port and on an eventfd that a stop request writes, so stopping
// is immediate. The modem lines are counted and waited for in the driver where it can
// (ModemLineWaiter), else looked at every millisecond.

#include "platform/modem_line_wait.h"
#include "platform/serial_port.h"

class TtySerialPort : public ISerialPort, private IModemLineDriver {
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

  int ReadLines(uint32_t& status) override;
  int ReadCounts(ModemCounts& counts) override;
  int WaitForLines(uint32_t mask) override;

  int m_fd = -1;
  int m_wakeFd = -1;  // eventfd written when a read is to stop
  int m_error = 0;
  ModemLineWaiter m_lines{*this};
};
