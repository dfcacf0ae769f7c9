#pragma once
// "External Bells": how up to 16 bell sensors are wired - for each row the port COM1..8, the
// signal (a modem-status line, or Data for an interface sending bytes) and the bell it rings,
// counted from the lead manual bell - with the pulse ratio of control signals, the debounce
// time and whether sensors are active-high. The Sensor Delays dialog's values are kept here
// too. The Options command copies the settings in, runs the dialog and on OK copies them back
// and brings the ports into line; the dialog never writes the options itself.
//
// The rows change only through their spins, so they are always in range. OK is refused while
// a line would serve two inputs or a port would carry both line inputs and interface bytes,
// counting the external switches as stored.
//
// This is the dialog's logic; external/ui/ext_bells_window.h shows it.

#include <array>
#include <string>

#include "external/port_discovery.h"
#include "external/sensor_delays_dialog.h"
#include "options/option_spins.h"
#include "options/options_values.h"

class COptions;

inline constexpr const char* kExtBellsCaption = "External Bells";

class CExtConnectionsDialog {
 public:
  void CopyFrom(const COptions& options);
  // Every value into the options; true when a sensor delay changed (the data ports must then
  // restart so that an interface is sent the new delays).
  bool CopyTo(COptions& options) const;

  // A row's spins: the port (blank for none), the signal's name, the bell (blank for none).
  SpinState PortSpin(int row) const;
  SpinState SignalSpin(int row) const;
  SpinState MapToSpin(int row) const;
  void OnPortSpin(int row, int p);
  void OnSignalSpin(int row, int p);
  void OnMapToSpin(int row, int p);

  // Reset 1:1 Mappings: row i rings bell i. Clear Mappings: no row rings a bell.
  void OnResetMappings();
  void OnClearMappings();

  // OK with the pulse ratio and debounce boxes' text: the port check against the stored
  // switches, then the ranges (1..8, 1..8, 0..100). False with *message when refused; the
  // dialog stays open, and an Apply of Sensor Delays that led here asks for nothing more.
  bool OnOK(const std::string& ringOn, const std::string& ringOf, const std::string& debounce,
            const COptions& options, std::string* message);
  bool Validate(const COptions& options, std::string* message) const;

  // Sensor Delays: the dialog filled with these values, and its values taken back after its
  // OK. When its Apply ended it, m_bReopenDelays asks for this dialog to end with OK (so that
  // everything is stored and applied) and for both to be shown again.
  CConcentratorDelaysDialog SensorDelays() const;
  void TakeSensorDelays(const CConcentratorDelaysDialog& delays);

  // What Discover Ports found: with exactly one interface the user is asked whether to wire
  // every row to it with Data (and, when no row rang a bell, to map them 1:1); otherwise the
  // ports are listed. Nothing is shown when the discovery was cancelled.
  void OnPortsDiscovered(const PortDiscovery& found);

  bool m_bApplyDelays = false;
  // Set by an Apply of Sensor Delays; the window shows Sensor Delays again at once when it
  // opens with this set, and clears it.
  bool m_bReopenDelays = false;
  std::array<int, kSensorDelays> m_nDelay{};
  std::array<int, kExtBellRows> m_nPort{};
  std::array<int, kExtBellRows> m_nSignal{};
  std::array<int, kExtBellRows> m_nMapTo{};
  int m_nTrebleClapper = 0;
  int m_nTenorClapper = 0;
  bool m_bActiveHigh = true;
  int m_nRingOn = 1;
  int m_nRingOf = 2;
  int m_nDebounce = 20;
};
