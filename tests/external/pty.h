#pragma once
// A pseudo-terminal standing in for a serial port: the program opens the slave end as COMn
// (named in the profile), and the test writes into the master end as a bell interface would.

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/profile.h"

struct TestPty {
  int master = -1;
  std::string path;
  TestPty() {
    char name[128];
    // Raw from the start: bytes written before the monitor sets its own format are neither
    // echoed nor edited as a line.
    termios raw{};
    ::cfmakeraw(&raw);
    int slave = -1;
    if (::openpty(&master, &slave, name, &raw, nullptr) == 0) path = name;
    // The monitor's is then the only open slave, as on a real port.
    if (slave >= 0) ::close(slave);
  }
  ~TestPty() { CloseMaster(); }
  TestPty(const TestPty&) = delete;
  TestPty& operator=(const TestPty&) = delete;
  // The far end hangs up.
  void CloseMaster() {
    if (master >= 0) ::close(master);
    master = -1;
  }
  void Write(const std::string& bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
      ASSERT_GT(n, 0);
      done += static_cast<std::size_t>(n);
    }
  }
  void WriteBytes(const std::vector<uint8_t>& bytes) const { Write(std::string(bytes.begin(), bytes.end())); }
  // Names this pty as COM<com> for the program.
  void MapTo(int com) const {
    ASSERT_FALSE(path.empty());
    GetProfile().WriteProfileString("Ports", "COM" + std::to_string(com), path);
  }
};
