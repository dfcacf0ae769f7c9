#pragma once
// The common part of the two port monitors: each owns one serial port on a thread of its own,
// reports every accepted input and its own end by posting WM_PORT_EVENT to the bells view,
// and writes diagnostic lines while the port monitor window is open. A monitor lives exactly
// as long as its thread's run; its stop token is that run's own, so a stop meant for an
// earlier run never ends a later one.
//
// A message box a monitor wants is shown by the UI thread while the monitor waits; a stop
// request answers it with Cancel at once, so stopping never waits for the user.

#include <atomic>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>

#include "platform/serial_port.h"

// Set on the UI thread when the configuration is loaded; read by the monitors at every event.
extern std::atomic<bool> g_bAnyInputUsesRI;  // some input uses the ring indicator line
extern std::atomic<int> g_nPortDebounceMs;   // debounce of control lines, ms (0 or more)
// Copies the debounce time from the options (UI thread), so that the monitors never read
// the options themselves.
void PublishPortDebounceTime();

class CPortMonitor {
 public:
  CPortMonitor(int nPort, std::stop_token stop);
  virtual ~CPortMonitor();  // closes the port when still open
  CPortMonitor(const CPortMonitor&) = delete;
  CPortMonitor& operator=(const CPortMonitor&) = delete;

  // Posts the end of this monitor. A monitor that was asked to stop always ends with
  // PORT_END_STOPPED, whatever ended it, so that a restart waiting for that end happens.
  virtual void PostMonitorEnded(int code);
  // Opens COM<n> exclusively; on failure asks "Retry or Cancel?" until it opens or the user
  // (or a stop request) cancels. False when cancelled.
  virtual bool OpenPort();
  virtual void ClosePort();

  int GetPort() const { return m_nPort; }

 protected:
  // Tells the user the port has failed (hung up, unplugged) and is given up.
  void ShowAbandoned();
  // Posts to the bells view, when there is one.
  static void PostPortEvent(intptr_t lParam);

  std::unique_ptr<ISerialPort> m_hPort;
  const int m_nPort;  // 0..7 (0 = COM1)
  std::stop_token m_stop;
};
