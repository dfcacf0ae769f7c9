#pragma once
// What the method composition dialog does, without its window. The composition's raw text
// holds each method as one method code (0x80 + an entry of the composition's method list);
// the dialog shows the text with every method code replaced by the method's short name, and
// this model keeps the raw and the shown text in step, keeps the method list and the use
// count of each entry as methods are typed, deleted, inserted, cut and pasted, and checks the
// composition on OK.
//
// Positions are in characters of the shown text. Line ends are single line feeds, as the
// edit control has them; a text loaded with CR LF is brought to that form when the dialog
// starts (compiling ignores line ends, and a comment ends at either).

#include <array>
#include <string>
#include <vector>

#include "methods/comp.h"

class CMethComp;

inline constexpr int kCompDialogMaxMethods = 100;
inline constexpr int kMaxStopAtRounds = 999;

class CAddEditCompModel {
 public:
  enum Type { kLeadEnd = 0, kCallPlace = 1, kRandom = 2 };

  explicit CAddEditCompModel(CMethComp* methComp);

  // Adding starts from an empty composition; editing from a copy of one.
  void Start(bool isNew, const CComp& comp = CComp());

  const std::string& Display() const { return m_strDisplay; }
  int Caret() const { return m_nCaret; }
  int UseCount(int entry) const { return m_nUseCount[static_cast<std::size_t>(entry)]; }

  // The edit's text became t, with the caret at selStart. The change is found by comparing
  // t with the shown text; deleted characters take their raw bytes with them (any character
  // of a method's shown name takes the whole method), typed ones go in as they are, but
  // control characters other than line ends and characters of 0x80 and above as "?".
  void OnTextChange(const std::string& t, int selStart);
  void OnTextKillFocus(int selStart) { m_nCaret = selStart; }

  // Puts the method in at the selection (replacing it). False, changing nothing, after the
  // more-than-100-methods message.
  bool InsertMethod(int methodID, int selStart, int selEnd);

  // Copies the selection, methods whole, into the dialog's own copy; answers the selected
  // shown characters for the desktop's clipboard (empty: nothing to put there).
  std::string CopySelection(int selStart, int selEnd);
  std::string CutSelection(int selStart, int selEnd);
  // Replaces the selection with the dialog's own copy, with its methods. False, changing
  // nothing, after the more-than-100-methods message.
  bool PasteCopy(int selStart, int selEnd);

  void SetStopAtRounds(int count);
  int StopAtRounds() const { return m_comp.m_nStopAtRounds; }
  // "Off" for 0, else the number.
  static std::string StopAtRoundsText(int count);

  // Checks the composition and, when adding, adds it to the collection. False keeps the
  // dialog open (the message has been shown).
  bool OnOK(const std::string& name, int type);

  // The short name a method code is shown by: the method's, trimmed; "?" when the entry names
  // no method of the collection or its short name is blank, so every method stays visible.
  std::string ShownName(char code);

  bool m_bNew = true;
  int m_nType = -1;
  int m_nNewCompID = -1;
  CComp m_comp;  // its m_strText is the raw text

 private:
  struct Span {
    int start;
    int length;
  };

  void BuildDisplayText();
  // Raw index of display position *caret; a position inside a method's name moves back to
  // its start.
  int DisplayToRawPos(int* caret) const;
  // Entry of the method in the composition's list, -1 when none; with add, a use is counted
  // and a new method takes the first free entry (-1 when all are in use).
  int FindMethodSlot(int methodID, bool add);
  void CompactMethodSlots();
  // Removes the raw bytes shown in [from, to); the caret goes to where they began.
  void DeleteDisplayRange(int from, int to);
  void InsertRaw(int rawIndex, const std::string& bytes);
  int ListLength() const;
  void ShowTooManyMethods() const;

  CMethComp* m_pMethComp;
  std::string m_strDisplay;
  std::vector<Span> m_spans;  // where each raw byte is shown
  std::array<int, kCompMaxMethods> m_nUseCount{};
  int m_nCaret = 0;
  std::string m_strCopy;
  // The MethodID of each method code of m_strCopy, by the code it had there.
  std::vector<std::pair<int, char>> m_copyList;
};

// A text with its line ends as one line feed each (CR LF and a lone CR become LF).
std::string NormaliseLineEnds(const std::string& text);
