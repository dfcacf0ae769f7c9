#include "shell/ui/text_scroll_wnd_window.h"

#include <wx/app.h>

#include "shell/ui/persistent_frame.h"

CTextScrollWndWindow::CTextScrollWndWindow(wxWindow* parent, wxWindowID id)
    : CTextScrollWindow(parent, id), m_logic(*this, *this) {
  SetView(&m_logic);
  Bind(wxEVT_LEFT_UP, &CTextScrollWndWindow::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &CTextScrollWndWindow::OnLeftDClick, this);
  Bind(wxEVT_CHAR, &CTextScrollWndWindow::OnChar, this);
  Bind(wxEVT_SET_FOCUS, &CTextScrollWndWindow::OnSetFocus, this);
  Bind(wxEVT_KILL_FOCUS, &CTextScrollWndWindow::OnKillFocus, this);
}

void CTextScrollWndWindow::TakeFocus() { SetFocus(); }

int CTextScrollWndWindow::SetHelpId(int helpId) {
  auto* frame = dynamic_cast<CPersistentFrame*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
  return frame ? frame->SetHelpId(helpId) : 0;
}

void CTextScrollWndWindow::OnLeftUp(wxMouseEvent& event) {
  m_logic.OnLButtonUp(event.GetX(), event.GetY());
  event.Skip();
}

void CTextScrollWndWindow::OnLeftDClick(wxMouseEvent&) { m_logic.OnLButtonDblClk(); }

void CTextScrollWndWindow::OnChar(wxKeyEvent& event) {
  // Tab and Escape keep moving between a dialog's controls and cancelling it.
  if (event.GetKeyCode() == WXK_TAB || event.GetKeyCode() == WXK_ESCAPE) {
    event.Skip();
    return;
  }
  // Only a key that types a character chooses; the toolkit hands on the arrow, page, Home,
  // End and Delete keys here too, and they do nothing (the bar and the wheel scroll).
  if (event.GetUnicodeKey() == WXK_NONE || event.GetKeyCode() == WXK_DELETE) return;
  m_logic.OnChar();
}

void CTextScrollWndWindow::OnSetFocus(wxFocusEvent& event) {
  m_logic.OnSetFocus();
  event.Skip();
}

void CTextScrollWndWindow::OnKillFocus(wxFocusEvent& event) {
  m_logic.OnKillFocus();
  event.Skip();
}
