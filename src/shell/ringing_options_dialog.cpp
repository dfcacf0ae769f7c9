/*
 * Keeps the Ringing Options dialog's values as plain fields. CopyFrom loads them from the options,
 * and each spin getter turns a field into its range, clamped position and text. Each On...Spin
 * handler writes a moved position back, clamped to the same range. Peal times are held for every
 * count from 3 to 24 bells, and the bells field only picks which entry the peal-time spin reads
 * and writes.
 */
#include "shell/ringing_options_dialog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "options/options.h"

namespace {

std::string Format(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string HoursMinutes(int minutes) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

// Maps 3 to 24 bells onto entries 0 to 21, clamping first so that any count lands in range: 2
// bells reads entry 0, and 30 bells reads entry 21.
int BellIndex(int nBells) { return std::clamp(nBells, 3, 24) - 3; }

}  // namespace

// The added 0.1 lifts a float just under a tenth before truncation: 0.9999 blows is 9.999 tenths,
// which becomes 10.099 and so truncates to 10.
int HandstrokeGapTenths(float blows) { return static_cast<int>(blows * 10 + 0.1); }

void CRingingOptionsDialog::CopyFrom(const COptions& options, int nBells) {
  m_nManualCallChanges = options.GetManualCallChanges() ? 1 : 0;
  m_nCallChangeMode = options.GetCallChangeMode();
  m_bNonConducted = options.GetNonConducted();
  m_bTenorBehindDoubles = options.GetTenorBehindDoubles();
  m_nHandstrokeGapTenths = HandstrokeGapTenths(options.GetHandstrokeGap());
  m_nHandstrokeGapTenthsAtStart = m_nHandstrokeGapTenths;
  m_nAutoGoRows = options.GetAutoGoRows();
  m_bAutoStartInSync = options.GetAutoStartInSync();
  m_bKeyUpDownAction = options.GetKeyUpDownAction();
  m_bWithStart = options.GetBellKeysWithStart();
  m_nBells = std::clamp(nBells, 3, 24);
  for (int n = 3; n <= 24; ++n) m_nPealTime[BellIndex(n)] = options.GetPealTime(n);
}

SpinState CRingingOptionsDialog::GapSpin() const {
  char text[16];
  std::snprintf(text, sizeof text, "%3.1f", m_nHandstrokeGapTenths / 10.0);
  return {0, 20, std::clamp(m_nHandstrokeGapTenths, 0, 20), text};
}

SpinState CRingingOptionsDialog::BellsSpin() const {
  return {3, 24, m_nBells, Format("%d", m_nBells)};
}

SpinState CRingingOptionsDialog::PealTimeSpin() const {
  const int minutes = m_nPealTime[BellIndex(m_nBells)];
  return {kMinPealTime, kMaxPealTime, std::clamp(minutes, kMinPealTime, kMaxPealTime),
          HoursMinutes(minutes)};
}

SpinState CRingingOptionsDialog::AutoGoSpin() const {
  // Any negative count is off, whatever odd value an option file held.
  if (m_nAutoGoRows < 0) return {-1, 99, -1, "Off"};
  // The count is stored as rows but shown as pulls of two rows, so 12 rows shows 6, and
  // OnAutoGoSpin doubles a position back into rows.
  const int pulls = m_nAutoGoRows / 2;
  return {-1, 99, std::min(pulls, 99), Format("%d", pulls)};
}

void CRingingOptionsDialog::OnGapSpin(int p) { m_nHandstrokeGapTenths = std::clamp(p, 0, 20); }

void CRingingOptionsDialog::OnBellsSpin(int p) { m_nBells = std::clamp(p, 3, 24); }

void CRingingOptionsDialog::OnPealTimeSpin(int p) {
  m_nPealTime[BellIndex(m_nBells)] = std::clamp(p, kMinPealTime, kMaxPealTime);
}

void CRingingOptionsDialog::OnAutoGoSpin(int p) { m_nAutoGoRows = 2 * std::clamp(p, -1, 99); }
