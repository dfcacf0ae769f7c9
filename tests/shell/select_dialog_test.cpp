/*
 * Tests a selection list that shows its strings either sorted or in the order added, but answers,
 * in m_nSelection, the index at which the chosen string was added. Rows map back to those indexes
 * on OK and on a change of selection, and a preselected index maps forward to its row.
 */
#include "shell/select_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const CSelectDialog& dlg) {
  std::vector<std::string> texts;
  for (const auto& row : dlg.GetRows()) texts.push_back(row.text);
  return texts;
}

CSelectDialog Filled(bool sorted, const std::vector<std::string>& items) {
  CSelectDialog dlg = sorted ? CSelectDialog(1) : CSelectDialog();
  for (const auto& item : items) dlg.AddItem(item);
  return dlg;
}

TEST(SelectDialog, SortedListAnswersInTheOrderAdded) {
  // Sorting ignores case and keeps equal strings in the order added, so b stays before B. Row 0 is
  // A, which was added second, so its index is 1.
  CSelectDialog dlg = Filled(true, {"C", "A", "b", "B"});
  EXPECT_EQ(dlg.m_nItems, 4);
  EXPECT_EQ(Texts(dlg), (std::vector<std::string>{"A", "b", "B", "C"}));
  dlg.OnOK(0);  // "A"
  EXPECT_EQ(dlg.m_nSelection, 1);
  dlg.OnOK(3);  // "C"
  EXPECT_EQ(dlg.m_nSelection, 0);
  // The unsorted list shows the order added.
  CSelectDialog plain = Filled(false, {"C", "A", "B"});
  EXPECT_EQ(Texts(plain), (std::vector<std::string>{"C", "A", "B"}));
  plain.OnOK(1);
  EXPECT_EQ(plain.m_nSelection, 1);
}

TEST(SelectDialog, EqualStringsKeepTheirOwnIndexes) {
  // Sorted rows: Cambridge (1), Plain Bob (0), Plain Bob (2).
  CSelectDialog dlg = Filled(true, {"Plain Bob", "Cambridge", "Plain Bob"});
  dlg.OnOK(1);
  EXPECT_EQ(dlg.m_nSelection, 0);
  dlg.OnOK(2);
  EXPECT_EQ(dlg.m_nSelection, 2);
  dlg.SetSelection(2);
  EXPECT_EQ(dlg.GetInitialRow(), 2);
}

TEST(SelectDialog, PreselectionAndTheAnswerOnOK) {
  CSelectDialog dlg = Filled(true, {"C", "A", "B"});
  struct Case {
    int preselect, row;
  };
  // Sorted rows are A (1), B (2), C (0), so index 0 opens on row 2. A negative or unknown index
  // gives no row, -1.
  for (const Case& c : {Case{0, 2}, Case{1, 0}, Case{-1, -1}, Case{3, -1}, Case{99, -1}}) {
    dlg.SetSelection(c.preselect);
    EXPECT_EQ(dlg.GetInitialRow(), c.row) << c.preselect;
  }
  // A preselection that matches no row: OK with nothing selected answers -1.
  dlg.SetSelection(3);
  dlg.OnOK(dlg.GetInitialRow());
  EXPECT_EQ(dlg.m_nSelection, -1);
  // OK answers the row selected then, not the one preselected.
  dlg.SetSelection(0);
  dlg.OnSelChange(0);
  EXPECT_EQ(dlg.m_nSelection, 1);
  dlg.OnOK(1);
  EXPECT_EQ(dlg.m_nSelection, 2);
  // No strings at all.
  CSelectDialog empty(1);
  empty.OnOK(-1);
  EXPECT_EQ(empty.m_nSelection, -1);
  EXPECT_TRUE(empty.GetRows().empty());
}

}  // namespace
