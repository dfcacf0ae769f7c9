/*
 * Keeps the chooser's strings in the order added and builds the shown rows afresh on every call.
 * Each row holds its string's index, so selections are read and stored in the caller's numbering
 * however the list is shown.
 */
#include "shell/select_dialog.h"

#include <algorithm>

#include "platform/ascii.h"

void CSelectDialog::AddItem(const std::string& item) {
  m_strItems.push_back(item);
  m_nItems = static_cast<int>(m_strItems.size());
}

std::vector<CSelectDialog::Row> CSelectDialog::GetRows() const {
  std::vector<Row> rows;
  rows.reserve(m_strItems.size());
  for (std::size_t i = 0; i < m_strItems.size(); ++i)
    rows.push_back(Row{m_strItems[i], static_cast<int>(i)});
  if (m_bSorted)
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
      return std::lexicographical_compare(
          a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
          [](char x, char y) {
            // Characters are compared after LowerAscii as unsigned chars, so a char above 127 is
            // not taken as negative.
            return static_cast<unsigned char>(LowerAscii(x)) <
                   static_cast<unsigned char>(LowerAscii(y));
          });
    });
  return rows;
}

int CSelectDialog::GetInitialRow() const {
  if (m_nSelection < 0) return -1;
  const std::vector<Row> rows = GetRows();
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (rows[r].data == m_nSelection) return static_cast<int>(r);
  return -1;
}

int CSelectDialog::DataOfRow(int row) const {
  const std::vector<Row> rows = GetRows();
  if (row < 0 || row >= static_cast<int>(rows.size())) return -1;
  return rows[static_cast<std::size_t>(row)].data;
}

void CSelectDialog::OnSelChange(int row) {
  // A move to no row keeps the last selection, whereas OK with no row sets -1.
  if (row >= 0) m_nSelection = DataOfRow(row);
}

void CSelectDialog::OnOK(int row) { m_nSelection = DataOfRow(row); }
