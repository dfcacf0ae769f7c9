#pragma once
// The monitor of a control port: each modem-status input line (CTS, DSR, RLSD, RI) is wired
// to one sensor or switch. Line changes are debounced: a change is taken only when at least
// the debounce time has passed since that line's previous accepted change; one that comes
// sooner is looked at again when the time is up and taken then only if the line still
// differs from its accepted level (a bounce that has gone back is dropped).

#include <cstdint>

#include "external/port_monitor.h"

class CControlPortMonitor : public CPortMonitor {
 public:
  CControlPortMonitor(int nPort, std::stop_token stop);

  // Opens the port, powers the sensors (DTR), and reports line changes until stopped or the
  // port fails; then closes the port and posts the end.
  virtual void Run();
  // Writes one diagnostic line: ms since the previous one (at most 9999), COM number, line
  // letter, new level and a mark: "t" accepted late, " " accepted, "b" deferred (a bounce).
  virtual void LogDiagnostic(uint32_t ms, int nPort, char letter, int level, bool accepted,
                             bool late);
  // Reads the lines, posts the changes it accepts and returns the state to remember next:
  // the lines as read, but deferred lines as they were in `remembered`.
  virtual uint32_t ProcessModemStatus(uint32_t remembered);

  uint32_t m_dwLastModemStatus = 0;     // the lines as read last
  uint32_t m_dwLineAcceptTime[4] = {};  // last accepted change per line code, ms
  uint32_t m_dwLastLogTime = 0;         // ms of the last diagnostic line
  uint32_t m_dwDebounceWait = 0;        // ms until a deferred change is due; 0: none
  bool m_bPortFailed = false;           // reading the lines failed (hung up)
};

void ControlPortThreadProc(int nPort, std::stop_token stop);
