#pragma once
// Serial ports for tests: eight devices whose modem lines, incoming bytes, failures to open
// and hang-ups a test drives, behind the same interface as the tty port. Installs its factory
// for its lifetime (COMn opens device n). Thread-safe: the test drives a device while a
// monitor thread waits on it.

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/serial_port.h"

class FakeSerialDevice {
 public:
  void SetLines(uint32_t status);  // MS_ bits; wakes a waiting port
  void SetLine(uint32_t bit, bool on);
  uint32_t Lines() const;
  void PushBytes(const std::vector<uint8_t>& bytes);
  void HangUp();                         // every later call on an open port fails with EIO
  void FailOpens(int error, int count);  // the next `count` opens fail with `error`

  bool IsOpen() const;
  int Opens() const;  // successful opens so far
  bool Dtr() const;
  std::vector<uint8_t> Written() const;
  // Waits until a port on this device has begun `count` waits in all (bounded; false when
  // the time ran out), so that a test changes a line only once the monitor watches it.
  bool WaitForWaits(int count, std::chrono::milliseconds limit = std::chrono::seconds(10));
  int Waits() const;

 private:
  friend class FakeSerialPort;
  mutable std::mutex m_mutex;
  std::condition_variable_any m_cv;
  uint32_t m_lines = 0;
  std::deque<uint8_t> m_incoming;
  std::vector<uint8_t> m_written;
  bool m_hungUp = false;
  bool m_open = false;
  bool m_dtr = false;
  int m_openError = 0;
  int m_failOpens = 0;
  int m_opens = 0;
  int m_waits = 0;
};

class FakeSerialPorts {
 public:
  FakeSerialPorts();
  ~FakeSerialPorts();
  FakeSerialPorts(const FakeSerialPorts&) = delete;
  FakeSerialPorts& operator=(const FakeSerialPorts&) = delete;

  FakeSerialDevice& Com(int comNumber);  // 1..8

 private:
  std::array<std::shared_ptr<FakeSerialDevice>, kSerialPortCount> m_devices;
};
