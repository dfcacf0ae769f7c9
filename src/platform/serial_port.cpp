/*
 * Makes each new serial port with the installed factory when one is set, else a tty port.
 */
#include "platform/serial_port.h"

#include <mutex>

#include "platform/tty_serial_port.h"

namespace {

std::mutex g_factoryMutex;
SerialPortFactory g_factory;

}  // namespace

std::unique_ptr<ISerialPort> CreateSerialPort() {
  {
    std::lock_guard lock(g_factoryMutex);
    // The factory is called while the lock is still held.
    if (g_factory) return g_factory();
  }
  return std::make_unique<TtySerialPort>();
}

void SetSerialPortFactory(SerialPortFactory factory) {
  std::lock_guard lock(g_factoryMutex);
  g_factory = std::move(factory);
}
