#pragma once
// A scrolling list of one-line texts in a small window of its own: the port monitor's log,
// which follows new lines as they arrive, and lists from which the user chooses one line (a
// click selects it; a double click or any character key chooses it, posted to the notify
// window as WM_TEXTSCROLL_SELECT with the line). It keeps the scrolling text view's geometry:
// the current line is drawn at the bottom, a strip of less than a line at the top stays empty,
// and the scroll bar runs from 0 to 1000 whatever the number of lines.
//
// The owner keeps the lines and their count and says when lines were added. Lines added never
// take the keyboard focus: ringers keep typing into the bells view while the log scrolls. The
// user's own scrolling and clicks do take it, and while it has the focus the main window's
// help is this window's topic.
//
// This is the logic; shell/ui/text_scroll_wnd_window.h puts it on screen. UI thread only.

#include <cstdint>

#include "platform/ui_poster.h"
#include "shell/text_scroll_view.h"

inline constexpr uint32_t WM_TEXTSCROLL_SELECT = WM_USER + 26;
// The help topic while the window has the keyboard focus.
inline constexpr int kTextScrollWndHelpId = 28679;

// What the window asks of its on-screen side beyond the view's.
class ITextScrollWndHost {
 public:
  virtual ~ITextScrollWndHost() = default;
  virtual void TakeFocus() = 0;
  // Sets the main window's help topic; returns the one it replaces.
  virtual int SetHelpId(int helpId) = 0;
};

class CTextScrollWnd : public CTextScrollView {
 public:
  CTextScrollWnd(ITextScrollWindow& window, ITextScrollWndHost& host);

  // The owner appended n lines and raised its count. Shown when the window was at the last
  // line before them: one line by scrolling one line, more by jumping to the new last line.
  virtual void OnLinesAdded(int n);
  // Lines can be selected and chosen; the choice is posted to notify.
  virtual void SetNotifyWindow(WindowHandle notify);
  // Sets the scroll bar's range again and repaints everything.
  virtual void Reset();

  void SetCurrentLine(int line, bool redraw) override;
  // Paints what the clip band [clipTop, clipBottom) needs: after a one-line scroll only the
  // line that came into view, otherwise every line.
  void OnDraw(ITextScrollDC& dc, int clipTop, int clipBottom) override;
  // The user's scrolling: the window takes the focus first.
  void OnVScroll(int code, int pos) override;
  // Keys do not scroll this window (characters choose a line instead).
  bool OnKeyDown(ScrollKey) override { return false; }
  void DrawLine(ITextScrollDC& dc, int y, int index) override;

  void OnLButtonUp(int x, int y);
  void OnLButtonDblClk();
  void OnChar();
  void OnSetFocus();
  void OnKillFocus();

  int GetSelected() const { return m_nSelected; }
  bool IsSelectable() const { return m_bSelectable; }

 private:
  static constexpr int kNeverDrawn = -999999;
  static constexpr int kRedrawAll = -9999;

  void PostSelection();

  ITextScrollWndHost& m_host;
  int m_nSelected = -1;
  int m_nLastDrawn = kNeverDrawn;
  bool m_bSelectable = false;
  WindowHandle m_hNotify = 0;
  int m_nOldHelpId = 0;
};
