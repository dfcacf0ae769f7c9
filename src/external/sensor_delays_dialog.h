#pragma once
// "Sensor Delays (for BDC Sensors)": the 16 sensor delays from bottom dead centre to the
// strike in hundredths of a second, the treble's and tenor's double clappering while ringing
// up or down, and whether the program applies the delays itself (no interface to do it). The
// External Bells dialog fills it and takes the values back on OK; Apply is OK that also asks
// for everything to be stored and applied at once and both dialogs shown again.
//
// This is the dialog's logic; external/ui/sensor_delays_window.h shows it.

#include <array>
#include <string>

#include "options/options_values.h"

inline constexpr const char* kSensorDelaysCaption = "Sensor Delays (for BDC Sensors)";
inline constexpr int kSensorDelaysTemplate = 141;  // the dialog's id: F1 opens its help topic
inline constexpr int kMaxSensorDelay = 250;  // 100ths of a second
inline constexpr int kMaxDoubleClapper = 99;

class CConcentratorDelaysDialog {
 public:
  // Set only when Apply ended the dialog, its values accepted: a refused Apply followed by
  // OK is an OK.
  bool m_bApplyPressed = false;
  std::array<int, kSensorDelays> m_nDelay{};
  int m_nTrebleClapper = 0;
  int m_nTenorClapper = 0;
  bool m_bApplyDelays = false;

  // When the dialog is shown.
  void OnInitDialog() { m_bApplyPressed = false; }

  // OK with the boxes as typed: each delay must be a number 0..250 (else "Error: Values must
  // be in range 0 to 250 100ths of a second"), each clappering 0..99. False with *message
  // when refused (the dialog stays open, nothing taken); otherwise every value is taken.
  bool OnOK(const std::array<std::string, kSensorDelays>& delays, const std::string& treble,
            const std::string& tenor, bool applyDelays, std::string* message);
  bool OnApply(const std::array<std::string, kSensorDelays>& delays, const std::string& treble,
               const std::string& tenor, bool applyDelays, std::string* message);
};
