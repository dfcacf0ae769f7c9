// The external connections: the settings read into port uses and the input map, the
// monitors started and stopped, and each input turned into a blow or a switch action.

#include "external/ext_connections.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "external/port_diagnostics.h"
#include "external/port_monitor.h"
#include "options/options.h"
#include "platform/bell_chars.h"
#include "platform/clock.h"
#include "platform/port_event.h"
#include "ringing/bells_view.h"
#include "ringing/timer_events.h"
#include "ringing/vesk3_doc.h"

namespace {

// After lowercasing, data bytes w, x, y and z choose switches 0 to 3 by their place in this
// string.
constexpr char kSwitchChars[] = "wxyz";
// GetSensorDelay multiplies by 10, so a delay is at most 2500 ms.
constexpr int kMaxSensorDelay = 250;  // hundredths of a second
// Switch actions 1 to 9 are used; 0 means no action.
constexpr int kSwitchActions = 10;

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

CExtConnections::CExtConnections(CPortMonitorThreads& monitors) : m_monitors(monitors) {
  g_bAnyInputUsesRI.store(false);
  const uint32_t now = GetTimeMs();
  m_dwLastStrike.fill(now);
  m_dwLastGap.fill(0);
  m_nCandidate.fill(-1);
  m_nScore.fill(1000000);
  ResetFilters();
}

CExtConnections::~CExtConnections() {
  // Sensor timers are killed first so no delayed blow reaches the document after this; the
  // monitors are then stopped and waited for, for up to a second.
  CancelSensorTimers();
  StopAllMonitors();
  // The monitors post to the UI thread's poster, which may go soon after the connections.
  m_monitors.StopAndWait(std::chrono::seconds(1));
  if (m_bLogWindowOpen) g_portDiagnostics.Close();
  // Cleared only while the global still points here, so connections made later stay registered.
  if (&GetDocConnections() == this) SetDocConnections(nullptr);
}

void CExtConnections::SetDocument(CVesk3Doc* pDoc) {
  m_pDoc = pDoc;
  m_pOptions = pDoc != nullptr ? &pDoc->m_options : nullptr;
  // Registered before the monitors start; StartAllMonitors reads the options just taken.
  SetDocConnections(this);
  StartAllMonitors();
}

// --- the settings

void CExtConnections::ClearConfiguration() {
  m_nPortUse.fill(PORT_UNUSED);
  m_inputMap.fill(InputMapEntry{});
  m_nHighestSensor = -1;
  g_bAnyInputUsesRI.store(false);
}

void CExtConnections::LoadConfiguration() {
  ClearConfiguration();
  if (m_pOptions == nullptr) return;
  bool usesRI = false;
  // Rows whose port, signal, bell or action lie outside their ranges (a hand-edited option
  // file) are passed over, never used as an index.
  const auto useInput = [&](int port, int signal, InputMapEntry entry) {
    if (signal == PORT_SIGNAL_DATA) {
      m_nPortUse[static_cast<std::size_t>(port - 1)] = PORT_DATA;
      return;
    }
    m_nPortUse[static_cast<std::size_t>(port - 1)] = PORT_CONTROL;
    m_inputMap[static_cast<std::size_t>((port - 1) * 4 + signal)] = entry;
    if (signal == PORT_LINE_RI) usesRI = true;
  };
  for (int i = 0; i < kSensorCount; ++i) {
    const ExtBellInput row = m_pOptions->GetExtBell(i);
    if (!InRange(row.nPort, 1, kSerialPortCount) || !InRange(row.nMapTo, 1, kMaxBells) ||
        !InRange(row.nSignal, 0, PORT_SIGNAL_DATA))
      continue;
    useInput(row.nPort, row.nSignal, {true, i});
    m_nHighestSensor = std::max(m_nHighestSensor, i);
  }
  for (int j = 0; j < kSwitchCount; ++j) {
    const ExtSwitchInput row = m_pOptions->GetExtSwitch(j);
    if (!InRange(row.nPort, 1, kSerialPortCount) || !InRange(row.nAction, 1, kSwitchActions - 1) ||
        !InRange(row.nSignal, 0, PORT_SIGNAL_DATA))
      continue;
    useInput(row.nPort, row.nSignal, {false, j});
  }
  // Stored once after every row is read; control monitors poll RI on a short time-out only while
  // it is true.
  g_bAnyInputUsesRI.store(usesRI);
  PublishPortDebounceTime();
  const PulseRatio bells = m_pOptions->GetBellPulseRatio();
  const PulseRatio switches = m_pOptions->GetSwitchPulseRatio();
  m_nBellOn = bells.nOn;
  m_nBellOf = bells.nOf;
  m_nSwitchOn = switches.nOn;
  m_nSwitchOf = switches.nOf;
}

int CExtConnections::GetPortUse(int nPort) const {
  return InRange(nPort, 0, kSerialPortCount - 1) ? m_nPortUse[static_cast<std::size_t>(nPort)]
                                                 : PORT_UNUSED;
}

CExtConnections::InputMapEntry CExtConnections::GetInputMapEntry(int nPort, int line) const {
  if (!InRange(nPort, 0, kSerialPortCount - 1) || !InRange(line, 0, 3)) return {};
  return m_inputMap[static_cast<std::size_t>(nPort * 4 + line)];
}

bool CExtConnections::AnyPortUsed() const {
  return std::any_of(m_nPortUse.begin(), m_nPortUse.end(), [](int u) { return u != PORT_UNUSED; });
}

// --- the monitors

bool CExtConnections::IsPortRunning(int nPort) const {
  return InRange(nPort, 0, kSerialPortCount - 1) &&
         m_nPortRunning[static_cast<std::size_t>(nPort)] != PORT_UNUSED;
}

void CExtConnections::StartMonitor(int nPort) {
  if (!InRange(nPort, 0, kSerialPortCount - 1)) return;
  int& running = m_nPortRunning[static_cast<std::size_t>(nPort)];
  switch (m_nPortUse[static_cast<std::size_t>(nPort)]) {
    case PORT_DATA:
      // A data port is sent its delays before its monitor opens it for reading; when the user
      // cancels opening it for write, no monitor starts and the port counts as not running. An
      // unused port leaves running as it was.
      running = SendConcentratorDelays(nPort) && m_monitors.Start(nPort, PortMonitorKind::Data)
                    ? PORT_DATA
                    : PORT_UNUSED;
      break;
    case PORT_CONTROL:
      running = m_monitors.Start(nPort, PortMonitorKind::Control) ? PORT_CONTROL : PORT_UNUSED;
      break;
    default:
      break;
  }
}

void CExtConnections::StartAllMonitors() {
  // Cleared so that stopped-monitor messages restart ports again.
  m_bMonitorsStopped = false;
  LoadConfiguration();
  for (int port = 0; port < kSerialPortCount; ++port) StartMonitor(port);
}

void CExtConnections::StopAllMonitors() {
  // Set so a stopped monitor's end message arriving later does not start its port again in
  // OnPortMessage.
  m_bMonitorsStopped = true;
  for (int port = 0; port < kSerialPortCount; ++port) {
    int& running = m_nPortRunning[static_cast<std::size_t>(port)];
    if (running == PORT_UNUSED) continue;
    m_monitors.Stop(port);
    running = PORT_UNUSED;
  }
}

void CExtConnections::OnBellsViewClosing() {
  CancelSensorTimers();
  StopAllMonitors();
  m_monitors.Shutdown(std::chrono::seconds(1));
}

void CExtConnections::ApplyConfiguration(bool restartData) {
  m_bMonitorsStopped = false;
  LoadConfiguration();
  for (int port = 0; port < kSerialPortCount; ++port) {
    int& running = m_nPortRunning[static_cast<std::size_t>(port)];
    const int use = m_nPortUse[static_cast<std::size_t>(port)];
    // A port keeps its monitor while its use is unchanged, except a data port when restartData
    // asks for its delays to be sent again.
    if (running == use && !(running == PORT_DATA && restartData)) continue;
    if (running == PORT_UNUSED) {
      StartMonitor(port);
    } else {
      // The port is started again, with its new use, when the old monitor's end arrives: only
      // then has it let go of the port.
      running = PORT_UNUSED;
      m_monitors.Stop(port);
    }
  }
  // Pulse counts start again from zero, since rows may now map to other lines.
  ResetFilters();
}

void CExtConnections::OnPortMessage(uintptr_t, intptr_t lParam) {
  const int port = PortEventPort(lParam);
  if (!InRange(port, 0, kSerialPortCount - 1)) return;
  switch (PortEventKindOf(lParam)) {
    case PORT_KIND_INPUT:
      OnPortEvent(port, PortEventValue(lParam), PortEventLevel(lParam));
      break;
    case PORT_KIND_ENDED:
      // A stopped monitor's port is started again with its current use when ApplyConfiguration
      // marked it not running; StartMonitor does nothing if it is now unused. Any other end leaves
      // the port down until the configuration is applied again.
      if (PortEventValue(lParam) == PORT_END_STOPPED) {
        if (!IsPortRunning(port) && !m_bMonitorsStopped) StartMonitor(port);
      } else {
        m_nPortRunning[static_cast<std::size_t>(port)] = PORT_UNUSED;
      }
      break;
    default:
      break;
  }
}

void CExtConnections::ToggleDiagnostics(int parentWidth, int parentHeight) {
  if (!m_bLogWindowOpen) {
    // Open's result is kept, so a window that failed to open counts as closed and the next toggle
    // tries again.
    m_bLogWindowOpen = g_portDiagnostics.Open(parentWidth, parentHeight);
  } else {
    m_bLogWindowOpen = false;
    g_portDiagnostics.Close();
  }
}

// --- inputs

void CExtConnections::OnPortEvent(int nPort, int value, bool on) {
  if (!InRange(nPort, 0, kSerialPortCount - 1)) return;
  const int use = m_nPortUse[static_cast<std::size_t>(nPort)];
  if (use == PORT_DATA) {
    // Lowercased, so upper and lower case bytes act alike; a zero byte is dropped.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(value)));
    if (c == '\0') return;
    const int sensor = BellIndex(c);
    if (sensor >= 0) {
      // Bell rows exist for the first 16 bell characters only.
      if (sensor < kSensorCount && AcceptStrike(sensor)) RingExternalBell(sensor);
      return;
    }
    // A byte that is neither a bell character nor one of wxyz is ignored.
    if (const char* s = std::strchr(kSwitchChars, c)) DoSwitchAction(static_cast<int>(s - kSwitchChars));
  } else if (use == PORT_CONTROL) {
    // For a control port the value is the line code; an entry with a negative index is a line
    // wired to nothing.
    if (!InRange(value, 0, 3)) return;
    const InputMapEntry entry = m_inputMap[static_cast<std::size_t>(nPort * 4 + value)];
    if (entry.index < 0) return;
    if (entry.isBell)
      OnBellPulse(entry.index, on);
    else
      OnSwitchPulse(entry.index);
  }
}

void CExtConnections::OnBellPulse(int sensor, bool on) {
  if (!InRange(sensor, 0, kSensorCount - 1)) return;
  int& count = m_nBellPulses[static_cast<std::size_t>(sensor)];
  // Between touches each strike's two pulses stay paired, the active one counted first: an
  // inactive pulse that would begin a pair is not counted.
  if (m_nBellOn == 1 && m_nBellOf == 2 && count == 0 && !IsRinging() && m_pOptions != nullptr) {
    const bool inactive = m_pOptions->GetSensorsActiveHigh() ? !on : on;
    if (inactive) return;
  }
  // With a 1:2 ratio the first pulse makes count 1, equal to on, so the bell strikes and count
  // stays 1; the second makes 2, which wraps to 0, so every second pulse strikes. With an off
  // count of 0 the count returns to 0 after each pulse.
  if (++count == m_nBellOn && AcceptStrike(sensor)) RingExternalBell(sensor);
  count = m_nBellOf > 0 ? count % m_nBellOf : 0;
}

void CExtConnections::OnSwitchPulse(int sw) {
  if (!InRange(sw, 0, kSwitchCount - 1)) return;
  int& count = m_nSwitchPulses[static_cast<std::size_t>(sw)];
  if (++count == m_nSwitchOn) DoSwitchAction(sw);
  count = m_nSwitchOf > 0 ? count % m_nSwitchOf : 0;
}

void CExtConnections::ResetFilters() {
  m_nBellPulses.fill(0);
  m_nSwitchPulses.fill(0);
  // Pending delayed sensor blows are cancelled too, so none rings under the new settings.
  m_bResetFilters = true;
  CancelSensorTimers();
}

bool CExtConnections::IsRinging() const {
  return m_pDoc != nullptr && m_pDoc->m_actions.m_bRinging;
}

// --- blows

uint32_t CExtConnections::GetSensorDelay(int sensor) const {
  // Delays are timed here only while the option to apply them is set; otherwise the result is 0
  // and the blow rings at once. A stored 35 gives 350 ms.
  if (m_pOptions == nullptr || !m_pOptions->GetApplyDelays()) return 0;
  return static_cast<uint32_t>(std::clamp(m_pOptions->GetSensorDelay(sensor), 0, kMaxSensorDelay)) *
         10;
}

void CExtConnections::RingExternalBell(int sensor) {
  if (m_pDoc == nullptr || m_pOptions == nullptr || !InRange(sensor, 0, kSensorCount - 1)) return;
  const int n = m_pDoc->m_nBells;
  const int mapTo = m_pOptions->GetExtBell(sensor).nMapTo;
  if (n <= 0 || !InRange(mapTo, 1, n)) return;
  // The lead bell is brought into 0..n-1 even when negative; with 8 bells, lead 5 and mapTo 4, the
  // bell is (5+3)%8 = 0.
  const int lead = ((m_pDoc->GetLeadManualBell() % n) + n) % n;
  const int bell = (lead + mapTo - 1) % n;
  if (g_pBellsView != nullptr && !g_pBellsView->IsExtBellEnabled(bell)) return;
  const uint32_t delay = GetSensorDelay(sensor);
  if (delay == 0) {
    m_pDoc->OnPersonStrike(bell, true);
    return;
  }
  // The tick comes to the bells view stamped with its deadline, and the view hands the blow
  // to the document as a sensor blow.
  std::erase_if(m_sensorTimers, [](TimerId id) { return !GetTimerService().IsActive(id); });
  const TimerId id = SetTickTimer(delay, MakeTimerUser(TE_SENSOR, static_cast<uint32_t>(bell)),
                                  TimerKind::OneShot);
  // An id of 0 means no timer was set.
  if (id != 0)
    m_sensorTimers.push_back(id);
  else
    m_pDoc->OnPersonStrike(bell, true);  // late rather than lost
}

void CExtConnections::CancelSensorTimers() {
  for (TimerId id : m_sensorTimers) KillTickTimer(id);
  m_sensorTimers.clear();
}

// Only timers still active count, so blows already rung are not included.
int CExtConnections::PendingSensorBlows() const {
  return static_cast<int>(std::count_if(m_sensorTimers.begin(), m_sensorTimers.end(),
                                        [](TimerId id) { return GetTimerService().IsActive(id); }));
}
