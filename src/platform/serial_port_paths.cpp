/*
 * Maps COM1..COM8 to device paths, taken from the profile or the defaults, and checks that a path
 * resolves to a character device under /dev.
 */
#include "platform/serial_port_paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/profile.h"
#include "platform/serial_port.h"

namespace {

// The size test refuses the bare prefix "/dev/" itself.
bool UnderDev(const std::string& path) { return path.rfind("/dev/", 0) == 0 && path.size() > 5; }

}  // namespace

std::string DefaultComPortDevice(int comNumber) {
  if (comNumber < 1 || comNumber > kSerialPortCount) return {};
  // For example, COM1 gives /dev/ttyS0 and COM5 gives /dev/ttyUSB0.
  if (comNumber <= 4) return "/dev/ttyS" + std::to_string(comNumber - 1);
  return "/dev/ttyUSB" + std::to_string(comNumber - 5);
}

std::string GetComPortDevice(int comNumber) {
  if (comNumber < 1 || comNumber > kSerialPortCount) return {};
  return GetProfile().GetProfileString("Ports", "COM" + std::to_string(comNumber),
                                       DefaultComPortDevice(comNumber));
}

int CheckComPortDevice(const std::string& path, std::string& resolved) {
  resolved.clear();
  if (!UnderDev(path)) return ENODEV;
  char buffer[PATH_MAX];
  // Links are resolved first so that the /dev and device tests below apply to the real target, not
  // to the link's name.
  if (!::realpath(path.c_str(), buffer)) return errno == ENOENT ? ENOENT : errno;
  std::string real = buffer;
  struct stat st {};
  if (!UnderDev(real) || ::stat(real.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return ENODEV;
  resolved = real;
  return 0;
}
