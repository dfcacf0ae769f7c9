#pragma once
// "External Switches": up to four switches on port lines or interface bytes, each with the
// action it gives, and how many pulses make one action. The Options command copies the
// settings in, runs the dialog and on OK copies them back and brings the ports into line.
// OK is refused while a line would serve two inputs or a port would carry both line inputs and
// interface bytes, counting the external bells as stored.
//
// This is the dialog's logic; external/ui/ext_switches_window.h shows it.

#include <array>
#include <string>

#include "options/option_spins.h"
#include "options/options_values.h"

class COptions;

inline constexpr const char* kExtSwitchesCaption = "External Switches";
inline constexpr int kExtSwitchesTemplate = 154;  // the dialog's id: F1 opens its help topic
// The actions 0..9 in code order.
extern const char* const g_strSwitchActionNames[kSwitchActionCount];

class CExtSwitchesDialog {
 public:
  void CopyFrom(const COptions& options);
  void CopyTo(COptions& options) const;

  // The port (blank for none) and signal spins of a row.
  SpinState PortSpin(int row) const;
  SpinState SignalSpin(int row) const;
  void OnPortSpin(int row, int p);
  void OnSignalSpin(int row, int p);
  // Every action back to "None".
  void OnClearMappings();

  // OK with the actions chosen and the pulse boxes' text: the port check against the stored
  // bells, then the ranges. False with *message when refused; the dialog stays open.
  bool OnOK(const std::array<int, kExtSwitchRows>& actions, const std::string& actionOn,
            const std::string& actionOf, const COptions& options, std::string* message);
  bool Validate(const COptions& options, std::string* message) const;

  std::array<int, kExtSwitchRows> m_nPort{};
  std::array<int, kExtSwitchRows> m_nSignal{};
  std::array<int, kExtSwitchRows> m_nAction{};
  int m_nActionOn = 1;
  int m_nActionOf = 1;
};

// The text of a port spin: the number, blank for none.
std::string PortText(int port);
