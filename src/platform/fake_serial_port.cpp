/*
 * Fakes numbered serial devices for tests. FakeSerialPorts makes one shared FakeSerialDevice per
 * COM number and installs a factory whose ports all open those same devices. A FakeSerialPort
 * holds one device while open; each call checks through Usable that the port is open and not hung
 * up, then works on the device's state under its mutex. Blocking waits and reads sleep on the
 * device's condition variable, which every test-side change notifies. Each also counts itself in
 * m_waits, so a test can wait until a port is blocked before acting.
 */
#include "platform/fake_serial_port.h"

#include <cerrno>

class FakeSerialPort : public ISerialPort {
 public:
  explicit FakeSerialPort(std::array<std::shared_ptr<FakeSerialDevice>, kSerialPortCount> devices)
      : m_devices(std::move(devices)) {}
  ~FakeSerialPort() override { Close(); }

  int Open(int comNumber, SerialAccess) override {
    // Reopening first releases any device already held.
    Close();
    if (comNumber < 1 || comNumber > kSerialPortCount) return m_error = ENODEV;
    auto device = m_devices[static_cast<std::size_t>(comNumber - 1)];
    std::lock_guard lock(device->m_mutex);
    // Queued failures are used up one per call, before the busy check.
    if (device->m_failOpens > 0) {
      --device->m_failOpens;
      return m_error = device->m_openError;
    }
    // A device can be open in only one port at a time, and an open clears an earlier hang-up.
    if (device->m_open) return m_error = EBUSY;
    device->m_open = true;
    device->m_hungUp = false;
    ++device->m_opens;
    m_device = device;
    return 0;
  }

  void Close() override {
    if (!m_device) return;
    {
      std::lock_guard lock(m_device->m_mutex);
      m_device->m_open = false;
      // Closing drops DTR, and the notify lets a test waiting on the device check again.
      m_device->m_dtr = false;
    }
    m_device->m_cv.notify_all();
    m_device.reset();
  }

  bool IsOpen() const override { return m_device != nullptr; }
  bool SetDataFormat() override { return Usable(); }
  bool SetControlFormat() override { return Usable(); }

  bool SetDtr(bool on) override {
    if (!Usable()) return false;
    std::lock_guard lock(m_device->m_mutex);
    m_device->m_dtr = on;
    return true;
  }

  bool GetModemStatus(uint32_t& status) override {
    if (!Usable()) return false;
    std::lock_guard lock(m_device->m_mutex);
    status = m_device->m_lines;
    return true;
  }

  SerialResult WaitModemChange(uint32_t& seen, uint32_t mask, uint32_t timeoutMs,
                               std::stop_token stop) override {
    if (!Usable()) return SerialResult::Failed;
    FakeSerialDevice& d = *m_device;
    std::unique_lock lock(d.m_mutex);
    // Counted and announced before sleeping, so that WaitForWaits in a test returns once the port
    // is about to wait.
    ++d.m_waits;
    d.m_cv.notify_all();
    const bool woken = d.m_cv.wait_for(lock, stop, std::chrono::milliseconds(timeoutMs), [&] {
      // Ends when a line in mask differs from seen. Example: with seen 0 and mask CTS,
      // SetLine(CTS, true) makes the XOR nonzero, so the call returns Ok and seen takes the new
      // lines.
      return d.m_hungUp || ((d.m_lines ^ seen) & mask) != 0;
    });
    // Stop is checked before hang-up and timeout, so a stop wins over both.
    if (stop.stop_requested()) return SerialResult::Stopped;
    if (d.m_hungUp) return Failed(EIO);
    if (!woken) return SerialResult::TimedOut;
    seen = d.m_lines;
    return SerialResult::Ok;
  }

  SerialResult Read(uint8_t* buffer, std::size_t size, std::size_t& got,
                    std::stop_token stop) override {
    got = 0;
    if (!Usable()) return SerialResult::Failed;
    FakeSerialDevice& d = *m_device;
    std::unique_lock lock(d.m_mutex);
    ++d.m_waits;
    d.m_cv.notify_all();
    // There is no timeout: only bytes, a hang-up or a stop end the wait. At most size bytes are
    // taken, and the rest stay queued.
    d.m_cv.wait(lock, stop, [&] { return d.m_hungUp || !d.m_incoming.empty(); });
    if (stop.stop_requested()) return SerialResult::Stopped;
    if (d.m_hungUp) return Failed(EIO);
    while (got < size && !d.m_incoming.empty()) {
      buffer[got++] = d.m_incoming.front();
      d.m_incoming.pop_front();
    }
    return SerialResult::Ok;
  }

  SerialResult Write(const uint8_t* data, std::size_t size, uint32_t) override {
    if (!Usable()) return SerialResult::Failed;
    std::lock_guard lock(m_device->m_mutex);
    // The timeout is ignored, and the bytes are appended for Written() to return.
    m_device->m_written.insert(m_device->m_written.end(), data, data + size);
    return SerialResult::Ok;
  }

  int LastError() const override { return m_error; }

 private:
  // Sets m_error to EBADF when the port is closed, or to EIO after a hang-up.
  bool Usable() {
    if (!m_device) {
      m_error = EBADF;
      return false;
    }
    std::lock_guard lock(m_device->m_mutex);
    if (m_device->m_hungUp) {
      m_error = EIO;
      return false;
    }
    return true;
  }
  SerialResult Failed(int error) {
    m_error = error;
    return SerialResult::Failed;
  }

  std::array<std::shared_ptr<FakeSerialDevice>, kSerialPortCount> m_devices;
  std::shared_ptr<FakeSerialDevice> m_device;
  int m_error = 0;
};

void FakeSerialDevice::SetLines(uint32_t status) {
  {
    std::lock_guard lock(m_mutex);
    // Bits outside MS_ALL_LINES are dropped.
    m_lines = status & MS_ALL_LINES;
  }
  m_cv.notify_all();
}

void FakeSerialDevice::SetLine(uint32_t bit, bool on) {
  {
    std::lock_guard lock(m_mutex);
    m_lines = on ? (m_lines | bit) : (m_lines & ~bit);
  }
  m_cv.notify_all();
}

uint32_t FakeSerialDevice::Lines() const {
  std::lock_guard lock(m_mutex);
  return m_lines;
}

void FakeSerialDevice::PushBytes(const std::vector<uint8_t>& bytes) {
  {
    std::lock_guard lock(m_mutex);
    m_incoming.insert(m_incoming.end(), bytes.begin(), bytes.end());
  }
  m_cv.notify_all();
}

void FakeSerialDevice::HangUp() {
  {
    std::lock_guard lock(m_mutex);
    m_hungUp = true;
  }
  m_cv.notify_all();
}

void FakeSerialDevice::FailOpens(int error, int count) {
  std::lock_guard lock(m_mutex);
  m_openError = error;
  // The next count opens of this device fail with error.
  m_failOpens = count;
}

bool FakeSerialDevice::IsOpen() const {
  std::lock_guard lock(m_mutex);
  return m_open;
}

int FakeSerialDevice::Opens() const {
  std::lock_guard lock(m_mutex);
  return m_opens;
}

bool FakeSerialDevice::Dtr() const {
  std::lock_guard lock(m_mutex);
  return m_dtr;
}

std::vector<uint8_t> FakeSerialDevice::Written() const {
  std::lock_guard lock(m_mutex);
  return m_written;
}

int FakeSerialDevice::Waits() const {
  std::lock_guard lock(m_mutex);
  return m_waits;
}

bool FakeSerialDevice::WaitForWaits(int count, std::chrono::milliseconds limit) {
  std::unique_lock lock(m_mutex);
  return m_cv.wait_for(lock, limit, [&] { return m_waits >= count; });
}

FakeSerialPorts::FakeSerialPorts() {
  for (auto& d : m_devices) d = std::make_shared<FakeSerialDevice>();
  auto devices = m_devices;
  // The lambda captures a copy of the array, so every port it makes keeps the devices alive and
  // shares them with Com().
  SetSerialPortFactory([devices] { return std::make_unique<FakeSerialPort>(devices); });
}

// Removing the factory leaves ports already made still holding their devices.
FakeSerialPorts::~FakeSerialPorts() { SetSerialPortFactory(nullptr); }

FakeSerialDevice& FakeSerialPorts::Com(int comNumber) {
  // comNumber must be 1..kSerialPortCount, because it indexes the array directly.
  return *m_devices[static_cast<std::size_t>(comNumber - 1)];
}
