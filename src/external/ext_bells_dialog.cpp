/*
 * Holds the External Bells dialog's values between the options and the window. CopyFrom loads them
 * and clamps them into the spin ranges, the spin handlers change one row at a time within the same
 * ranges, OnOK checks port use and the typed pulse ratio and debounce before keeping them, and
 * CopyTo writes everything back. The Sensor Delays values go out through SensorDelays and come
 * back through TakeSensorDelays. Port discovery can rewire every row to a single interface that
 * was found.
 */
#include "external/ext_bells_dialog.h"

#include <algorithm>

#include "external/port_use_check.h"
#include "options/options.h"
#include "platform/user_prompts.h"

namespace {

// The highest signal value, Data; the values below it are modem-status lines.
constexpr int kDataSignal = 4;
constexpr int kMaxMapTo = 24;

// A row number outside the table is moved to the first or last row, so a bad row reads or changes
// an edge row and never goes past the arrays.
std::size_t Row(int row) { return static_cast<std::size_t>(std::clamp(row, 0, kExtBellRows - 1)); }
// Zero means none and shows as a blank spin.
std::string NumberOrBlank(int n) { return n > 0 ? std::to_string(n) : std::string(); }

}  // namespace

void CExtConnectionsDialog::CopyFrom(const COptions& options) {
  for (int i = 0; i < kExtBellRows; ++i) {
    const ExtBellInput in = options.GetExtBell(i);
    // Hand-edited option values are clamped to the spin ranges here, so each stored value is a
    // valid spin position, and each signal is a valid index into g_strExtSignalNames.
    m_nPort[Row(i)] = std::clamp(in.nPort, 0, 8);
    m_nSignal[Row(i)] = std::clamp(in.nSignal, 0, kDataSignal);
    m_nMapTo[Row(i)] = std::clamp(in.nMapTo, 0, kMaxMapTo);
  }
  for (int i = 0; i < kSensorDelays; ++i) m_nDelay[static_cast<std::size_t>(i)] = options.GetSensorDelay(i);
  const PulseRatio ratio = options.GetBellPulseRatio();
  m_nRingOn = ratio.nOn;
  m_nRingOf = ratio.nOf;
  m_nDebounce = options.GetDebounceTime();
  m_bApplyDelays = options.GetApplyDelays();
  m_nTrebleClapper = options.GetTrebleDoubleClapper();
  m_nTenorClapper = options.GetTenorDoubleClapper();
  m_bActiveHigh = options.GetSensorsActiveHigh();
}

bool CExtConnectionsDialog::CopyTo(COptions& options) const {
  bool delaysChanged = false;
  for (int i = 0; i < kExtBellRows; ++i)
    options.SetExtBell(i, m_nPort[Row(i)], m_nSignal[Row(i)], m_nMapTo[Row(i)]);
  for (int i = 0; i < kSensorDelays; ++i)
    if (options.SetSensorDelay(i, m_nDelay[static_cast<std::size_t>(i)])) delaysChanged = true;
  options.SetBellPulseRatio(m_nRingOn, m_nRingOf);
  options.SetDebounceTime(m_nDebounce);
  options.SetApplyDelays(m_bApplyDelays);
  options.SetTrebleDoubleClapper(m_nTrebleClapper);
  options.SetTenorDoubleClapper(m_nTenorClapper);
  options.SetSensorsActiveHigh(m_bActiveHigh);
  return delaysChanged;
}

SpinState CExtConnectionsDialog::PortSpin(int row) const {
  return {0, 8, m_nPort[Row(row)], NumberOrBlank(m_nPort[Row(row)])};
}

SpinState CExtConnectionsDialog::SignalSpin(int row) const {
  return {0, kDataSignal, m_nSignal[Row(row)], g_strExtSignalNames[m_nSignal[Row(row)]]};
}

SpinState CExtConnectionsDialog::MapToSpin(int row) const {
  return {0, kMaxMapTo, m_nMapTo[Row(row)], NumberOrBlank(m_nMapTo[Row(row)])};
}

void CExtConnectionsDialog::OnPortSpin(int row, int p) { m_nPort[Row(row)] = std::clamp(p, 0, 8); }
void CExtConnectionsDialog::OnSignalSpin(int row, int p) {
  m_nSignal[Row(row)] = std::clamp(p, 0, kDataSignal);
}
void CExtConnectionsDialog::OnMapToSpin(int row, int p) {
  m_nMapTo[Row(row)] = std::clamp(p, 0, kMaxMapTo);
}

void CExtConnectionsDialog::OnResetMappings() {
  // Row 0 rings bell 1 and so on, so sixteen rows ring bells 1 to 16.
  for (int i = 0; i < kExtBellRows; ++i) m_nMapTo[Row(i)] = i + 1;
}

void CExtConnectionsDialog::OnClearMappings() { m_nMapTo.fill(0); }

bool CExtConnectionsDialog::Validate(const COptions& options, std::string* message) const {
  // The stored switches are marked first, so a bell row is refused when it would take a line a
  // switch already uses; a switch with no port or with action 0 takes no line.
  CPortUseCheck check;
  for (int i = 0; i < kExtSwitchRows; ++i) {
    const ExtSwitchInput sw = options.GetExtSwitch(i);
    if (sw.nPort > 0 && sw.nAction != 0) check.Mark(sw.nPort, sw.nSignal);
  }
  // Rows with no port or no bell are skipped, so a signal left on an unwired row never causes a
  // refusal.
  for (std::size_t i = 0; i < kExtBellRows; ++i)
    if (m_nPort[i] > 0 && m_nMapTo[i] > 0 && !check.Add(m_nPort[i], m_nSignal[i], message))
      return false;
  return true;
}

bool CExtConnectionsDialog::OnOK(const std::string& ringOn, const std::string& ringOf,
                                 const std::string& debounce, const COptions& options,
                                 std::string* message) {
  int on = 0, of = 0, ms = 0;
  // The && chain stops at the first failure, so *message describes only the first problem found:
  // port use, then ring-on, ring-off, debounce.
  const bool ok = Validate(options, message) && ParseIntInRange(ringOn, 1, 8, &on, message) &&
                  ParseIntInRange(ringOf, 1, 8, &of, message) &&
                  ParseIntInRange(debounce, 0, 100, &ms, message);
  if (!ok) {
    // Nothing is stored, so there is nothing to show again.
    m_bReopenDelays = false;
    return false;
  }
  // Kept only after every check passed; the options change only when CopyTo is called.
  m_nRingOn = on;
  m_nRingOf = of;
  m_nDebounce = ms;
  return true;
}

CConcentratorDelaysDialog CExtConnectionsDialog::SensorDelays() const {
  CConcentratorDelaysDialog delays;
  delays.m_nDelay = m_nDelay;
  delays.m_nTrebleClapper = m_nTrebleClapper;
  delays.m_nTenorClapper = m_nTenorClapper;
  delays.m_bApplyDelays = m_bApplyDelays;
  return delays;
}

void CExtConnectionsDialog::TakeSensorDelays(const CConcentratorDelaysDialog& delays) {
  m_nDelay = delays.m_nDelay;
  m_nTrebleClapper = delays.m_nTrebleClapper;
  m_nTenorClapper = delays.m_nTenorClapper;
  m_bApplyDelays = delays.m_bApplyDelays;
  // An Apply in Sensor Delays asks for both dialogs to be shown again after this one ends.
  m_bReopenDelays = delays.m_bApplyPressed;
}

void CExtConnectionsDialog::OnPortsDiscovered(const PortDiscovery& found) {
  if (found.bStopped) return;
  // With no interface, or several, the ports are only listed.
  if (found.nMbis != 1) {
    ShowPrompt(DiscoveryMessage(found.list), PromptIcon::Information, PromptButtons::Ok,
               kPortDiscoveryCaption, true);
    return;
  }
  if (ShowPrompt(ConfigureMbiQuestion(found), PromptIcon::Question, PromptButtons::YesNo,
                 kPortDiscoveryCaption, true) != IDYES)
    return;
  // Tested before the rows are rewired: existing mappings are kept, and the 1:1 mapping is set
  // only when no row rang a bell.
  const bool noneMapped = std::all_of(m_nMapTo.begin(), m_nMapTo.end(), [](int bell) { return bell == 0; });
  m_nPort.fill(found.nLastMbi);
  m_nSignal.fill(kDataSignal);
  if (noneMapped) OnResetMappings();
}
