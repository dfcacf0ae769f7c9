#pragma once
// A CTextScrollWnd on screen: the scrolling text window's logic over a CTextScrollWindow, with
// the clicks, double clicks, characters and focus changes it acts on. The port monitor shows
// its log in one; a dialog that lets the user choose a line from a long list can hold one too
// (SetNotifyWindow on Logic()).

#include <wx/window.h>

#include "shell/text_scroll_wnd.h"
#include "shell/ui/text_scroll_window.h"

class CTextScrollWndWindow : public CTextScrollWindow, private ITextScrollWndHost {
 public:
  explicit CTextScrollWndWindow(wxWindow* parent, wxWindowID id = wxID_ANY);

  CTextScrollWnd& Logic() { return m_logic; }

 private:
  // ITextScrollWndHost
  void TakeFocus() override;
  int SetHelpId(int helpId) override;

  void OnLeftUp(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnSetFocus(wxFocusEvent& event);
  void OnKillFocus(wxFocusEvent& event);

  CTextScrollWnd m_logic;
};
