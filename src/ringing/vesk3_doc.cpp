// Making and ending the ringing document; the number of bells and the return to rounds.

#include "ringing/vesk3_doc.h"

#include <algorithm>
#include <ctime>

#include "options/trace_colours.h"

namespace {
const char kSettings[] = "Settings";
const char kLeadManualBell[] = "LeadManualBell";
}  // namespace

CVesk3Doc::CVesk3Doc(CProfile& profile)
    : m_viewStatus(profile), m_actions(profile), m_profile(profile) {
  m_rows.resize(kRowLinesStep);
  m_nRowsCapacity = kRowLinesStep;
  std::fill(std::begin(m_bHandstrokeNext), std::end(m_bHandstrokeNext), true);
  std::fill(std::begin(m_nPersonCountdown), std::end(m_nPersonCountdown), -1);
  // Not yet virtual here: our own, as intended.
  CVesk3Doc::ClearPersonBells(true);
  m_strikingBuffer.Init(this);
  m_strikingStats.Init(m_nBells, true);
  g_TraceColours = {MakeColour(255, 0, 0),   MakeColour(0, 192, 0),   MakeColour(0, 0, 255),
                    MakeColour(255, 255, 0), MakeColour(0, 255, 255), MakeColour(255, 0, 255),
                    MakeColour(0, 0, 0)};
}

CVesk3Doc::~CVesk3Doc() {
  m_pMethComp.reset();
  m_profile.WriteProfileInt(kSettings, kLeadManualBell, m_nLeadManualBell);
}

int64_t CVesk3Doc::CurrentTime() { return static_cast<int64_t>(std::time(nullptr)); }

bool CVesk3Doc::IsRounds(const std::string& row) const {
  return row.size() == static_cast<std::size_t>(m_nBells) &&
         row.compare(0, row.size(), g_BellChars, row.size()) == 0;
}

void CVesk3Doc::EnsureRowCapacity(int lines) {
  while (m_nRowsCapacity < lines) m_nRowsCapacity += kRowLinesStep;
  if (static_cast<int>(m_rows.size()) < m_nRowsCapacity)
    m_rows.resize(static_cast<std::size_t>(m_nRowsCapacity));
}

void CVesk3Doc::ResetToRounds() {
  m_bHandstroke = true;
  m_strRow = Rounds(m_nBells);
  m_strStartRow = m_strRow;
  m_strNextRow.clear();
  m_nRewindRow = -1;
  m_rows[0] = " " + m_strRow + "    ";
  m_nRows = 0;
}

void CVesk3Doc::SetNumberOfBells(int n) {
  n = std::clamp(n, kMinBells, kMaxBells);
  // The full-window blue line borrows the number of bells of the method it shows and gives it
  // back when it closes: a look, which leaves the lead manual bell and the record of what was
  // rung alone.
  if (n != m_nBells) {
    m_nBells = n;
    if (!m_bBlueLineShown) {
      if (n <= m_nLeadManualBell) SetLeadManualBell(0);
      OnRingingResetStrikingRecords();
    }
  }
  ResetToRounds();
}

void CVesk3Doc::RestoreLeadManualBell() {
  const int bell = m_profile.GetProfileInt(kSettings, kLeadManualBell, 0);
  // A value from an old or edited profile that is no bell of this ring is left alone.
  if (bell >= 0 && bell < m_nBells) SetLeadManualBell(bell);
}
