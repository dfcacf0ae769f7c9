#include "external/data_port_monitor.h"

#include <algorithm>
#include <cstdio>

#include "external/port_diagnostics.h"
#include "platform/clock.h"
#include "platform/port_event.h"

CDataPortMonitor::CDataPortMonitor(int nPort, std::stop_token stop)
    : CPortMonitor(nPort, std::move(stop)) {}

void CDataPortMonitor::Run() {
  if (!OpenPort()) {
    PostMonitorEnded(PORT_END_ABANDONED);
    return;
  }
  // A pseudo-terminal has no DTR; the port is read all the same.
  m_hPort->SetDataFormat();
  m_hPort->SetDtr(true);
  int code = PORT_END_STOPPED;
  for (;;) {
    std::size_t got = 0;
    const SerialResult r = m_hPort->Read(&m_byte, 1, got, m_stop);
    if (r == SerialResult::Ok) {
      OnBytesRead(got);
      continue;
    }
    if (r != SerialResult::Stopped) code = PORT_END_ABANDONED;
    break;
  }
  // Closed before telling the user, so that an adapter plugged in again gets its old name.
  ClosePort();
  if (code == PORT_END_ABANDONED && !m_stop.stop_requested()) ShowAbandoned();
  PostMonitorEnded(code);
}

void CDataPortMonitor::OnBytesRead(std::size_t count) {
  if (count != 1) return;
  PostPortEvent(MakePortByteEvent(m_nPort, m_byte));
  if (!g_portDiagnostics.IsOpen()) return;
  const uint32_t now = GetTimeMs();
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%04d %1d %c",
                              static_cast<int>(std::min<uint32_t>(now - m_dwLastLogTime, 9999)),
                              m_nPort + 1, static_cast<char>(m_byte));
  // Built by length: a 0x00 byte stays in the line.
  g_portDiagnostics.AddLine(std::string(text, static_cast<std::size_t>(std::max(0, n))));
  m_dwLastLogTime = now;
}

void DataPortThreadProc(int nPort, std::stop_token stop) {
  CDataPortMonitor monitor(nPort, std::move(stop));
  monitor.Run();
}
