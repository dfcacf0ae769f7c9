#pragma once
// The small modal chooser "Select one ...": a list of strings from which the user picks one.
// The caller adds the strings, may preselect one, runs the dialog and after OK reads the
// index of the string picked. Indexes always count in the order the strings were added,
// whatever order the list shows: each row carries its string's index as its item data, so a
// sorted list still answers in the caller's numbering.
//
// This is the dialog's logic; shell/ui/select_dialog_window.h shows it. It knows nothing of
// methods or files.

#include <string>
#include <vector>

inline constexpr const char* kSelectDialogCaption = "Select one ...";
// Its help topic is the one of this dialog template.
inline constexpr int kSelectDialogTemplate = 148;
inline constexpr int IDC_SELECT_LIST = 1173;

class CSelectDialog {
 public:
  // The sorted list, as the document's choosers use it (the int is not used; callers pass 1).
  explicit CSelectDialog(int unused) : m_bSorted(true) { (void)unused; }
  // The list in the order added.
  CSelectDialog() = default;
  virtual ~CSelectDialog() = default;

  virtual void AddItem(const std::string& item);
  // Before the dialog runs: the string to preselect (-1 none).
  virtual void SetSelection(int index) { m_nSelection = index; }

  // One row of the list as shown.
  struct Row {
    std::string text;
    int data;  // the string's index in m_strItems
  };
  // The rows in the order shown: sorted ignoring case (equal strings in the order added),
  // or in the order added.
  std::vector<Row> GetRows() const;
  // The row to select when the dialog opens: the first whose data is m_nSelection; -1 none.
  int GetInitialRow() const;
  // The list's selection moved to the row (-1 none).
  void OnSelChange(int row);
  // OK with that row selected (-1 none): m_nSelection becomes its data, or -1.
  void OnOK(int row);
  bool IsSorted() const { return m_bSorted; }

  // Before running: the index to preselect; after OK: the index chosen (-1 when no row was).
  int m_nSelection = -1;
  std::vector<std::string> m_strItems;
  int m_nItems = 0;

 private:
  int DataOfRow(int row) const;

  bool m_bSorted = false;
};
