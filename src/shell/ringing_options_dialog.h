#pragma once
// "Ringing Options": how call changes are called, Tenor Behind Doubles and Non-conducted, the
// handstroke gap, the peal time for every number of bells, the automatic Go and Auto Start,
// and the bell keys. The Options command copies the options in, runs the dialog and copies
// them back on OK; the dialog itself never touches the options store.
//
// The four spins are the only way to change their values; each box beside one only shows the
// spin's value as text. The number-of-bells spin only chooses whose peal time the peal-time
// spin edits; every peal time edited is kept.
//
// This is the dialog's logic; shell/ui/ringing_options_window.h shows it.

#include <array>

#include "options/options_values.h"
#include "options/option_spins.h"

class COptions;

inline constexpr const char* kRingingOptionsCaption = "Ringing Options";

class CRingingOptionsDialog {
 public:
  // The options' values, and the document's number of bells for the peal-time spin.
  void CopyFrom(const COptions& options, int nBells);

  SpinState GapSpin() const;
  SpinState BellsSpin() const;
  SpinState PealTimeSpin() const;
  SpinState AutoGoSpin() const;
  // A spin moved to position p.
  void OnGapSpin(int p);
  void OnBellsSpin(int p);
  void OnPealTimeSpin(int p);
  void OnAutoGoSpin(int p);

  // The gap was moved from what the options held. Only then is it stored back, since tenths
  // of a blow cannot hold every stored gap.
  bool GapEdited() const { return m_nHandstrokeGapTenths != m_nHandstrokeGapTenthsAtStart; }
  // The handstroke gap in blows, as stored back.
  float HandstrokeGap() const { return static_cast<float>(m_nHandstrokeGapTenths / 10.0); }

  int m_nBells = 6;
  std::array<int, kOptionBellCounts> m_nPealTime{};  // entry n - 3 for n bells
  int m_nHandstrokeGapTenths = 10;
  int m_nAutoGoRows = -2;  // negative: no automatic Go
  bool m_bNonConducted = false;
  bool m_bTenorBehindDoubles = false;
  bool m_bAutoStartInSync = false;
  int m_nCallChangeMode = -1;  // 0 called up, 1 called down, 2 called by place
  int m_nManualCallChanges = -1;  // 0 off, 1 on
  bool m_bKeyUpDownAction = false;
  bool m_bWithStart = false;

 private:
  int m_nHandstrokeGapTenthsAtStart = 10;
};

// The gap in whole tenths of a blow, rounded so that a gap stored as a float just below a
// tenth still counts as that tenth.
int HandstrokeGapTenths(float blows);
