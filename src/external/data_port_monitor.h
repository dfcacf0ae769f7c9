#pragma once
// The monitor of a data port: a bell interface or a sensor concentrator sends one byte per
// blow at 2400 baud, 8N1. Every byte is posted as it arrives.

#include <cstdint>

#include "external/port_monitor.h"

class CDataPortMonitor : public CPortMonitor {
 public:
  CDataPortMonitor(int nPort, std::stop_token stop);

  // Opens the port, sets its format and DTR, and reports bytes until stopped or the port
  // fails (the other end hung up); then closes the port and posts the end.
  virtual void Run();
  // Reports the byte just read (only a read of exactly one byte is reported), and logs it
  // while the port monitor window is open.
  virtual void OnBytesRead(std::size_t count);

  uint8_t m_byte = 0;  // the read buffer
  uint32_t m_dwLastLogTime = 0;
};

void DataPortThreadProc(int nPort, std::stop_token stop);
