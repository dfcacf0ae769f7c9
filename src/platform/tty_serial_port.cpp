/*
 * Opens a Linux tty as a serial port that only this process may use, sets it raw, and reads,
 * writes and watches its modem lines. OpenDevice must succeed before any other call does anything
 * useful. Every other call returns EBADF or fails while no port is open. Public calls store their
 * error in m_error for LastError. The three private driver hooks hand errno straight to
 * ModemLineWaiter, which GetModemStatus and WaitModemChange use. Close gives up the exclusive mode
 * and both descriptors, and the destructor calls it.
 */
#include "platform/tty_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/serial_port_paths.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

TtySerialPort::~TtySerialPort() { Close(); }

SerialResult TtySerialPort::Fail(int error) {
  m_error = error;
  return SerialResult::Failed;
}

int TtySerialPort::Open(int comNumber, SerialAccess access) {
  // Only ports 1 to kSerialPortCount are known. Any other number fails as ENODEV without touching
  // a device, and the code is both returned and kept for LastError.
  if (comNumber < 1 || comNumber > kSerialPortCount) return m_error = ENODEV;
  return OpenDevice(GetComPortDevice(comNumber), access);
}

int TtySerialPort::OpenDevice(const std::string& path, SerialAccess access) {
  // Any port already open is closed first, so a failed open leaves the object closed rather than
  // on the old device.
  Close();
  std::string resolved;
  // A refused path gives a nonzero error; otherwise `resolved` is filled, and that is what gets
  // opened.
  if (int error = CheckComPortDevice(path, resolved)) return m_error = error;
  // Non-blocking, so that the open never waits for a carrier and reads can be woken.
  const int mode = access == SerialAccess::Read    ? O_RDONLY
                   : access == SerialAccess::Write ? O_WRONLY
                                                   : O_RDWR;
  const int fd = ::open(resolved.c_str(), mode | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return m_error = errno;
  // Each check after the open goes through here, so the descriptor is closed before the error is
  // returned.
  auto refuse = [&](int error) {
    ::close(fd);
    return m_error = error;
  };
  struct stat st {};
  // Only a character device counts as a port; a regular file or a directory fails as ENODEV.
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return refuse(ENODEV);
  termios tio{};
  // A failing tcgetattr means the device is no terminal.
  if (::tcgetattr(fd, &tio) != 0) return refuse(ENOTTY);
  // The lock is tried without waiting. Another holder turns EWOULDBLOCK into EBUSY, and other
  // errors pass as they are. Closing the descriptor releases the lock.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return refuse(errno == EWOULDBLOCK ? EBUSY : errno);
  ::ioctl(fd, TIOCEXCL);
  // The eventfd is made only after every check has passed, so a refused device never leaves one
  // behind. It is non-blocking, so the wake write in Read never waits.
  const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) return refuse(errno);
  // The members change only on full success; each failure above leaves m_fd and m_wakeFd at -1, as
  // Close set them.
  m_fd = fd;
  m_wakeFd = wake;
  m_error = 0;
  m_lines.Reset();
  return 0;
}

void TtySerialPort::Close() {
  // Safe to call while closed or twice, since each descriptor goes back to -1 once closed.
  if (m_fd >= 0) {
    // The exclusive mode belongs to the device, not to this descriptor: give it back.
    ::ioctl(m_fd, TIOCNXCL);
    // close() releases the descriptor whatever it returns, so it is never repeated.
    ::close(m_fd);
    m_fd = -1;
  }
  if (m_wakeFd >= 0) {
    ::close(m_wakeFd);
    m_wakeFd = -1;
  }
}

bool TtySerialPort::SetRaw(bool dataFormat) {
  termios tio{};
  if (m_fd < 0 || ::tcgetattr(m_fd, &tio) != 0) return false;
  // The speed is read before cfmakeraw, so the control format keeps the speed the port already
  // had.
  const speed_t speed = ::cfgetospeed(&tio);
  ::cfmakeraw(&tio);
  // CLOCAL: the carrier line is a sensor input here, so its changes must not hang the port up.
  tio.c_cflag |= CREAD | CLOCAL;
  // Data format means 8 data bits, no parity, one stop bit, no hardware flow control, at 2400 baud
  // both ways.
  if (dataFormat) {
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8;
    ::cfsetispeed(&tio, B2400);
    ::cfsetospeed(&tio, B2400);
  } else {
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
  }
  tio.c_cc[VMIN] = 1;  // a read returns each byte as it comes
  tio.c_cc[VTIME] = 0;
  // TCSANOW applies the settings at once. A closed port or a failed tcgetattr above returns false
  // with m_error unchanged.
  if (::tcsetattr(m_fd, TCSANOW, &tio) != 0) {
    m_error = errno;
    return false;
  }
  return true;
}

bool TtySerialPort::SetDataFormat() { return SetRaw(true); }
bool TtySerialPort::SetControlFormat() { return SetRaw(false); }

bool TtySerialPort::SetDtr(bool on) {
  int bits = TIOCM_DTR;
  // TIOCMBIS sets and TIOCMBIC clears only the DTR bit; the other output lines stay as they are.
  if (m_fd < 0 || ::ioctl(m_fd, on ? TIOCMBIS : TIOCMBIC, &bits) != 0) {
    m_error = m_fd < 0 ? EBADF : errno;
    return false;
  }
  return true;
}

int TtySerialPort::ReadLines(uint32_t& status) {
  int bits = 0;
  if (m_fd < 0) return EBADF;
  if (::ioctl(m_fd, TIOCMGET, &bits) != 0) return errno;
  // Carrier detect is reported as MS_RLSD_ON. For example, CTS and DCD high give MS_CTS_ON |
  // MS_RLSD_ON. Lines outside these four are not reported.
  status = ((bits & TIOCM_CTS) ? MS_CTS_ON : 0) | ((bits & TIOCM_DSR) ? MS_DSR_ON : 0) |
           ((bits & TIOCM_RNG) ? MS_RING_ON : 0) | ((bits & TIOCM_CAR) ? MS_RLSD_ON : 0);
  return 0;
}

int TtySerialPort::ReadCounts(ModemCounts& counts) {
  serial_icounter_struct icount{};
  if (m_fd < 0) return EBADF;
  // These are the driver's running counts of line changes; only CTS, DSR and DCD are passed on,
  // cut to 32 bits.
  if (::ioctl(m_fd, TIOCGICOUNT, &icount) != 0) return errno;
  counts.cts = static_cast<uint32_t>(icount.cts);
  counts.dsr = static_cast<uint32_t>(icount.dsr);
  counts.dcd = static_cast<uint32_t>(icount.dcd);
  return 0;
}

int TtySerialPort::WaitForLines(uint32_t mask) {
  if (m_fd < 0) return EBADF;
  const int bits = ((mask & MS_CTS_ON) ? TIOCM_CTS : 0) | ((mask & MS_DSR_ON) ? TIOCM_DSR : 0) |
                   ((mask & MS_RING_ON) ? TIOCM_RNG : 0) | ((mask & MS_RLSD_ON) ? TIOCM_CAR : 0);
  // TIOCMIWAIT blocks the calling thread until one of the chosen lines changes; a mask of none of
  // the four passes 0.
  return ::ioctl(m_fd, TIOCMIWAIT, bits) == 0 ? 0 : errno;
}

bool TtySerialPort::GetModemStatus(uint32_t& status) {
  if (int error = m_lines.GetModemStatus(status)) {
    m_error = error;
    return false;
  }
  return true;
}

SerialResult TtySerialPort::WaitModemChange(uint32_t& seen, uint32_t mask, uint32_t timeoutMs,
                                            std::stop_token stop) {
  int error = 0;
  // Only a Failed result records an error; other results leave m_error as it was.
  const SerialResult result = m_lines.Wait(seen, mask, timeoutMs, std::move(stop), error);
  if (result == SerialResult::Failed) m_error = error;
  return result;
}

SerialResult TtySerialPort::Read(uint8_t* buffer, std::size_t size, std::size_t& got,
                                 std::stop_token stop) {
  got = 0;
  if (m_fd < 0) return Fail(EBADF);
  // The descriptor is copied, so the callback, which runs on the thread asking for the stop, needs
  // only this value.
  const int wakeFd = m_wakeFd;
  // A stop already requested makes the callback run at once here, and the loop then returns
  // Stopped.
  std::stop_callback wake(stop, [wakeFd] {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFd, &one, sizeof one);
  });
  for (;;) {
    // Checked before each read, so a stop that woke poll ends the read even when data is waiting.
    if (stop.stop_requested()) return SerialResult::Stopped;
    // Returns as soon as any bytes come, so got may be less than size. An empty buffer gives
    // EAGAIN here because of O_NONBLOCK.
    const ssize_t n = ::read(m_fd, buffer, size);
    if (n > 0) {
      got = static_cast<std::size_t>(n);
      return SerialResult::Ok;
    }
    // End of file: the line has hung up (adapter unplugged, other end closed).
    if (n == 0) return Fail(EIO);
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return Fail(errno);
    pollfd fds[2] = {{m_fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    // Waits with no time limit for data on the port or for the wake write. A hangup or error also
    // ends the wait, and the next read reports it. EINTR just loops round.
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return Fail(errno);
  }
}

SerialResult TtySerialPort::Write(const uint8_t* data, std::size_t size, uint32_t timeoutMs) {
  if (m_fd < 0) return Fail(EBADF);
  // The deadline covers the whole buffer, not each write. With timeoutMs 0, writes go on only
  // while the port takes bytes at once, and the first EAGAIN gives TimedOut.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(m_fd, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing is treated like EAGAIN: wait for room.
    if (n < 0 && errno != EAGAIN) return Fail(errno);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // TimedOut leaves m_error unchanged and does not say how many bytes went out.
    if (left <= 0) return SerialResult::TimedOut;
    pollfd fd{m_fd, POLLOUT, 0};
    // Here left is at least 1. The write is tried again whatever poll returned.
    if (::poll(&fd, 1, static_cast<int>(left)) < 0 && errno != EINTR) return Fail(errno);
  }
  return SerialResult::Ok;
}
