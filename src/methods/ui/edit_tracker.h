#pragma once
// The composition dialogs' multi-line edits hand on what the dialog must follow: the caret
// after a movement key or a click (told once the edit has acted on it), a right click with the
// line under it (the edit's own context menu is then not shown), and cut, copy and paste (the
// edit does not act on them itself). Each is on only when its handler is set. With the
// clipboard handed on, the edit takes no text but through the dialog: the middle button's
// paste of the desktop's selection and a drop of dragged text are refused, since either would
// put the text in as typed characters.

#include <functional>

#include <wx/textctrl.h>

class CEditTracker {
 public:
  explicit CEditTracker(wxTextCtrl* edit);

  std::function<void()> onCaret;
  std::function<void(int line)> onRightClickLine;
  // Hands cut, copy and paste on to these and refuses the other ways in of outside text.
  void HandOnClipboard(std::function<void()> cut, std::function<void()> copy,
                       std::function<void()> paste);

 private:
  void OnKeyDown(wxKeyEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnRightUp(wxMouseEvent& event);
  void OnMiddleButton(wxMouseEvent& event);
  void OnClipboard(wxClipboardTextEvent& event);
  void PostCaret();

  wxTextCtrl* m_pEdit;
  std::function<void()> m_onCut, m_onCopy, m_onPaste;
};
