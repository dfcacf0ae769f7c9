/*
 * Picks the colour of a bell's figure from the document's options. The treble takes the treble
 * colour, bells in the traced run take the trace colour of their place in that run, and any other
 * bell is black. Every lookup goes through TraceColourAt, so an out-of-range option index lands on
 * the nearest end of the table.
 */
#include "ringing/line_colour.h"

#include <algorithm>

#include "options/trace_colours.h"
#include "platform/bell_chars.h"
#include "platform/canvas.h"
#include "ringing/vesk3_doc.h"

uint32_t TraceColourAt(int index) {
  return g_TraceColours[static_cast<std::size_t>(std::clamp(index, 0, kTraceColourCount - 1))];
}

uint32_t CLineColour::TraceColour(int i) {
  return TraceColourAt(m_pDoc != nullptr ? m_pDoc->m_options.GetTraceBellColour(i) : 0);
}

int CLineColour::TraceBellIndex(char bell) {
  if (m_pDoc == nullptr) return -1;
  const int n = std::clamp(m_pDoc->m_nBells, 0, kMaxBells);
  const int t = m_pDoc->m_options.GetTraceBellCount();
  const int lowest = m_pDoc->m_nLowestPersonBell;
  int count, start;
  if (lowest < 0) {
    count = std::min(t, n);
    // With nobody ringing, start is the smaller of m_nBellsNeeded - 1 and the last start that
    // still fits count bells; 8 bells, 6 needed and 4 traced give min(5, 4) = 4, so bells 4..7 are
    // traced.
    start = std::min(m_pDoc->m_nBellsNeeded - 1, n - count);
  } else {
    count = std::min(n - lowest, t);
    start = lowest;
  }
  start = std::max(start, 0);
  const int index = BellIndex(bell);
  if (index < 0 || count <= 0) return -1;
  // The run ends at the last symbol.
  const int end = std::min(start + count, kMaxBells);
  // A bell that BellIndex does not know, or one outside start..end, gets -1.
  return index >= start && index < end ? index - start : -1;
}

uint32_t CLineColour::ColourOf(char bell) {
  if (bell == g_BellChars[0])
    return TraceColourAt(m_pDoc != nullptr ? m_pDoc->m_options.GetTrebleColour() : 0);
  const int i = TraceBellIndex(bell);
  return i >= 0 ? TraceColour(i) : kColourBlack;
}

uint32_t CLineColour::SetTextColour(Canvas& dc, char bell) { return dc.SetTextColour(ColourOf(bell)); }
