/*
 * Draws a scrolling text list in parts where it can. m_nLastDrawn is the current line at the last
 * paint, so a paint right after a one-line scroll draws only the line that scrolled into view.
 * SetCurrentLine with redraw and Reset set it to kRedrawAll, which forces a full paint. The class
 * also keeps the selected line, posts the chosen one to the notify window, and swaps the main
 * window's help topic in and out as the focus comes and goes.
 */
#include "shell/text_scroll_wnd.h"

#include <cstdlib>

CTextScrollWnd::CTextScrollWnd(ITextScrollWindow& window, ITextScrollWndHost& host)
    : CTextScrollView(window), m_host(host) {
  m_nCurrent = -1;
  m_nLineHeight = 16;
}

void CTextScrollWnd::OnLinesAdded(int n) {
  const int count = Count();
  // The user has scrolled back to read: the new lines wait below.
  if (m_nCurrent < count - n - 1) return;
  if (n == 1)
    CTextScrollView::OnVScroll(SB_LINEDOWN, 0);  // without taking the focus
  else
    SetCurrentLine(count - 1, true);
}

void CTextScrollWnd::SetNotifyWindow(WindowHandle notify) {
  m_bSelectable = true;
  m_hNotify = notify;
}

void CTextScrollWnd::Reset() {
  m_window.SetScrollRange(0, kScrollRange);
  m_nLastDrawn = kRedrawAll;
  m_window.Invalidate(-1);
}

void CTextScrollWnd::SetCurrentLine(int line, bool redraw) {
  if (redraw) m_nLastDrawn = kRedrawAll;
  CTextScrollView::SetCurrentLine(line, redraw);
}

void CTextScrollWnd::OnDraw(ITextScrollDC& dc, int clipTop, int clipBottom) {
  if (!m_pLines || !m_pCount || *m_pCount == 0) return;
  const int height = m_window.GetClientHeight();
  const int h = m_nLineHeight;
  const int rem = GetTopMargin(0);
  // d is -1 after a line down and 1 after a line up; kRedrawAll and kNeverDrawn make it large, so
  // every line is drawn.
  const int d = m_nLastDrawn - m_nCurrent;
  const LineFont* oldFont = dc.SelectFont(m_pFont);
  if (std::abs(d) < 2) {
    // After a one-line scroll the moved pixels stand; only the line brought into view is new,
    // unless something else needs painting too.
    int top = 0, bottom = height;
    // If the clip band reaches beyond the strip the scroll filled by moving pixels, every line is
    // drawn. Otherwise only the line exposed at the top or bottom is drawn.
    if (d == -1 || !m_bDrawAll)
      bottom = height - h - 1;
    else if (d == 1)
      top = rem + h;
    if (clipTop < bottom && clipBottom > top) {
      DrawLines(dc, m_nCurrent);
    } else if (d == 1) {
      const int first = m_nCurrent - GetLinesPerPage() + 1;
      if (first >= 0) DrawLine(dc, rem, first);
    } else if (d == -1) {
      // With draw-all off the last line is left undrawn, as DrawLines leaves it.
      if (m_bDrawAll || m_nCurrent != Count() - 1) DrawLine(dc, height - h, m_nCurrent);
    }
  } else {
    DrawLines(dc, m_nCurrent);
  }
  dc.SelectFont(oldFont);
  m_nLastDrawn = m_nCurrent;
}

void CTextScrollWnd::OnVScroll(int code, int pos) {
  m_host.TakeFocus();
  CTextScrollView::OnVScroll(code, pos);
}

void CTextScrollWnd::DrawLine(ITextScrollDC& dc, int y, int index) {
  if (!m_pLines || index < 0 || static_cast<std::size_t>(index) >= m_pLines->size()) return;
  const std::string& text = (*m_pLines)[static_cast<std::size_t>(index)];
  if (index == m_nSelected)
    dc.TextOutSelected(0, y, text);
  else
    dc.TextOut(0, y, text);
}

void CTextScrollWnd::OnLButtonUp(int x, int y) {
  m_host.TakeFocus();
  if (!m_bSelectable) return;
  const int line = LineFromPoint(x, y);
  // Clicks in the empty top strip, or on the line already selected, cause no repaint.
  if (line < 0 || line == m_nSelected) return;
  m_nSelected = line;
  m_window.Invalidate(-1);
}

void CTextScrollWnd::OnLButtonDblClk() { PostSelection(); }

void CTextScrollWnd::OnChar() { PostSelection(); }

void CTextScrollWnd::PostSelection() {
  if (m_bSelectable) PostUiMessage(m_hNotify, WM_TEXTSCROLL_SELECT, 0, m_nSelected);
}

void CTextScrollWnd::OnSetFocus() {
  const int old = m_host.SetHelpId(kTextScrollWndHelpId);
  // Focus can come twice without leaving between; the topic to give back is the first one.
  if (m_nOldHelpId == 0) m_nOldHelpId = old;
}

void CTextScrollWnd::OnKillFocus() {
  // A kill-focus without a stored topic has nothing to give back.
  if (m_nOldHelpId == 0) return;
  m_host.SetHelpId(m_nOldHelpId);
  m_nOldHelpId = 0;
}
