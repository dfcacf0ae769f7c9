#pragma once
// Which device each of COM1..COM8 is. The profile section "Ports" may name one per port
// (keys "COM1".."COM8"); otherwise COM1..COM4 are /dev/ttyS0..3 and COM5..COM8 are the USB
// adapters /dev/ttyUSB0..3. Only a character device under /dev is ever opened, so a setting
// cannot point the program at an ordinary file.

#include <string>

// The device path of COM<comNumber> (1..8) as set (not yet checked); empty for other numbers.
std::string GetComPortDevice(int comNumber);
// The default path of COM<comNumber>.
std::string DefaultComPortDevice(int comNumber);

// Checks a device path: it must begin "/dev/" and, symbolic links followed (such as those
// under /dev/serial/by-id), be a character device under /dev. Returns 0 and the resolved
// path, or an error number: ENOENT when it is missing, ENODEV when it is not such a device.
int CheckComPortDevice(const std::string& path, std::string& resolved);
