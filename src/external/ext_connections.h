#pragma once
// The external connections: bell sensors and switches wired to serial ports ring the
// document's bells and give its commands. The external-bell and external-switch settings of
// the options become a use for each port (data or control) and a map from each control line
// to a bell row or a switch; one monitor thread runs per port in use. Every input arrives
// here on the UI thread as a WM_PORT_EVENT posted to the bells view:
//   - a byte on a data port is a bell character (a sensor) or "w".."z" (a switch);
//   - a control-line change is counted ("Ring on N of M", "Action on N of M");
//   - a sensor blow passes the double-clapper filter (only while the bells are not ringing
//     in rows, as when ringing up or down), is mapped to a bell counted from the lead manual
//     bell, and strikes now or after its sensor delay on a one-shot timer, whose tick is
//     stamped with the moment it was due so the delay is exact at the sound;
//   - a switch runs its action through the document's ringing commands.
// A Bagley concentrator is sent its sensor delays before its data port is monitored.
//
// The owner of the document makes one of these and gives it the document with SetDocument;
// from then on the document reaches it through its IDocConnections link (Reset Connections),
// and so does the bells view (port messages, and its closing, which stops every monitor).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "external/port_monitor_threads.h"
#include "platform/serial_port.h"
#include "platform/timer_service.h"
#include "ringing/doc_links.h"

class COptions;
class CVesk3Doc;

inline constexpr int kSensorCount = 16;  // bell rows of the External Bells dialog
inline constexpr int kSwitchCount = 4;   // rows of the External Switches dialog
inline constexpr int kInputMapSize = kSerialPortCount * 4;
inline constexpr int kConcentratorMessageSize = 13;

// What a port is used for, and what kind of monitor runs on it.
enum PortUse : int { PORT_UNUSED = 0, PORT_DATA = 1, PORT_CONTROL = 2 };

// The switch actions, in the order of the dialog's list.
enum SwitchAction : int {
  SWITCH_NONE = 0,
  SWITCH_START_GO = 1,
  SWITCH_BOB = 2,
  SWITCH_START_GO_BOB = 3,
  SWITCH_SINGLE = 4,
  SWITCH_CALL_X = 5,
  SWITCH_CALL_Y = 6,
  SWITCH_ALL_CALLS = 7,
  SWITCH_AUTO = 8,
  SWITCH_ESCAPE = 9,
};

class CExtConnections : public IDocConnections {
 public:
  struct InputMapEntry {
    bool isBell = true;
    int index = -1;  // bell row 0..15 or switch 0..3; -1 nothing
    bool operator==(const InputMapEntry&) const = default;
  };

  // The monitors it starts and stops (the program's own, unless a test gives others).
  explicit CExtConnections(CPortMonitorThreads& monitors = g_portMonitors);
  // Cancels pending sensor blows, stops the monitors, closes the port monitor window when it
  // opened it, and unlinks itself from the document.
  ~CExtConnections() override;
  CExtConnections(const CExtConnections&) = delete;
  CExtConnections& operator=(const CExtConnections&) = delete;

  // Links to the document (and it to this), then starts every port in use.
  virtual void SetDocument(CVesk3Doc* pDoc);
  // Asks every running monitor to stop; no monitor restarts when their ends arrive.
  virtual void StopAllMonitors();
  bool AnyPortUsed() const override;
  // A WM_PORT_EVENT: an input, or a monitor's end (which starts the port again with its new
  // use when it was stopped for that).
  void OnPortMessage(uintptr_t wParam, intptr_t lParam) override;
  // After the external bells or switches settings changed, or an option file was opened:
  // running monitors are brought into line with the settings (data ports also restarted when
  // restartData, so the concentrator gets new delays), and the filters reset.
  void ApplyConfiguration(bool restartData) override;
  // Pulse counts back to 0; the clapper filter forgets its scores at its next strike. Pending
  // delayed sensor blows are dropped.
  void ResetFilters() override;
  // The bells view is going: every monitor stops (waiting a second at most) and none starts
  // again; pending sensor blows are dropped.
  void OnBellsViewClosing() override;

  // View/Port Monitor: opens the port monitor window over a parent of this size, or closes it.
  void ToggleDiagnostics(int parentWidth, int parentHeight) override;
  // The menu item: enabled when a port is used, checked while the window is open.
  bool IsDiagnosticsOpen() const { return m_bLogWindowOpen; }
  bool IsPortRunning(int nPort) const override;

  // Ms a blow of this sensor waits: its delay when the program applies the delays, else 0.
  virtual uint32_t GetSensorDelay(int sensor) const;
  // COM<nPort+1> opened for writing, asking Retry or Cancel while it will not open; nullptr
  // on Cancel.
  virtual std::unique_ptr<ISerialPort> OpenPortForWrite(int nPort);
  // Sends the port's sensor delays to a concentrator (nothing when the program applies them).
  // False only when the port could not be opened: it is then not monitored.
  virtual bool SendConcentratorDelays(int nPort);
  // The message itself: the delays of bell rows 1..12 wired to this port, then 0xFF.
  std::array<uint8_t, kConcentratorMessageSize> ConcentratorMessage(int nPort) const;

  virtual void DoSwitchAction(int sw);
  virtual void OnSwitchPulse(int sw);
  virtual void OnBellPulse(int sensor, bool on);
  // An input: the byte of a data port, or a control line's code and new level.
  virtual void OnPortEvent(int nPort, int value, bool on);
  virtual void RingExternalBell(int sensor);
  // The double-clapper filter: false when the strike is taken for the clapper's bounce.
  virtual bool AcceptStrike(int sensor);
  virtual void StartMonitor(int nPort);
  virtual void ClearConfiguration();
  // Reads the settings into the port uses and the input map; tells the monitors whether the
  // ring indicator is in use and the debounce time.
  virtual void LoadConfiguration();
  virtual void StartAllMonitors();

  // What LoadConfiguration made (for the dialogs' checks and for tests).
  int GetPortUse(int nPort) const;
  InputMapEntry GetInputMapEntry(int nPort, int line) const;
  int GetHighestSensor() const { return m_nHighestSensor; }
  // Delayed sensor blows not yet due.
  int PendingSensorBlows() const;

 private:
  // Cancels the timers of delayed sensor blows not yet due.
  void CancelSensorTimers();
  bool IsRinging() const;
  // The next call "All Calls" gives after the one now requested.
  void GiveNextCall();
  // Gives a call when the method defines it (calls 1..4, as CallType).
  void GiveCallIfDefined(int call);
  // The double-clapper setting of a sensor, between the treble's and the tenor's.
  int ClapperSetting(int sensor) const;

  CPortMonitorThreads& m_monitors;
  CVesk3Doc* m_pDoc = nullptr;
  int m_nSwitchOf = 2, m_nSwitchOn = 1;
  int m_nBellOf = 2, m_nBellOn = 1;
  bool m_bLogWindowOpen = false;
  COptions* m_pOptions = nullptr;
  std::array<int, kSerialPortCount> m_nPortUse{};
  std::array<int, kSerialPortCount> m_nPortRunning{};
  std::array<InputMapEntry, kInputMapSize> m_inputMap{};
  std::array<int, kSensorCount> m_nBellPulses{};
  std::array<int, kSwitchCount> m_nSwitchPulses{};
  std::array<uint32_t, kSensorCount> m_dwLastStrike{};  // ms
  std::array<uint32_t, kSensorCount> m_dwLastGap{};     // ms between the last two strikes
  std::array<int, kSensorCount> m_nCandidate{};
  int m_nHighestSensor = -1;
  std::array<int, kSensorCount> m_nScore{};
  bool m_bResetFilters = true;
  // Set by StopAllMonitors: an end message then starts nothing.
  bool m_bMonitorsStopped = false;
  std::vector<TimerId> m_sensorTimers;  // one-shots of delayed sensor blows
};
