/*
 * Watches a control port's four modem-status lines on its own thread and posts each accepted line
 * change to the UI thread. Run waits for a change on CTS, DSR or RLSD, or for a time-out that is
 * short while RI is in use or a deferred change is due. After every wait that was not stopped and
 * did not fail, it calls ProcessModemStatus, which compares the lines with the remembered state,
 * applies the per-line debounce and writes the diagnostic lines. The state it returns keeps a
 * deferred line at its old level, so the next call sees that line as changed again.
 */
#include "external/control_port_monitor.h"

#include <algorithm>
#include <cstdio>

#include "external/port_diagnostics.h"
#include "platform/clock.h"
#include "platform/port_event.h"

namespace {

// One modem-status line: its status bit, its line code (the index into m_dwLineAcceptTime and the
// code in the posted event) and its letter in the diagnostic log.
struct LineInfo {
  uint32_t bit;
  int code;
  char letter;
};
// The order in which simultaneous changes are posted and logged.
constexpr LineInfo kLines[] = {
    {MS_CTS_ON, PORT_LINE_CTS, 'C'},
    {MS_DSR_ON, PORT_LINE_DSR, 'D'},
    {MS_RLSD_ON, PORT_LINE_RLSD, 'R'},
    {MS_RING_ON, PORT_LINE_RI, 'I'},
};

// Lines whose changes end a wait at once; RI is looked at on a short time-out instead, and
// only while some input uses it.
constexpr uint32_t kWaitMask = MS_CTS_ON | MS_DSR_ON | MS_RLSD_ON;
// RI is left out of kWaitMask, so its changes are found only by these polls; 15 ms bounds how late
// one is seen.
constexpr uint32_t kRingPollMs = 15;
constexpr uint32_t kIdleWaitMs = 1000;

}  // namespace

CControlPortMonitor::CControlPortMonitor(int nPort, std::stop_token stop)
    : CPortMonitor(nPort, std::move(stop)) {}

void CControlPortMonitor::Run() {
  if (!OpenPort()) {
    PostMonitorEnded(PORT_END_ABANDONED);
    return;
  }
  m_hPort->SetControlFormat();
  m_hPort->SetDtr(true);
  uint32_t remembered = 0;
  // If this first read fails, the loop never runs and the monitor ends as abandoned.
  m_bPortFailed = !m_hPort->GetModemStatus(remembered);
  m_dwLastModemStatus = remembered;
  uint32_t seen = remembered;  // what a change is measured from while a wait lasts
  int code = PORT_END_STOPPED;
  while (!m_bPortFailed) {
    // A time-out returns neither Stopped nor Failed, so ProcessModemStatus still runs; that is how
    // a deferred change is taken once its debounce wait is over.
    uint32_t timeout = kIdleWaitMs;
    if (g_bAnyInputUsesRI.load(std::memory_order_acquire))
      timeout = kRingPollMs;
    else if (m_dwDebounceWait > 0)
      timeout = m_dwDebounceWait;
    const SerialResult r = m_hPort->WaitModemChange(seen, kWaitMask, timeout, m_stop);
    if (r == SerialResult::Stopped) break;
    if (r == SerialResult::Failed) {
      m_bPortFailed = true;
      break;
    }
    remembered = ProcessModemStatus(remembered);
  }
  ClosePort();
  // A failure that comes after a stop was asked for is ended as a plain stop, with no prompt.
  if (m_bPortFailed && !m_stop.stop_requested()) {
    ShowAbandoned();
    code = PORT_END_ABANDONED;
  }
  PostMonitorEnded(code);
}

uint32_t CControlPortMonitor::ProcessModemStatus(uint32_t remembered) {
  uint32_t status = 0;
  if (!m_hPort->GetModemStatus(status)) {
    m_bPortFailed = true;
    return remembered;
  }
  const uint32_t changed = status ^ remembered;
  const uint32_t now = GetTimeMs();
  const uint32_t debounce =
      static_cast<uint32_t>(std::max(0, g_nPortDebounceMs.load(std::memory_order_acquire)));
  m_dwDebounceWait = 0;
  uint32_t result = status;
  uint32_t accepted = 0;
  for (const LineInfo& line : kLines) {
    if (!(changed & line.bit)) continue;
    uint32_t& acceptTime = m_dwLineAcceptTime[line.code];
    // Measured as time elapsed, so that the wrap of the millisecond clock defers nothing
    // for ever.
    const uint32_t elapsed = now - acceptTime;
    // With a debounce of 20 ms and a line last accepted at 1000, a change read at 1012 has elapsed
    // 12 and is deferred with an 8 ms wait; read again at 1020, elapsed is 20, and it is posted if
    // the line still differs from the remembered level.
    if (elapsed < debounce) {
      // The remembered level is kept for this bit, so the next call still sees the line as changed
      // and tests it again.
      result = (result & ~line.bit) | (remembered & line.bit);
      // The largest remaining wait is kept, so every deferred line is due when that wait ends.
      m_dwDebounceWait = std::max(m_dwDebounceWait, debounce - elapsed);
    } else {
      PostPortEvent(MakePortLineEvent(m_nPort, line.code, (status & line.bit) != 0));
      acceptTime = now;
      accepted |= line.bit;
    }
  }
  if (g_portDiagnostics.IsOpen()) {
    uint32_t ms = now - m_dwLastLogTime;
    for (const LineInfo& line : kLines) {
      const int level = (status & line.bit) ? 1 : 0;
      const bool wasAccepted = (accepted & line.bit) != 0;
      // A line that changed since the last read is logged as accepted or as a bounce; one
      // unchanged since then but accepted now is a deferred change taken late.
      if ((status ^ m_dwLastModemStatus) & line.bit) {
        LogDiagnostic(ms, m_nPort, line.letter, level, wasAccepted, false);
        ms = 0;
      } else if (wasAccepted) {  // a deferred change taken after its wait
        LogDiagnostic(ms, m_nPort, line.letter, level, true, true);
        ms = 0;
      }
    }
    // The log clock moves on only when a line was written, so the next line's ms counts from the
    // last written one.
    if (ms == 0) m_dwLastLogTime = now;
  }
  m_dwLastModemStatus = status;
  return result;
}

void CControlPortMonitor::LogDiagnostic(uint32_t ms, int nPort, char letter, int level,
                                        bool accepted, bool late) {
  char text[32];
  const char mark = late ? 't' : (accepted ? ' ' : 'b');
  // For 37 ms, the first COM port, CTS going high and accepted, the text is "0037 1C 1 " followed
  // by a space mark.
  const int n =
      std::snprintf(text, sizeof text, "%04d %1d%c %1d%c",
                    static_cast<int>(std::min<uint32_t>(ms, 9999)), nPort + 1, letter, level, mark);
  g_portDiagnostics.AddLine(std::string(text, static_cast<std::size_t>(std::max(0, n))));
}

void ControlPortThreadProc(int nPort, std::stop_token stop) {
  CControlPortMonitor monitor(nPort, std::move(stop));
  monitor.Run();
}
