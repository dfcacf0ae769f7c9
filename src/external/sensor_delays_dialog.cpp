#include "external/sensor_delays_dialog.h"

#include "options/option_spins.h"

bool CConcentratorDelaysDialog::OnOK(const std::array<std::string, kSensorDelays>& delays,
                                     const std::string& treble, const std::string& tenor,
                                     bool applyDelays, std::string* message) {
  std::array<int, kSensorDelays> values{};
  // The parser's own message is thrown away for the delays; for the clappering boxes it is passed
  // on to the caller.
  std::string unused;
  for (std::size_t i = 0; i < delays.size(); ++i) {
    // Whatever is not a delay of 0..250 gets the one message.
    if (!ParseIntInRange(delays[i], 0, kMaxSensorDelay, &values[i], &unused)) {
      *message = "Error: Values must be in range 0 to " + std::to_string(kMaxSensorDelay) +
                 " 100ths of a second";
      return false;
    }
  }
  int trebleClapper = 0, tenorClapper = 0;
  // With both boxes wrong, only the treble's message is given, as the || stops at the first
  // failure.
  if (!ParseIntInRange(treble, 0, kMaxDoubleClapper, &trebleClapper, message) ||
      !ParseIntInRange(tenor, 0, kMaxDoubleClapper, &tenorClapper, message))
    return false;
  m_nDelay = values;
  m_nTrebleClapper = trebleClapper;
  m_nTenorClapper = tenorClapper;
  m_bApplyDelays = applyDelays;
  return true;
}

bool CConcentratorDelaysDialog::OnApply(const std::array<std::string, kSensorDelays>& delays,
                                        const std::string& treble, const std::string& tenor,
                                        bool applyDelays, std::string* message) {
  if (!OnOK(delays, treble, tenor, applyDelays, message)) return false;
  // Set only after OnOK accepted the values, so a refused Apply leaves the flag as it was.
  m_bApplyPressed = true;
  return true;
}
