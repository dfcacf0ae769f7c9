// The full-window blue line: its layout in columns, the drawing in the three styles, and the
// keys, mouse and scrolling.

#include <algorithm>
#include <cstdlib>

#include "methods/method.h"
#include "platform/bell_chars.h"
#include "shell/blue_line_view.h"  // the rows views' fonts
#include "shell/scroll_codes.h"
#include "shell/show_bl_view.h"
#include "ringing/vesk3_doc.h"

namespace {

constexpr int kKeyScroll = 15;      // pixels per Left or Right key
constexpr int kDragSize = 20;       // a drag up or down this far changes the size
constexpr int kDragScroll = 10;     // a drag sideways this far scrolls
constexpr int kWheelLines = 3;      // lines per notch of the wheel
// One notch reports 120, so a notch toward the user (delta -120) gives kWheelLines, 3 lines.
constexpr int kWheelDelta = 120;

}  // namespace

// --- reading the rows

const std::string& CShowBLView::RowLine(const std::vector<std::string>& rows, int row) const {
  // Returned for any row out of range, so callers test for an empty line.
  static const std::string kNone;
  // For the document's rows, only the m_nRows generated count, not the vector's whole size; other
  // lists use their size.
  const int end = &rows == m_pRows ? m_nRows : static_cast<int>(rows.size());
  if (row < 0 || row >= end || static_cast<std::size_t>(row) >= rows.size()) return kNone;
  return rows[static_cast<std::size_t>(row)];
}

// Character 0 of a line is a mark and places start at 1. With 4 bells, bell '1' in " 2143" is in
// place 2.
int CShowBLView::PlaceOf(const std::string& line, char bell) const {
  const std::size_t end = std::min(line.size(), static_cast<std::size_t>(m_nRowBells) + 1);
  for (std::size_t i = 1; i < end; ++i)
    if (line[i] == bell) return static_cast<int>(i);
  return -1;
}

bool CShowBLView::IsLeadEnd(const std::string& line) const {
  // The lead end mark sits just after the bells: at index 7 with 6 bells.
  const std::size_t at = static_cast<std::size_t>(m_nRowBells) + 1;
  return line.size() > at && line[at] == '_';
}

// --- layout

void CShowBLView::Relayout() {
  // Measuring needs a drawing context, so it waits for the next OnDraw; the invalidation brings
  // that draw.
  m_bRelayout = true;
  m_wnd.Invalidate();
}

void CShowBLView::MeasureLayout(IShowBLDC& dc) {
  Canvas& canvas = dc.GetCanvas();
  const CanvasSize client = m_wnd.GetClientSize();
  // Room is kept for the scroll bar whether it shows or not, so the layout stays the same; a
  // desktop whose scroll bars float over the window would otherwise hide the lowest row.
  int height = client.cy - m_wnd.GetHScrollBarHeight();
  // The title is measured once; m_nTitleHeight stays zero until then.
  if (m_nTitleHeight == 0 && !m_strTitle.empty()) {
    dc.SelectLineFont(g_fontSmall);
    const CanvasSize title = canvas.GetTextExtent(m_strTitle);
    m_nTitleWidth = title.cx;
    m_nTitleHeight = title.cy;
  }
  // The rows start below the title's line and the call names' line.
  height -= 2 * m_nTitleHeight;

  const std::string& first = RowLine(*m_pRows, 0);
  // A sample row and a space give the column width, and the width per character follows from it.
  // For 10 characters 100 pixels wide, the column is 100 and a character 10.
  const std::string s = (first.empty() ? " " + Rounds(m_nRowBells) : first) + " ";
  const int length = static_cast<int>(s.size());
  dc.SelectPixelFont(LargeFontHeight());
  const CanvasSize large = canvas.GetTextExtent(s);
  m_nColumnWidth = std::max(1, large.cx);
  m_nCharWidth = std::max(1, large.cx / length);
  m_nTextHeight = std::max(1, large.cy);
  m_nHalfTextHeight = m_nTextHeight / 2;
  // Text rows nearly touch in style 0; the lines alone take half a text height. A text height of
  // 20 gives 18 or 10.
  m_nRowPitch = std::max(1, m_nStyle == 0 ? m_nTextHeight * 9 / 10 : m_nTextHeight / 2);
  dc.SelectPixelFont(SmallFontHeight());
  const CanvasSize small = canvas.GetTextExtent(s);
  m_nSmallCharWidth = small.cx / length;
  m_nSmallTextHeight = small.cy;

  const int pitch = m_nRowPitch, lead = m_nLeadLength;
  // a is the rows that fit below one pitch and q the whole leads in a - 1. A height of 500 with a
  // pitch of 10 gives a of 49; a lead of 32 gives q of 1, so 32 rows. With q 0, a of 20 gives
  // min(16, 19), 16 rows.
  const int a = (height - pitch) / pitch;
  const int q = (a - 1) / lead;
  int rows = q > 0 ? (m_nStyle == 2 ? lead : lead * q) : std::min(lead / 2, a - 1);
  // However small the window or large the font, a column holds a row.
  m_nRowsPerColumn = std::max(1, rows);
  // When a row fits beyond the column, the last plain column takes one row more.
  m_bMoreRows = a > m_nRowsPerColumn;
  const int more = m_bMoreRows ? 1 : 0;
  // With 161 rows, 32 per column and more set, (161 + 32 - 2) / 32 gives 5 columns; the last one
  // also takes row 160.
  m_nPlainColumns =
      m_nStyle == 2 ? 1
                    : std::max(1, (m_nRows + m_nRowsPerColumn - (1 + more)) / m_nRowsPerColumn);
  m_nColumns = m_nPlainColumns + m_nCallLeads;
  // Down to where the lines of a column end, so a lead taller than the window scrolls.
  SetScrollSizes(m_nColumnWidth * m_nColumns, 2 * m_nTitleHeight +
                                                  m_nRowPitch * (m_nRowsPerColumn + more) +
                                                  m_nHalfTextHeight);
  m_bRelayout = false;
}

// --- drawing

void CShowBLView::OnDraw(IShowBLDC& dc, const CanvasRect& clip) {
  // The layout is measured lazily, after Relayout or at the first draw.
  if (m_bRelayout) MeasureLayout(dc);
  Canvas& canvas = dc.GetCanvas();
  canvas.SetTextColour(kColourBlack);
  const int W = m_nColumnWidth;
  // The title is drawn only when the clip reaches it.
  if (clip.left <= m_nTitleWidth && !m_strTitle.empty()) {
    dc.SelectLineFont(g_fontSmall);
    canvas.TextOut(0, 0, m_nStyle == 2 ? m_strMethodName : m_strTitle);
  }
  if (m_nCallLeads > 0 && clip.right > m_nPlainColumns * W) {
    dc.SelectLineFont(g_fontSmall);
    for (std::size_t i = 0; i < m_leadNames.size(); ++i)
      canvas.TextOut((m_nPlainColumns + static_cast<int>(i)) * W + m_nCharWidth, m_nTitleHeight,
                     m_leadNames[i]);
  }
  const int top = 2 * m_nTitleHeight;
  // Only the columns the clip touches are drawn: with W 100, a clip from 150 to 350 draws columns
  // 1 to 3.
  const int firstColumn = std::max(0, clip.left / W);
  const int lastColumn = std::min(m_nColumns - 1, (clip.right - 1) / W);
  for (int column = firstColumn; column <= lastColumn; ++column) {
    if (column < m_nPlainColumns) {
      DrawPlainColumn(dc, column, column * W, top);
    } else {
      // Columns past the plain ones are the call leads, in LeadNames order.
      DrawCallColumn(dc, column - m_nPlainColumns, column * W, top);
    }
  }
}

void CShowBLView::DrawLeadEndLine(Canvas& dc, int x, int y) {
  dc.SetPen(kColourBlack, 1);
  // Spans the bells' characters, places 1 to m_nRowBells.
  dc.Line(x + m_nCharWidth, y, x + (m_nRowBells + 1) * m_nCharWidth, y);
}

void CShowBLView::DrawRowTexts(IShowBLDC& dc, const std::vector<std::string>& rows, int first,
                               int end, int x, int y) {
  Canvas& canvas = dc.GetCanvas();
  dc.SelectPixelFont(LargeFontHeight());
  canvas.SetTextColour(kColourBlack);
  const std::size_t bells = static_cast<std::size_t>(m_nRowBells) + 1;
  for (int r = first; r < end; ++r) {
    std::string text = RowLine(rows, r);
    const bool leadEnd = IsLeadEnd(text);
    // The '_' mark is not written; a line drawn under the row stands for it.
    if (leadEnd) text[bells] = ' ';
    // A method's rows name no other method: only the mark and the bells.
    if (m_bMethodMode && text.size() > bells) text.resize(bells);
    const int ry = y + (r - first) * m_nRowPitch;
    canvas.TextOut(x, ry, text);
    // The line sits at the foot of the row's pitch.
    if (leadEnd) DrawLeadEndLine(canvas, x, ry + m_nRowPitch - 1);
  }
}

void CShowBLView::DrawPlainColumn(IShowBLDC& dc, int column, int x, int y) {
  const int rowStart = column * m_nRowsPerColumn;
  int count = m_nRowsPerColumn;
  // The extra row that MeasureLayout allowed for the last plain column.
  if (column == m_nPlainColumns - 1 && m_bMoreRows) ++count;
  if (m_nStyle == 0) DrawRowTexts(dc, *m_pRows, rowStart, std::min(rowStart + count, m_nRows), x, y);
  DrawLeadEndPlaces(dc, rowStart, x, y, count, 0);
  // Places are given for a second traced bell only when more than one bell is traced.
  if (m_doc.m_options.GetTraceBellCount() > 1) DrawLeadEndPlaces(dc, rowStart, x, y, count, 1);
  if (m_nStyle == 1) DrawGrid(dc, rowStart, x, y, count);
  // The lines run on into the first row of the next column.
  const int pathCount = m_nStyle != 2 && rowStart + count < m_nRows ? count + 1 : count;
  DrawBellPath(dc, *m_pRows, m_nRows, rowStart, x, y, pathCount);
}

void CShowBLView::DrawCallColumn(IShowBLDC& dc, int lead, int x, int y) {
  const std::vector<std::string>& rows = CallLeadRows(lead);
  const int count = static_cast<int>(rows.size());
  if (m_nStyle == 0) {
    DrawRowTexts(dc, rows, 0, count, x, y);
  } else {
    // Without row texts, the lead end marks still show as lines, one and a half pitches lower.
    for (int r = 0; r < count; ++r)
      if (IsLeadEnd(rows[static_cast<std::size_t>(r)]))
        DrawLeadEndLine(dc.GetCanvas(), x, y + m_nRowPitch * 3 / 2 + r * m_nRowPitch);
  }
  DrawBellPath(dc, rows, count, 0, x, y, count);
}

void CShowBLView::DrawBellPath(IShowBLDC& dc, const std::vector<std::string>& rows, int rowsEnd,
                               int rowStart, int x, int y, int count) {
  Canvas& canvas = dc.GetCanvas();
  // Style 2 and the call leads draw every bell's line; the document's rows draw only the treble
  // and the traced bells.
  const bool allBells = m_nStyle == 2 || &rows != m_pRows;
  // A bell's line starts at the row above rowStart, one pitch higher. At row 0 there is no row
  // above, and style 1 starts at the column's first row, so the start moves down one row.
  if (rowStart == 0 || m_nStyle == 1) {
    ++rowStart;
    y += m_nRowPitch;
    --count;
  }
  const std::string& above = RowLine(rows, rowStart - 1);
  if (above.empty() || count <= 0) return;
  const int w = m_nCharWidth, pitch = m_nRowPitch;
  // Capped by the row's length, since PlaceOf cannot find a bell past the end.
  const int n = std::min(m_nStyle == 2 ? m_nMethodBells : m_nRowBells,
                         static_cast<int>(above.size()) - 1);
  const int end = std::min(rowStart + count, rowsEnd);
  const uint32_t treble = TraceColourAt(m_doc.m_options.GetTrebleColour());
  for (int place = 1; place <= n; ++place) {
    const char bell = above[static_cast<std::size_t>(place)];
    const int trace = m_lineColour.TraceBellIndex(bell);
    // The treble has its own colour only while it leads at the lead heads; then it is thin when it
    // is neither traced nor drawn with all the bells.
    if (bell == g_BellChars[0] && !m_bTrebleNotLeading) {
      canvas.SetPen(treble, trace < 0 && !allBells ? 1 : 2);
    } else if (trace >= 0) {
      canvas.SetPen(allBells ? kColourBlack : m_lineColour.TraceColour(trace), 2);
    } else if (allBells) {
      canvas.SetPen(kColourBlack, 2);
    } else {
      // Untraced bells are left out of the rows' own diagram.
      continue;
    }
    // The centre of the bell's character: with w 10, place 3 and x 0, px is 35.
    int px = place * w + w / 2 + x, py = y - pitch + m_nHalfTextHeight;
    bool from = true;  // the last point is a place of the bell
    for (int r = rowStart; r < end; ++r) {
      const int p = PlaceOf(RowLine(rows, r), bell);
      const int nx = p * w + w / 2 + x, ny = y + (r - rowStart) * pitch + m_nHalfTextHeight;
      // A row without the bell breaks its line.
      if (from && p >= 0) canvas.Line(px, py, nx, ny);
      from = p >= 0;
      px = nx;
      py = ny;
    }
  }
}

void CShowBLView::DrawGrid(IShowBLDC& dc, int rowStart, int x, int y, int rows) {
  Canvas& canvas = dc.GetCanvas();
  const int w = m_nCharWidth, pitch = m_nRowPitch, n = m_nRowBells;
  // Capped so that the lines stop at the last row.
  const int r = std::min(rows, m_nRows - rowStart - 1);
  if (r > 0) {
    dc.SetDottedPen(kColourBlack);
    // One dotted line between each pair of places: with 8 bells, at 2w, 4w, 6w and 8w.
    for (int i = 1; i <= (n + 1) / 2; ++i) {
      const int lx = x + 2 * i * w;
      canvas.Line(lx, y + pitch, lx, y + pitch + (2 * r - 1) * pitch / 2);
    }
  }
  // A lead end line goes between the lead's last row and the next one, so with a lead of 32, below
  // rows 31 and 63. The capping leaves the last row without one.
  const int lastRow = std::min(rowStart + rows - 1, m_nRows - 2);
  for (int index = rowStart; index <= lastRow; ++index)
    if (index % m_nLeadLength == m_nLeadLength - 1)
      DrawLeadEndLine(canvas, x, y + pitch + (2 * (index - rowStart) + 1) * pitch / 2);
  if (m_bMethodMode) return;
  // A touch's calls and changes of method beside its lines.
  dc.SelectPixelFont(SmallFontHeight());
  canvas.SetTextColour(kColourBlack);
  // After the bells at 1 to n and the mark at n + 1, the rest of a line is text written beside the
  // bells.
  const std::size_t tail = static_cast<std::size_t>(n) + 2;
  const int last = std::min(rowStart + rows, m_nRows);
  for (int index = rowStart; index < last; ++index) {
    const std::string& line = RowLine(*m_pRows, index);
    const int ty = y + (index - rowStart) * pitch + m_nHalfTextHeight - m_nSmallTextHeight / 2;
    // Character 0 is written when it is not blank.
    if (!line.empty() && line[0] != ' ') canvas.TextOut(x, ty, line.substr(0, 1));
    if (line.size() > tail && line[tail] != ' ') canvas.TextOut(x + (n + 2) * w, ty, line.substr(tail));
  }
}

void CShowBLView::DrawLeadEndPlaces(IShowBLDC& dc, int rowStart, int x, int y, int rows,
                                    int traceIndex) {
  // Only for a method's rows in styles 0 and 1.
  if (!m_bMethodMode || m_nStyle == 2) return;
  const std::string& first = RowLine(*m_pRows, rowStart);
  char bell = 0;
  // The bell at rowStart with this trace index; the places then follow that bell down the column.
  for (int place = 1; place <= m_nRowBells && place < static_cast<int>(first.size()); ++place)
    if (m_lineColour.TraceBellIndex(first[static_cast<std::size_t>(place)]) == traceIndex) {
      bell = first[static_cast<std::size_t>(place)];
      break;
    }
  if (bell == 0) return;
  Canvas& canvas = dc.GetCanvas();
  dc.SelectPixelFont(SmallFontHeight());
  canvas.SetTextColour(kColourBlack);
  canvas.SetPen(kColourBlack, 1);
  const int w = m_nCharWidth, pitch = m_nRowPitch;
  // Capped so that the last row gets no figure.
  const int end = std::min(rowStart + rows, m_nRows - 1);
  for (int r = rowStart; r < end; ++r) {
    // Only rows at multiples of the lead length, the lead heads.
    if (r % m_nLeadLength != 0) continue;
    const int place = PlaceOf(RowLine(*m_pRows, r), bell);
    if (place < 0) continue;
    const std::string text = std::to_string(place);
    // To the right of the bells: with 8 bells, at 10w for trace 0 and 12w for trace 1.
    const int tx = x + (m_nRowBells + 2 * (traceIndex + 1)) * w;
    const int ty = y + pitch / 8 + (r - rowStart) * pitch;
    canvas.TextOut(tx, ty, text);
    const int d = m_nSmallTextHeight;
    // The circle is as high as the small text and is centred on the figure.
    const int left = tx + canvas.GetTextExtent(text).cx / 2 - d / 2;
    dc.Ellipse({left, ty, left + d, ty + d});
  }
}

// --- scrolling

void CShowBLView::SetScrollSizes(int width, int height) {
  // Each side is at least one pixel; the position is then clamped to the new size.
  m_sizeTotal = {std::max(1, width), std::max(1, height)};
  ScrollTo(m_nScrollX, m_nScrollY);
  UpdateScrollBars();
}

void CShowBLView::ScrollTo(int x, int y) {
  const CanvasSize client = m_wnd.GetClientSize();
  // The position stays within the overhang: a total of 1200 in a client of 800 allows 0 to 400.
  x = std::clamp(x, 0, std::max(0, m_sizeTotal.cx - client.cx));
  y = std::clamp(y, 0, std::max(0, m_sizeTotal.cy - client.cy));
  // An unchanged position neither resets the bars nor repaints.
  if (x == m_nScrollX && y == m_nScrollY) return;
  m_nScrollX = x;
  m_nScrollY = y;
  UpdateScrollBars();
  m_wnd.Invalidate();
}

void CShowBLView::UpdateScrollBars() {
  const CanvasSize client = m_wnd.GetClientSize();
  m_wnd.SetScrollBar(true, m_nScrollX, client.cx, m_sizeTotal.cx);
  m_wnd.SetScrollBar(false, m_nScrollY, client.cy, m_sizeTotal.cy);
}

void CShowBLView::OnScroll(bool horizontal, int code, int pos) {
  const CanvasSize client = m_wnd.GetClientSize();
  const int total = horizontal ? m_sizeTotal.cx : m_sizeTotal.cy;
  const int page = std::max(1, horizontal ? client.cx : client.cy);
  // A line is a hundredth of the total, and at least one pixel.
  const int line = std::max(1, total / 100);
  int at = horizontal ? m_nScrollX : m_nScrollY;
  switch (code) {
    case SB_LINEUP: at -= line; break;
    case SB_LINEDOWN: at += line; break;
    case SB_PAGEUP: at -= page; break;
    case SB_PAGEDOWN: at += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: at = pos; break;
    case SB_TOP: at = 0; break;
    // Clamped to the last position by ScrollTo.
    case SB_BOTTOM: at = total; break;
    // Other codes, such as the end of a scroll, change nothing.
    default: return;
  }
  if (horizontal) {
    ScrollTo(at, m_nScrollY);
  } else {
    ScrollTo(m_nScrollX, at);
  }
}

void CShowBLView::OnSize() {
  ScrollTo(m_nScrollX, m_nScrollY);
  UpdateScrollBars();
  // Rows per column depend on the height, so the layout is measured again.
  Relayout();
}

// --- keys and mouse

bool CShowBLView::OnKeyDown(ShowBLKey key) {
  switch (key) {
    case ShowBLKey::Down:
      // The font index is kept within 1 to 7; Down goes smaller and Up larger.
      m_nFontIndex = std::max(kShowBLMinFont, m_nFontIndex - 1);
      Relayout();
      return true;
    case ShowBLKey::Up:
      m_nFontIndex = std::min(kShowBLMaxFont, m_nFontIndex + 1);
      Relayout();
      return true;
    case ShowBLKey::Left: ScrollTo(m_nScrollX - kKeyScroll, m_nScrollY); return true;
    case ShowBLKey::Right: ScrollTo(m_nScrollX + kKeyScroll, m_nScrollY); return true;
    case ShowBLKey::Other: return false;
  }
  return false;
}

void CShowBLView::OnLButtonDblClk() {
  if (m_nStyle == 0) {
    m_nStyle = 1;
  } else if (m_nStyle == 1) {
    // Style 2 is for a method only, so a composition goes from 1 back to 0.
    m_nStyle = m_bMethodMode ? 2 : 0;
  } else {
    m_nStyle = 0;
  }
  // The row pitch depends on the style, so the layout is measured again.
  Relayout();
}

void CShowBLView::OnMouseMove(int x, int y, bool dragging) {
  if (!dragging) {
    m_bDragging = false;
    return;
  }
  // The first move of a drag only records where it starts.
  if (!m_bDragging) {
    m_bDragging = true;
    m_ptDragX = x;
    m_ptDragY = y;
    return;
  }
  const int dx = x - m_ptDragX, dy = y - m_ptDragY;
  // The larger movement decides between size and scroll. A drag upward (dy < 0) works as Up, a
  // larger font.
  if (std::abs(dy) >= std::abs(dx)) {
    if (std::abs(dy) < kDragSize) return;
    OnKeyDown(dy < 0 ? ShowBLKey::Up : ShowBLKey::Down);
  } else {
    if (std::abs(dx) < kDragScroll) return;
    // Scrolls the opposite way to the drag, so the diagram follows the mouse.
    ScrollTo(m_nScrollX - dx, m_nScrollY);
  }
  // The anchor moves only after a change, so small moves add up until they pass the threshold.
  m_ptDragX = x;
  m_ptDragY = y;
}

void CShowBLView::OnMouseWheel(int delta) {
  const CanvasSize client = m_wnd.GetClientSize();
  // Integer division: a delta of 40 gives -1 line, and a delta below 40 gives none.
  const int lines = -delta * kWheelLines / kWheelDelta;
  // The wheel scrolls up and down when there is somewhere to go, else sideways.
  if (m_sizeTotal.cy > client.cy) {
    ScrollTo(m_nScrollX, m_nScrollY + lines * std::max(1, m_sizeTotal.cy / 100));
  } else {
    ScrollTo(m_nScrollX + lines * std::max(1, m_sizeTotal.cx / 100), m_nScrollY);
  }
}
