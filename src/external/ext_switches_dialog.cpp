/*
 * Carries the External Switches settings between the options and the dialog window, one port,
 * signal and action per row, plus the pulse ratio. CopyFrom clamps the stored values into the spin
 * ranges. The spin handlers change a row's port and signal. OnOK takes the chosen actions, checks
 * the ports against the stored bells, then parses the two pulse boxes. CopyTo writes everything
 * back.
 */
#include "external/ext_switches_dialog.h"

#include <algorithm>

#include "external/port_use_check.h"
#include "options/options.h"

const char* const g_strSwitchActionNames[kSwitchActionCount] = {
    "None", "Start/Go", "Bob", "Start/Go/Bob", "Single", "CallX", "CallY", "All Calls", "Auto",
    "Escape"};

namespace {
// Clamps the row into 0..kExtSwitchRows-1, so a stray row reads or writes the first or last row
// and never goes past the arrays.
std::size_t Row(int row) { return static_cast<std::size_t>(std::clamp(row, 0, kExtSwitchRows - 1)); }
}  // namespace

// Port 0 means none and shows blank; port 3 shows "3".
std::string PortText(int port) { return port > 0 ? std::to_string(port) : std::string(); }

void CExtSwitchesDialog::CopyFrom(const COptions& options) {
  for (int i = 0; i < kExtSwitchRows; ++i) {
    const ExtSwitchInput in = options.GetExtSwitch(i);
    m_nPort[Row(i)] = std::clamp(in.nPort, 0, 8);
    // The clamp matters beyond the spin: SignalSpin indexes g_strExtSignalNames with this value,
    // so a bad option file cannot read past that table.
    m_nSignal[Row(i)] = std::clamp(in.nSignal, 0, 4);
    m_nAction[Row(i)] = std::clamp(in.nAction, 0, kSwitchActionCount - 1);
  }
  const PulseRatio ratio = options.GetSwitchPulseRatio();
  m_nActionOn = ratio.nOn;
  m_nActionOf = ratio.nOf;
}

void CExtSwitchesDialog::CopyTo(COptions& options) const {
  for (int i = 0; i < kExtSwitchRows; ++i)
    options.SetExtSwitch(i, m_nPort[Row(i)], m_nSignal[Row(i)], m_nAction[Row(i)]);
  options.SetSwitchPulseRatio(m_nActionOn, m_nActionOf);
}

SpinState CExtSwitchesDialog::PortSpin(int row) const {
  return {0, 8, m_nPort[Row(row)], PortText(m_nPort[Row(row)])};
}

SpinState CExtSwitchesDialog::SignalSpin(int row) const {
  return {0, 4, m_nSignal[Row(row)], g_strExtSignalNames[m_nSignal[Row(row)]]};
}

void CExtSwitchesDialog::OnPortSpin(int row, int p) { m_nPort[Row(row)] = std::clamp(p, 0, 8); }
void CExtSwitchesDialog::OnSignalSpin(int row, int p) { m_nSignal[Row(row)] = std::clamp(p, 0, 4); }
void CExtSwitchesDialog::OnClearMappings() { m_nAction.fill(0); }

bool CExtSwitchesDialog::Validate(const COptions& options, std::string* message) const {
  CPortUseCheck check;
  // Stored bell rows are only marked; a row counts when it has both a port and a mapping. Each
  // switch with a port and an action is then added, and the first clash refuses OK with its
  // message.
  for (int i = 0; i < kExtBellRows; ++i) {
    const ExtBellInput bell = options.GetExtBell(i);
    if (bell.nPort > 0 && bell.nMapTo > 0) check.Mark(bell.nPort, bell.nSignal);
  }
  for (std::size_t i = 0; i < kExtSwitchRows; ++i)
    if (m_nPort[i] > 0 && m_nAction[i] != 0 && !check.Add(m_nPort[i], m_nSignal[i], message))
      return false;
  return true;
}

bool CExtSwitchesDialog::OnOK(const std::array<int, kExtSwitchRows>& actions,
                              const std::string& actionOn, const std::string& actionOf,
                              const COptions& options, std::string* message) {
  // The actions are kept before the check, so a refused OK leaves the chosen actions in the
  // dialog.
  for (std::size_t i = 0; i < kExtSwitchRows; ++i)
    m_nAction[i] = std::clamp(actions[i], 0, kSwitchActionCount - 1);
  if (!Validate(options, message)) return false;
  int on = 0, of = 0;
  // Each pulse count must be 1..8. The second box is parsed only when the first passes, and the
  // stored ratio is unchanged on failure.
  if (!ParseIntInRange(actionOn, 1, 8, &on, message) || !ParseIntInRange(actionOf, 1, 8, &of, message))
    return false;
  m_nActionOn = on;
  m_nActionOf = of;
  return true;
}
