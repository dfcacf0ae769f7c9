/*
 * Once RecordSizes has run, each layout is rebuilt from the recorded client width and columns
 * rather than from the columns passed in. Only the one change named is applied to the record. The
 * record is clamped at 0 only in what is returned, never in what is stored.
 */
#include "shell/splitter3.h"

#include <algorithm>

int CSplitter3::RecordSizes(int clientWidth, const Widths& columns) {
  m_nRecordedWidth = clientWidth;
  m_nRecordedCol = columns;
  m_bRecorded = true;
  return clientWidth;
}

int CSplitter3::GetMinWidth() const {
  // For example, recorded outer columns of 200 and 150 give a minimum of 400.
  return m_bRecorded ? m_nRecordedCol[0] + 50 + m_nRecordedCol[2] : 0;
}

CSplitter3::Widths CSplitter3::RecalcLayout(int clientWidth, Widths columns, Moved moved) {
  if (!m_bRecorded) return columns;
  Widths& rec = m_nRecordedCol;
  // A width change takes precedence: a bar drag reported in the same layout is not applied.
  if (clientWidth != m_nRecordedWidth) {
    rec[1] += clientWidth - m_nRecordedWidth;
    m_nRecordedWidth = clientWidth;
  } else if (moved == Moved::FirstBar) {
    // With a record of 200, 400, 150 and the first column dragged to 250, the bells view becomes
    // 350, so the total is kept.
    rec[1] -= columns[0] - rec[0];
    rec[0] = columns[0];
  } else if (moved == Moved::SecondBar) {
    rec[2] -= columns[1] - rec[1];
    rec[1] = columns[1];
  }
  // The record itself may go below 0; the panes never do.
  return {std::max(0, rec[0]), std::max(0, rec[1]), std::max(0, rec[2])};
}

CSplitter3::Widths CSplitter3::SetBlueLineWidth(int clientWidth, Widths columns, int width) {
  if (!m_bRecorded) RecordSizes(clientWidth, columns);
  // This runs first so that a window width change since the last layout is already in the record;
  // its result is not used.
  RecalcLayout(clientWidth, columns, Moved::Nothing);
  Widths& rec = m_nRecordedCol;
  const int rows = std::max(0, width);
  // The rows pane's change is taken from the bells view: with a record of 200, 400, 150 and a
  // width of 250, the bells view becomes 300.
  rec[1] -= rows - rec[2];
  rec[2] = rows;
  return {std::max(0, rec[0]), std::max(0, rec[1]), rec[2]};
}
