/*
 * Works out where lines go for a list whose current line sits at the bottom of the window. Every
 * pixel-to-line step measures up from the client height, so the strip left over by height % line
 * height stays empty at the top. Keys, the wheel and the bar all go through OnVScroll, which moves
 * the current line through SetCurrentLine; that clamps the line and puts the bar on its fixed 0 to
 * 1000 scale. One-line steps move the window's pixels with ScrollContents, and larger jumps
 * invalidate the window instead.
 */
#include "shell/text_scroll_view.h"

#include <algorithm>
#include <cstdint>

CTextScrollView::CTextScrollView(ITextScrollWindow& window) : m_window(window) {}

int CTextScrollView::GetLinesPerPage() { return m_window.GetClientHeight() / m_nLineHeight; }

int CTextScrollView::LineFromPoint(int, int y) {
  if (y < GetTopMargin(0)) return -1;
  const int line = m_nCurrent - (m_window.GetClientHeight() - y - 1) / m_nLineHeight;
  return line < 0 ? -1 : line;
}

void CTextScrollView::SetCurrentLine(int line, bool redraw) {
  const int count = Count();
  m_nCurrent = std::min(std::max(line, 0), count - 1);
  // 64 bits: a long record times the scale must not overflow.
  const int pos = count < 2 ? 0
                            : static_cast<int>(int64_t{m_nCurrent} * kScrollRange /
                                               (int64_t{count} - 1));
  // The current line is mapped onto 0 to 1000 over count - 1 steps: with 11 lines and current 5
  // the thumb is at 5 * 1000 / 10 = 500.
  m_window.SetScrollPos(pos);
  if (redraw) m_window.Invalidate(m_bDrawAll ? -1 : GetBottomLineTop());
}

int CTextScrollView::GetBottomLineTop() { return m_window.GetClientHeight() - m_nLineHeight; }

bool CTextScrollView::SetDrawAll(bool drawAll) {
  const bool previous = m_bDrawAll;
  m_bDrawAll = drawAll;
  return previous;
}

void CTextScrollView::SetLineSource(const std::vector<std::string>* lines, const int* pCount) {
  m_pLines = lines;
  m_pCount = pCount;
}

void CTextScrollView::SetLineFont(const LineFont* font, int lineHeight) {
  m_pFont = font;
  m_nLineHeight = std::max(lineHeight, 1);
}

void CTextScrollView::DrawLines(ITextScrollDC& dc, int current) {
  const int n = GetLinesPerPage();
  const int top = GetTopMargin(0);
  const int count = Count();
  for (int k = 0; k < n; ++k) {
    const int i = current - n + 1 + k;
    if (i < 0 || (!m_bDrawAll && i >= count - 1)) continue;
    DrawLine(dc, top + k * m_nLineHeight, i);
  }
}

void CTextScrollView::DrawLineText(ITextScrollDC& dc, int y, const std::string& text) {
  dc.TextOut(0, y, text);
}

void CTextScrollView::DrawLine(ITextScrollDC& dc, int y, int index) {
  // A count may run ahead of the array it counts; draw nothing rather than read past it.
  if (!m_pLines || index < 0 || static_cast<std::size_t>(index) >= m_pLines->size()) return;
  DrawLineText(dc, y, (*m_pLines)[static_cast<std::size_t>(index)]);
}

int CTextScrollView::GetTopMargin(int minimum) {
  return std::max(minimum, m_window.GetClientHeight() % m_nLineHeight);
}

void CTextScrollView::OnDraw(ITextScrollDC& dc, int clipTop, int clipBottom) {
  const int top = GetTopMargin(clipTop);
  int bottom = clipBottom;
  if (!m_bDrawAll) bottom = std::min(bottom, GetBottomLineTop());
  const int first = LineFromPoint(0, top);
  const int last = LineFromPoint(0, bottom - 1);
  if (last < 0 || last < first) return;
  const LineFont* oldFont = dc.SelectFont(m_pFont);
  dc.SetTransparentBackground();
  const int from = std::max(first, 0);
  // The first line's y is the bottom line's top, raised by one line height for each line it lies
  // above the current one.
  int y = GetBottomLineTop() - (m_nCurrent - from) * m_nLineHeight;
  for (int line = from; line <= last; ++line, y += m_nLineHeight) DrawLine(dc, y, line);
  dc.SelectFont(oldFont);
}

void CTextScrollView::OnInitialUpdate() {
  m_window.SetScrollRange(0, kScrollRange);
  m_window.Invalidate(-1);
}

int CTextScrollView::LineOfThumb(int pos) const {
  pos = std::clamp(pos, 0, kScrollRange);
  return static_cast<int>(int64_t{Count()} * pos / kScrollRange);
}

void CTextScrollView::OnVScroll(int code, int pos) {
  // The code is kept for GetLastScrollCode. The steps below replace it with SCROLL_NOTHING_MOVED
  // when nothing moved, or with the one-line code a drag was turned into.
  m_nLastScrollCode = code;
  if (code == SB_ENDSCROLL) return;
  const int clipTop = GetTopMargin(0);
  const int count = Count();
  if (code == SB_THUMBTRACK) {
    // Dragging by one line's worth scrolls the contents instead of repainting them all.
    const int line = LineOfThumb(pos);
    if (line == m_nCurrent + 1) {
      code = m_nLastScrollCode = SB_LINEDOWN;
    } else if (line == m_nCurrent - 1) {
      code = m_nLastScrollCode = SB_LINEUP;
    } else if (line == m_nCurrent) {
      m_nLastScrollCode = SCROLL_NOTHING_MOVED;
      return;
    }
  }
  switch (code) {
    case SB_LINEUP:
      if (m_nCurrent > 0) {
        // The pixels are moved first and the line is set without a redraw, so only the strip
        // exposed by the move is repainted.
        m_window.ScrollContents(m_nLineHeight, clipTop);
        SetCurrentLine(m_nCurrent - 1, false);
      } else {
        m_nLastScrollCode = SCROLL_NOTHING_MOVED;
      }
      break;
    case SB_LINEDOWN:
      if (m_nCurrent < count - 1) {
        m_window.ScrollContents(-m_nLineHeight, clipTop);
        SetCurrentLine(m_nCurrent + 1, false);
      } else {
        m_nLastScrollCode = SCROLL_NOTHING_MOVED;
      }
      break;
    case SB_PAGEUP:
      // A page moves by one line fewer than fits, so one line stays on screen across the step.
      SetCurrentLine(m_nCurrent - GetLinesPerPage() + 1, true);
      break;
    case SB_PAGEDOWN:
      SetCurrentLine(m_nCurrent + GetLinesPerPage() - 1, true);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      SetCurrentLine(LineOfThumb(pos), true);
      break;
    default:
      break;
  }
}

bool CTextScrollView::OnKeyDown(ScrollKey key) {
  switch (key) {
    case ScrollKey::PageUp:
      OnVScroll(SB_PAGEUP, 0);
      return true;
    case ScrollKey::PageDown:
      OnVScroll(SB_PAGEDOWN, 0);
      return true;
    case ScrollKey::Up:
      OnVScroll(SB_LINEUP, 0);
      return true;
    case ScrollKey::Down:
      OnVScroll(SB_LINEDOWN, 0);
      return true;
    case ScrollKey::End:
      SetCurrentLine(Count() - 1, true);
      return true;
    case ScrollKey::Home:
      SetCurrentLine(GetLinesPerPage() - 1, true);
      return true;
    case ScrollKey::Other:
      break;
  }
  return false;
}

bool CTextScrollView::OnMouseWheel(int delta) {
  // Each wheel notification moves exactly one line; the size of delta is not used.
  OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  return true;
}
