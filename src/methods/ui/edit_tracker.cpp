/*
 * Attaches handlers to one multi-line wxTextCtrl. Movement keys and left-button release queue
 * onCaret with CallAfter, so it runs after the control has moved its caret. Right clicks are
 * reported with the line under the cursor, and clipboard and middle-button events go to handed-on
 * functions. Each handler Skips, letting the control behave normally, when its callback is unset.
 * HandOnClipboard sets the clipboard functions and installs RefuseDrops.
 */
#include "methods/ui/edit_tracker.h"

#include <utility>

#include <wx/dnd.h>
#include <wx/weakref.h>

namespace {

// Says no to whatever is dragged over the edit, so the edit's own drop handling never runs.
class RefuseDrops : public wxDropTarget {
 public:
  // The drop target takes ownership of the data object passed here.
  RefuseDrops() : wxDropTarget(new wxTextDataObject) {}
  wxDragResult OnEnter(wxCoord, wxCoord, wxDragResult) override { return wxDragNone; }
  wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult) override { return wxDragNone; }
  bool OnDrop(wxCoord, wxCoord) override { return false; }
  wxDragResult OnData(wxCoord, wxCoord, wxDragResult) override { return wxDragNone; }
};

}  // namespace

CEditTracker::CEditTracker(wxTextCtrl* edit) : m_pEdit(edit) {
  edit->Bind(wxEVT_KEY_DOWN, &CEditTracker::OnKeyDown, this);
  edit->Bind(wxEVT_LEFT_UP, &CEditTracker::OnLeftUp, this);
  edit->Bind(wxEVT_RIGHT_DOWN, &CEditTracker::OnRightDown, this);
  edit->Bind(wxEVT_RIGHT_UP, &CEditTracker::OnRightUp, this);
  edit->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    // The context menu is suppressed only while a right-click handler is set.
    if (!onRightClickLine) event.Skip();
  });
  edit->Bind(wxEVT_MIDDLE_DOWN, &CEditTracker::OnMiddleButton, this);
  edit->Bind(wxEVT_MIDDLE_UP, &CEditTracker::OnMiddleButton, this);
  edit->Bind(wxEVT_MIDDLE_DCLICK, &CEditTracker::OnMiddleButton, this);
  edit->Bind(wxEVT_TEXT_CUT, &CEditTracker::OnClipboard, this);
  edit->Bind(wxEVT_TEXT_COPY, &CEditTracker::OnClipboard, this);
  edit->Bind(wxEVT_TEXT_PASTE, &CEditTracker::OnClipboard, this);
}

void CEditTracker::HandOnClipboard(std::function<void()> cut, std::function<void()> copy,
                                   std::function<void()> paste) {
  m_onCut = std::move(cut);
  m_onCopy = std::move(copy);
  m_onPaste = std::move(paste);
  // The control takes ownership of the drop target.
  m_pEdit->SetDropTarget(new RefuseDrops);
}

void CEditTracker::PostCaret() {
  if (!onCaret) return;
  // After the edit has moved its caret.
  wxWeakRef<wxTextCtrl> edit(m_pEdit);
  m_pEdit->CallAfter([this, edit] {
    if (edit && onCaret) onCaret();
  });
}

void CEditTracker::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_END:
    case WXK_HOME:
    case WXK_LEFT:
    case WXK_UP:
    case WXK_RIGHT:
    case WXK_DOWN: PostCaret(); break;
    default: break;
  }
  // Always skipped, so keys still reach the control and move the caret.
  event.Skip();
}

void CEditTracker::OnLeftUp(wxMouseEvent& event) {
  PostCaret();
  event.Skip();
}

void CEditTracker::OnRightDown(wxMouseEvent& event) {
  if (!onRightClickLine) event.Skip();
}

void CEditTracker::OnRightUp(wxMouseEvent& event) {
  if (!onRightClickLine) {
    event.Skip();
    return;
  }
  long column = 0, line = 0;
  const wxTextCtrlHitTestResult hit = m_pEdit->HitTest(event.GetPosition(), &column, &line);
  // A click outside any text reports nothing, and the event is still not passed on.
  if (hit == wxTE_HT_UNKNOWN) return;
  onRightClickLine(static_cast<int>(line));
}

void CEditTracker::OnMiddleButton(wxMouseEvent& event) {
  // Once paste is handed on, middle-button events are eaten, which stops the desktop-selection
  // paste.
  if (!m_onPaste) event.Skip();
}

void CEditTracker::OnClipboard(wxClipboardTextEvent& event) {
  const wxEventType type = event.GetEventType();
  // Any type other than cut or copy is treated as paste.
  const std::function<void()>& handler = type == wxEVT_TEXT_CUT    ? m_onCut
                                         : type == wxEVT_TEXT_COPY ? m_onCopy
                                                                   : m_onPaste;
  if (!handler) {
    event.Skip();
    return;
  }
  // Not skipped, so the control does not also perform its own cut, copy or paste.
  handler();
}
