// CBellsView: people's blows. A person's blow moves its picture and is heard at the time of its
// key or sensor event (never the time the UI thread got to it); every blow heard, the
// computer's too, goes into the striking record with the place it fell at and marks the
// striking strip; a person's blow is also measured against the ideal time of its place.
//
// A row is "expected" from its ideal start until the first blow counted in it opens it; blows
// around that moment are sorted into the old row or the new one by where they fall. A
// person's blow more than half a row late is held and measured at the next row start, when
// it is more likely an early blow of the next row.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/bell_chars.h"
#include "ringing/bells_view.h"
#include "ringing/vesk3_doc.h"
#include "striking/striking_stats.h"

namespace {

// The bell's place in the row, -1 when it is not in it.
int PlaceIn(const std::string& row, int bell) {
  const std::size_t at = row.find(g_BellChars[bell]);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Signed ms from `from` to `to` on the wrapping clock.
int32_t Since(uint32_t to, uint32_t from) { return static_cast<int32_t>(to - from); }

}  // namespace

void CBellsView::OnPersonBlow(int bell, uintptr_t pHint) {
  IStrokeClockDocument* doc = m_pClockDoc;
  if (doc == nullptr || bell < 0 || bell >= GetNumBells() || bell >= kMaxBells) return;
  const bool handNext = doc->GetHandstrokeNext(bell);
  const bool strip = m_layout.m_bStrikingDisplay;
  if (pHint == 0) {
    // Its sound waits for the picture to strike: the swing starts now.
    CVesk3Doc* vdoc = Doc();
    const bool userMovement = vdoc == nullptr || vdoc->m_viewStatus.m_bUserBellMovementOn;
    if (SwingFramesOf(bell) > 0 && userMovement) StartBellSwing(bell, handNext);
    SetBellPicture(bell, handNext, true, strip);
    return;
  }
  // Heard now. With Key Starts Bell Movement a key's blow is measured when its sound comes.
  if (GetSoundDelay() != 0 && !doc->IsLastBlowExternal()) return;
  const uint32_t t = static_cast<uint32_t>(pHint);
  SetBellPicture(bell, handNext, true, strip);
  m_nStrikeStroke = m_nRowStroke;
  // The last bell of the row that has just ended, struck after its end, belongs to that row.
  if (m_nPlace == 0 && !m_strLastRow.empty() && m_strLastRow.back() == g_BellChars[bell])
    m_nStrikeStroke = !m_nStrikeStroke;
  OnBellStruck(bell, t);
  RecordStrikeError(bell, t);
}

int CBellsView::GetStrikeError(int bell, uint32_t rowStart, uint32_t t, const std::string& row) const {
  const int place = bell >= 0 && bell < kMaxBells ? PlaceIn(row, bell) : -1;
  return static_cast<int>(Since(t, rowStart) - static_cast<int64_t>(m_nBaseInterval) * place);
}

void CBellsView::OnBellStruck(int bell, uint32_t t) {
  IStrokeClockDocument* doc = m_pClockDoc;
  if (doc == nullptr || bell < 0 || bell >= kMaxBells) return;
  struct RetryReset {
    IStrokeClockDocument& doc;
    ~RetryReset() { doc.RetryStrikingReset(); }
  } retry{*doc};

  if (!m_bRinging && !m_bStopRequested && !m_bRowTiming) {
    // No rows are rung: the rows are rebuilt from the blows.
    doc->AddFreeBlow(bell, t);
    return;
  }
  if (Since(t, m_dwFirstRowStart) < 0) return;

  const int n = std::max(1, GetNumBells());
  const int base = std::max(1, m_nBaseInterval);
  uint32_t start = m_dwRowStart;
  bool firstOfRow = false;
  if (m_bRowTiming) {
    if (Since(t, m_dwRowStart) >= 0) {
      firstOfRow = true;
    } else if (PlaceIn(m_strMeasuredRow, bell) < n / 2) {
      // A bell of the front half a little early opens the row; earlier it ends the last one.
      if (Since(m_dwRowStart, t) <= base)
        firstOfRow = true;
      else
        start = m_dwPrevRowStart;
    } else if (Since(t, m_dwPrevRowStart) > static_cast<int64_t>(n + 2) * base) {
      firstOfRow = true;
    } else {
      start = m_dwPrevRowStart;
    }
  }

  const bool strip = m_layout.m_bStrikingDisplay;
  const int spacing = m_layout.m_rcStrikingStrip.Width() / (n + 3);
  if (firstOfRow) {
    m_bRowTiming = false;
    if (strip) {
      ClearStripMarks();
      m_strRowMarker.assign(1, m_nStrikeStroke == 1 ? 'H' : 'B');
      m_nRowMarkerX = spacing / 2;
    }
  }

  float place = static_cast<float>(Since(t, start)) / static_cast<float>(base);
  if (place > static_cast<float>(n + 1)) place = static_cast<float>(n) + 0.9f;
  if (strip) {
    StripMark& mark = m_stripMarks[bell];
    mark.width = m_layout.PixelsToLogical(m_layout.m_metrics.bellCharWidths[static_cast<std::size_t>(bell)]);
    mark.x = static_cast<int>(place * static_cast<float>(spacing) + static_cast<float>(2 * spacing) -
                              static_cast<float>(mark.width) / 2.0f);
    mark.pending = true;
    m_nMarkY = m_layout.m_rcStrikingStrip.top;
    if (m_pWindow != nullptr) {
      const LogicalRect& rc = m_layout.m_rcStrikingStrip;
      m_pWindow->Invalidate(m_layout.ToDevice({mark.x, rc.top, mark.x + std::max(1, mark.width), rc.bottom}), true);
    }
  }

  int iplace = PlaceIn(m_strMeasuredRow, bell);
  if (m_bRowTiming) {
    // Still expected: the place in the last row or in the next, whichever lies nearer.
    const int p1 = PlaceIn(m_strPrevMeasuredRow, bell);
    const int p2 = n + iplace;
    iplace = std::fabs(place - static_cast<float>(p1)) < std::fabs(place - static_cast<float>(p2)) ? p1 : p2;
  }
  CStrikingStats* stats = doc->GetStrikingStats();
  if (stats == nullptr) return;
  stats->AddBlow(bell, m_nStrikeStroke, firstOfRow, place, iplace, t);
  const int error = static_cast<int>((place - static_cast<float>(iplace)) * 100.0f);
  m_crStrike[bell] = stats->GetErrorColour(error);
  m_nStrikeSign[bell] = std::abs(error) < STRIKE_ERROR_BANDS[0] ? 0 : (error < 0 ? -1 : 1);
}

void CBellsView::RecordStrikeError(int bell, uint32_t t) {
  IStrokeClockDocument* doc = m_pClockDoc;
  if (!m_bMeasureStriking || doc == nullptr) return;
  const int n = GetNumBells();
  if (bell < 0 || bell >= n || bell >= kMaxBells) return;
  CStrikingStats* stats = doc->GetStrikingStats();
  if (stats == nullptr) return;
  const int base = std::max(1, m_nBaseInterval);
  int e = GetStrikeError(bell, m_dwRowStart, t, m_strMeasuredRow);
  int stroke = m_nRowStroke;
  uint32_t measured = t;
  if (e / base > n / 2) {
    // More than half a row late: held for the next row. A blow held already is measured now,
    // and the error is written to that blow, not to the one that replaces it.
    uint32_t& held = m_dwPendingStrike[bell];
    const uint32_t hold = t != 0 ? t : 1;  // 0 means none held
    if (held == 0) {
      held = hold;
      return;
    }
    measured = held;
    e = GetStrikeError(bell, m_dwRowStart, held, m_strMeasuredRow);
    held = hold;
  } else if (-(e / base) > n / 2) {
    // More than half a row early: perhaps a late blow of the row before.
    const int e2 = GetStrikeError(bell, m_dwPrevRowStart, t, m_strPrevMeasuredRow);
    if (e2 < -e) {
      e = e2;
      stroke = !stroke;
    }
  }
  stats->SetError(bell, stroke, e, measured);
}

void CBellsView::FlushPendingStrikes() {
  const int n = std::min(GetNumBells(), kMaxBells);
  for (int bell = 0; bell < n; ++bell) {
    const uint32_t held = m_dwPendingStrike[bell];
    if (held == 0) continue;
    m_dwPendingStrike[bell] = 0;
    RecordStrikeError(bell, held);
  }
}
