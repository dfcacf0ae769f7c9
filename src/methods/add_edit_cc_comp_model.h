#pragma once
// What the call-change composition dialog does, without its window. The user types one
// character per call change in the calling convention of the options (called up, called
// down or by place) and sees the rows the changes make from rounds, with the row of the
// change at the caret highlighted. Clicking a row moves the caret to its change, clicking the
// highlighted row again puts a new change there, and right-clicking it deletes its change.
// On OK the changes are stored in the convention-free form (the bell character of the first
// of the two places that swap, "p" for no change) behind the number of bells and pulls.
//
// Line ends in the text are single line feeds, as the edit control has them; "#" starts a
// comment that runs to the end of its line.

#include <string>
#include <vector>

#include "methods/comp.h"

class CMethComp;

inline constexpr int kDefaultCallChangeBells = 5;
inline constexpr int kDefaultCallChangePulls = 2;
inline constexpr int kMaxCallChangePulls = 99;

class CAddEditCCCompModel {
 public:
  CAddEditCCCompModel(CMethComp* methComp, CallChangeMode mode);

  // Adding starts with 5 bells, 2 pulls and no changes; editing shows a copy's changes in the
  // convention, with the caret at the first change.
  void Start(bool isNew, const CComp& comp = CComp());
  // The caption with the convention after it.
  std::string Caption(const std::string& caption) const;

  // Checks the text and works out the rows and the highlighted row for the caret (the end of
  // the selection). False after the check's message, with the rows as they were.
  bool UpdateRows(int selEnd);

  // The number of changes before text position pos, comments skipped.
  int ChangeAtCaret(int pos) const;
  // The text position just after the r-th change (r = 0: the position of the first one).
  int TextPosOfChange(int r) const;

  // The caret of the Rows field came to (line, column).
  struct RowsAction {
    enum Kind { kNone, kMoveCaret, kReplaceSelection } kind = kNone;
    int caret = 0;         // kMoveCaret: where the Composition caret goes
    std::string text;      // kReplaceSelection: the change to put over the selection
  };
  RowsAction OnRowsCaret(int line, int column);
  // A right click on a line of the Rows field: the text range of the change that made that
  // row, to be deleted; false when the line is not the highlighted row or is rounds.
  bool OnRowsRightClick(int line, int* from, int* to) const;

  // A new number of bells from the up-down. False after the messages, with m_nBells one above
  // the value asked for.
  bool SetBells(int bells);

  // Stores the composition and, when adding, adds it. False keeps the dialog open.
  bool OnOK(const std::string& name, bool random);

  bool m_bNew = true;
  CallChangeMode m_nCallMode;
  std::string m_strText;  // the Composition field, in the convention
  std::string m_strName;
  bool m_bRandom = false;
  int m_nBells = kDefaultCallChangeBells;
  int m_nPulls = kDefaultCallChangePulls;
  int m_nInitialCaret = 0;
  std::vector<std::string> m_rows;  // rounds, then the row after each change
  int m_nChanges = 0;
  int m_nHighlightRow = -1;
  int m_nNewCompID = -1;
  CComp m_comp;

 private:
  bool IsChangeSymbol(char c) const;
  // Rows of the checked changes (lower case, no comments or blanks) from rounds.
  std::vector<std::string> PlayChanges(const std::string& checked) const;

  CMethComp* m_pMethComp;
};
