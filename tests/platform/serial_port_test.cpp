// The tty serial port on pseudo-terminals: the COM mapping and its checks, exclusive opening,
// the data format, reads that a stop request or a hang-up ends. (A pty has no modem lines;
// those are driven through the fake port in the monitor tests.)

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/profile.h"
#include "platform/serial_port_paths.h"
#include "platform/tty_serial_port.h"

namespace {

// The two ends of a pseudo-terminal; the program's port opens the slave by its path.
struct Pty {
  // Descriptors of the two ends are -1 when openpty failed or after the master is closed, and the
  // destructor closes only those still open.
  int master = -1, slave = -1;
  std::string path;
  Pty() {
    char name[128];
    // path stays empty on failure, which the tests check before using it.
    if (::openpty(&master, &slave, name, nullptr, nullptr) == 0) path = name;
  }
  ~Pty() {
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
  }
  void CloseMaster() {
    ::close(master);
    master = -1;
  }
};

}  // namespace

TEST(ComPortDevices, DefaultsAreTheBuiltInPortsThenTheUsbAdapters) {
  const char* expected[] = {"/dev/ttyS0",   "/dev/ttyS1",   "/dev/ttyS2",   "/dev/ttyS3",
                            "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3"};
  // COM1 to COM4 map to ttyS0 to ttyS3, and COM5 to COM8 map to ttyUSB0 to ttyUSB3.
  for (int com = 1; com <= 8; ++com) EXPECT_EQ(DefaultComPortDevice(com), expected[com - 1]);
  // Numbers outside 1 to 8 have no device.
  EXPECT_EQ(GetComPortDevice(0), "");
  EXPECT_EQ(GetComPortDevice(9), "");
}

TEST(ComPortDevices, TheProfileNamesAPortsDevice) {
  // The profile entry overrides the default for COM3 only. The key is written in lower case and
  // deleted in another case, so case-insensitive names are what restore the shared profile.
  GetProfile().WriteProfileString("ports", "com3", "/dev/serial/by-id/usb-sensor");
  EXPECT_EQ(GetComPortDevice(3), "/dev/serial/by-id/usb-sensor");
  EXPECT_EQ(GetComPortDevice(4), "/dev/ttyS3");
  GetProfile().DeleteProfileKey("Ports", "COM3");
}

TEST(ComPortDevices, OnlyCharacterDevicesUnderDevAreAccepted) {
  Pty pty;
  ASSERT_FALSE(pty.path.empty());
  // A regular file under /dev/shm, named by process id; it sits under /dev but is no character
  // device, so it must be refused.
  const std::string shmFile = "/dev/shm/vesk-serial-test-" + std::to_string(::getpid());
  std::ofstream(shmFile) << "x";
  // Expects ENODEV for anything that is not a character device under /dev, including a path that
  // climbs out with .., a relative path and a directory, and ENOENT for a device that does not
  // exist.
  struct Case {
    std::string path;
    int error;
  } cases[] = {
      {pty.path, 0},
      {"/dev/null", 0},  // a character device (the open then refuses it: not a tty)
      {"/etc/passwd", ENODEV},
      {"/dev/../etc/passwd", ENODEV},
      {"dev/ttyS0", ENODEV},
      {"/dev/", ENODEV},
      {"/dev/shm", ENODEV},
      {shmFile, ENODEV},
      {"/dev/ttyNoSuchPort", ENOENT},
  };
  for (const Case& c : cases) {
    std::string resolved;
    EXPECT_EQ(CheckComPortDevice(c.path, resolved), c.error) << c.path;
    // The resolved path is filled only when the check succeeds.
    EXPECT_EQ(resolved.empty(), c.error != 0) << c.path;
  }
  ::unlink(shmFile.c_str());
}

TEST(TtySerialPort, OpensExclusivelyAndRefusesWhatIsNoTty) {
  Pty pty;
  TtySerialPort first, second, notTty;
  ASSERT_EQ(first.OpenDevice(pty.path, SerialAccess::Read), 0);
  EXPECT_TRUE(first.IsOpen());
  // A second open of a port already open fails with EBUSY, and succeeds once the first is closed.
  EXPECT_EQ(second.OpenDevice(pty.path, SerialAccess::Read), EBUSY);
  EXPECT_FALSE(second.IsOpen());
  first.Close();
  EXPECT_EQ(second.OpenDevice(pty.path, SerialAccess::Read), 0);
  // /dev/null passes the device check, but the open refuses it with ENOTTY.
  EXPECT_EQ(notTty.OpenDevice("/dev/null", SerialAccess::Read), ENOTTY);
  EXPECT_FALSE(notTty.IsOpen());
}

TEST(TtySerialPort, OpensTheDeviceTheProfileNames) {
  Pty pty;
  GetProfile().WriteProfileString("Ports", "COM8", pty.path);
  TtySerialPort port;
  // Opening by COM number uses the profile entry; 9 is out of range and gives ENODEV.
  EXPECT_EQ(port.Open(8, SerialAccess::Read), 0);
  EXPECT_EQ(port.Open(9, SerialAccess::Read), ENODEV);
  GetProfile().DeleteProfileKey("Ports", "COM8");
}

TEST(TtySerialPort, DataFormatIsRaw2400EightNoneOne) {
  Pty pty;
  TtySerialPort port;
  ASSERT_EQ(port.OpenDevice(pty.path, SerialAccess::Read), 0);
  ASSERT_TRUE(port.SetDataFormat());
  termios tio{};
  // Settings are read back through the slave descriptor, the same terminal the port opened by its
  // path.
  ASSERT_EQ(::tcgetattr(pty.slave, &tio), 0);
  EXPECT_EQ(::cfgetispeed(&tio), static_cast<speed_t>(B2400));
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_NE(tio.c_cflag & CLOCAL, 0u);
  EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
  // VMIN of 1 makes a raw read return as soon as one byte is there.
  EXPECT_EQ(tio.c_cc[VMIN], 1);
}

TEST(TtySerialPort, ReadsBytesAndEndsAtAStopOrAHangUp) {
  Pty pty;
  TtySerialPort port;
  ASSERT_EQ(port.OpenDevice(pty.path, SerialAccess::Read), 0);
  ASSERT_TRUE(port.SetDataFormat());
  // A NUL byte and a z; the NUL checks that raw mode passes bytes through unchanged.
  ASSERT_EQ(::write(pty.master, "\x00z", 2), 2);
  uint8_t buffer[4] = {};
  std::size_t got = 0, total = 0;
  std::stop_source source;
  // Reads one byte at a time until both are in, since a read may return fewer than asked.
  while (total < 2) {
    ASSERT_EQ(port.Read(buffer + total, 1, got, source.get_token()), SerialResult::Ok);
    total += got;
  }
  EXPECT_EQ(buffer[0], 0x00);
  EXPECT_EQ(buffer[1], 'z');

  // A read waiting for a byte that never comes ends when stopped from another thread.
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // most likely inside poll()
    source.request_stop();
  });
  EXPECT_EQ(port.Read(buffer, 1, got, source.get_token()), SerialResult::Stopped);
  stopper.join();

  // A fresh stop source is needed: the old one has a stop requested, which would end the read as
  // Stopped instead of Failed.
  std::stop_source fresh;
  pty.CloseMaster();
  EXPECT_EQ(port.Read(buffer, 1, got, fresh.get_token()), SerialResult::Failed);
  EXPECT_NE(port.LastError(), 0);
}

TEST(TtySerialPort, APtyHasNoModemLines) {
  Pty pty;
  TtySerialPort port;
  ASSERT_EQ(port.OpenDevice(pty.path, SerialAccess::Read), 0);
  uint32_t status = 0, seen = 0;
  // Reading the lines fails, and the wait then fails too instead of running out its 1000 ms.
  EXPECT_FALSE(port.GetModemStatus(status));
  std::stop_source source;
  EXPECT_EQ(port.WaitModemChange(seen, MS_ALL_LINES, 1000, source.get_token()),
            SerialResult::Failed);
}

TEST(TtySerialPort, WritesAllItsBytes) {
  Pty pty;
  TtySerialPort port;
  ASSERT_EQ(port.OpenDevice(pty.path, SerialAccess::Write), 0);
  ASSERT_TRUE(port.SetDataFormat());
  const uint8_t message[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xFF};
  // 2000 is the time allowed for the write; all 13 bytes, ending with 0xFF, must arrive at the
  // master.
  EXPECT_EQ(port.Write(message, sizeof message, 2000), SerialResult::Ok);
  uint8_t got[13] = {};
  std::size_t total = 0;
  // The master may hand the bytes back in parts, so reads loop until all 13 are in.
  while (total < sizeof got) {
    const ssize_t n = ::read(pty.master, got + total, sizeof got - total);
    ASSERT_GT(n, 0);
    total += static_cast<std::size_t>(n);
  }
  EXPECT_EQ(std::vector<uint8_t>(got, got + 13), std::vector<uint8_t>(message, message + 13));
}
