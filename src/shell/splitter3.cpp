#include "shell/splitter3.h"

#include <algorithm>

int CSplitter3::RecordSizes(int clientWidth, const Widths& columns) {
  m_nRecordedWidth = clientWidth;
  m_nRecordedCol = columns;
  m_bRecorded = true;
  return clientWidth;
}

int CSplitter3::GetMinWidth() const {
  return m_bRecorded ? m_nRecordedCol[0] + 50 + m_nRecordedCol[2] : 0;
}

CSplitter3::Widths CSplitter3::RecalcLayout(int clientWidth, Widths columns) {
  if (!m_bRecorded) return columns;
  Widths& rec = m_nRecordedCol;
  int changed = -1;  // the column that takes the change
  if (clientWidth != m_nRecordedWidth) {
    rec[1] += clientWidth - m_nRecordedWidth;
    m_nRecordedWidth = clientWidth;
    changed = 1;
  } else if (columns[0] != rec[0]) {
    rec[1] -= columns[0] - rec[0];
    rec[0] = columns[0];
    changed = 1;
  } else if (columns[1] != rec[1]) {
    rec[2] -= columns[1] - rec[1];
    rec[1] = columns[1];
    changed = 2;
  } else if (columns[2] != rec[2]) {
    rec[1] -= columns[2] - rec[2];
    rec[2] = columns[2];
    changed = 1;
  }
  // The record itself may go below 0; the pane never does.
  if (changed >= 0) columns[static_cast<std::size_t>(changed)] = std::max(0, rec[static_cast<std::size_t>(changed)]);
  return columns;
}

CSplitter3::Widths CSplitter3::SetBlueLineWidth(int clientWidth, Widths columns, int width) {
  if (!m_bRecorded) RecordSizes(clientWidth, columns);
  columns[2] = std::max(0, width);
  return RecalcLayout(clientWidth, columns);
}
