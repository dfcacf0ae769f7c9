#include "external/port_discovery.h"

#include "platform/serial_port.h"

std::string ListComPorts(const std::function<bool(int)>& isRunning) {
  std::string list;
  for (int com = 1; com <= kSerialPortCount; ++com) {
    bool found = isRunning && isRunning(com);
    if (!found) {
      std::unique_ptr<ISerialPort> port = CreateSerialPort();
      found = port->Open(com, SerialAccess::Read) == 0;
      port->Close();
    }
    if (found) list += "COM" + std::to_string(com) + " ";
  }
  return list;
}

std::string DiscoveryMessage(const std::string& list) {
  return list.empty() ? kNoPortsFound : "Found port(s) : " + list;
}
