/*
 * Prints the document's rows as pages on a Canvas. Layout measures the print font against the page
 * to fix the columns, the rows per column, the lead alignment and the page count, and draws the
 * header when asked. PrintPage lays the page out again, then fills its columns in turn with row
 * text or marks, bell traces and, in the frame styles, a dotted frame. Line returns an empty
 * string for any row outside the document's rows, so such lookups find no bell.
 */
#include "shell/rows_print.h"

#include <algorithm>
#include <cstdio>

#include "platform/bell_chars.h"
#include "ringing/line_colour.h"
#include "ringing/vesk3_doc.h"

CRowsPrinter::CRowsPrinter(CVesk3Doc& doc, int style, bool trebleLine, bool colour)
    : m_doc(doc),
      m_nStyle(std::clamp(style, 0, 3)),
      m_bTrebleLine(trebleLine),
      m_bColour(colour) {}

// Converts twentieths of a point, 1440 to the inch, into device units and never goes below 1: 10
// at 600 ppi gives 4.
int CRowsPrinter::Units(int twips, int ppi) const { return std::max(1, twips * ppi / 1440); }

const std::string& CRowsPrinter::Line(int row) const {
  static const std::string kNone;
  if (row < 0 || row >= m_doc.m_nRows || static_cast<std::size_t>(row) >= m_doc.m_rows.size())
    return kNone;
  return m_doc.m_rows[static_cast<std::size_t>(row)];
}

RowsLayout CRowsPrinter::Layout(Canvas& dc, const RowsPage& page, int pageNo, bool draw) {
  RowsLayout lay;
  lay.nBells = std::clamp(m_nStyle == PRINT_ONE_LEAD_ONLY ? m_doc.m_nBellsNeeded : m_doc.m_nBells,
                          1, kMaxBells);
  lay.nTop = page.nTop;
  // The header: the touch's title at the left, the page number ending at the right margin.
  const std::string title = RowsTitle(m_doc, " : ");
  if (!title.empty()) {
    char number[32];
    std::snprintf(number, sizeof number, "(Page %d)", pageNo);
    const CanvasSize extent = dc.GetTextExtent(number);
    if (draw) {
      dc.SetTextColour(kColourBlack);
      dc.TextOut(page.nLeft, page.nTop, title);
      dc.TextOut(page.nWidth - page.nRight - extent.cx, page.nTop, number);
    }
    lay.nTop += 2 * extent.cy;
  }
  const std::string rounds = Rounds(lay.nBells);
  const CanvasSize bells = dc.GetTextExtent(rounds);
  lay.nTextHeight = std::max(1, bells.cy);
  lay.nColumnWidth = std::max(1, dc.GetTextExtent(rounds + "      ").cx);
  lay.nBellsWidth = bells.cx;
  lay.nCharWidth = std::max(1, dc.GetTextExtent("2").cx);
  // Line and Rows gives each row a full text height, while the line-only styles pack rows at half
  // that height.
  lay.nPitch = std::max(1, m_nStyle == PRINT_LINE_AND_ROWS ? lay.nTextHeight : lay.nTextHeight / 2);
  // Never less than one column of one row, however small the page or large the font.
  lay.nColumns = std::max(1, (page.nWidth - page.nRight - page.nLeft) / lay.nColumnWidth);
  lay.nRowsPerColumn = std::max(1, (page.nHeight - page.nBottom - lay.nTop) / lay.nPitch);
  if (m_doc.m_pMethComp)
    if (const CMethod* method = m_doc.m_pMethComp->GetMethod(m_doc.m_changer.GetFirstMethodID()))
      lay.nLeadLength = std::max(0, method->CountChanges(method->m_strNotationExp));
  // A column that holds more than one lead is cut to whole leads so that each column starts on a
  // lead: 50 rows with a 12-change lead become 48.
  if (lay.nLeadLength >= 1 && lay.nLeadLength < lay.nRowsPerColumn) {
    lay.nRowsPerColumn -= lay.nRowsPerColumn % lay.nLeadLength;
    lay.bLeadAligned = true;
  }
  lay.nRowsPerPage = lay.nRowsPerColumn * lay.nColumns;
  lay.range = RowsToPrint(m_doc.m_rows, m_doc.m_nRows, lay.nBells);
  if (m_nStyle == PRINT_ONE_LEAD_ONLY)
    lay.range.nCount = std::min(lay.range.nCount, lay.nLeadLength + 1);
  const int c = lay.range.nCount;
  // In lead-aligned pages, a count one over a whole number of pages gets no extra page, because
  // PrintPage puts that row at the foot of the last column: 97 rows at 96 per page make 1 page,
  // not 2.
  const int a = lay.bLeadAligned && c >= 2 && c % lay.nRowsPerPage == 1 ? 1 : 0;
  lay.nPages = c > 0 ? (c - a + lay.nRowsPerPage - 1) / lay.nRowsPerPage : 0;
  return lay;
}

void CRowsPrinter::PrintRowText(Canvas& dc, int x, int y, const std::string& row,
                                const RowsLayout& lay) {
  CLineColour colours(&m_doc);
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Only characters 1 to m_nBells are bells and take colour; the leading character and any text
    // after the bells print black.
    const bool bell = i >= 1 && static_cast<int>(i) <= m_doc.m_nBells;
    if (m_bColour && bell) {
      colours.SetTextColour(dc, row[i]);
    } else {
      dc.SetTextColour(kColourBlack);
    }
    dc.TextOut(x + static_cast<int>(i) * lay.nCharWidth, y, std::string(1, row[i]));
  }
}

void CRowsPrinter::PrintTraceLine(Canvas& dc, char bell, int firstRow, int lastRow, int x, int y,
                                  bool firstColumn, bool lastColumn, const RowsLayout& lay) {
  const int w = lay.nCharWidth, pitch = lay.nPitch;
  const int x0 = x + w / 2, y0 = y + pitch / 2;
  auto pos = [&](int row) {
    // A bell absent from the row, or an empty out-of-range row, gives -1, which places the point
    // left of the row's first character.
    const std::size_t at = Line(row).find(bell);
    return at == std::string::npos ? -1 : static_cast<int>(at);
  };
  int px = pos(firstRow) * w + x0, py = y0;
  // A column after the touch's first starts with a stub from the row one pitch above, so the line
  // runs on from the previous column.
  if (m_nStyle == PRINT_LINE_AND_ROWS && !firstColumn)
    dc.Line(pos(firstRow - 1) * w + x0, y0 - pitch, px, py);
  // Except in the touch's last column, the line also reaches the place where the next row would
  // stand below the column.
  const int end = lastColumn ? lastRow : lastRow + 1;
  for (int r = firstRow + 1; r <= end; ++r) {
    const int nx = pos(r) * w + x0, ny = y0 + (r - firstRow) * pitch;
    dc.Line(px, py, nx, ny);
    px = nx;
    py = ny;
  }
}

void CRowsPrinter::DrawFrame(Canvas& dc, bool mini, int places, int rows, int x, int y,
                             const RowsLayout& lay) {
  dc.SetDottedPen(kColourBlack);
  const int bottom = y + (lay.nTextHeight / 2) * rows;
  // For 6 places the frame draws 7 dotted lines, one after each of characters 0 to 6; the
  // miniframe draws 3, after characters 1, 3 and 5.
  for (int i = mini ? 1 : 0; i <= places; i += mini ? 2 : 1) {
    const int lx = x + (i + 1) * lay.nCharWidth;
    dc.Line(lx, y, lx, bottom);
  }
}

bool CRowsPrinter::PrintPage(Canvas& dc, const RowsPage& page, int pageNo) {
  const RowsLayout lay = Layout(dc, page, pageNo, true);
  if (pageNo < 1 || pageNo > lay.nPages) return false;
  const int P = lay.nBells, w = lay.nCharWidth, H = lay.nTextHeight;
  const int plainWidth = Units(5, page.nPpiY);
  const uint32_t treble =
      m_bColour ? TraceColourAt(m_doc.m_options.GetTrebleColour()) : kColourBlack;
  const int trebleWidth = Units(m_nStyle == PRINT_ONE_LEAD_ONLY ? 10 : 5, page.nPpiY);
  const int last = lay.range.nFirst + lay.range.nCount;  // one past the last row printed
  int line = lay.range.nFirst + (pageNo - 1) * lay.nRowsPerPage;
  CLineColour colours(&m_doc);
  int x = page.nLeft;
  for (int column = 0; column < lay.nColumns && line < last; ++column, x += lay.nColumnWidth) {
    const int yTop = lay.nTop;
    const int first = line;
    int y = yTop;
    for (int k = 0; k < lay.nRowsPerColumn && line < last; ++k, ++line, y += lay.nPitch) {
      std::string copy = Line(line);
      // A '_' just after the bells marks a lead end: it is blanked in the text and drawn instead
      // as a rule under the row.
      const bool leadEnd = copy.size() > static_cast<std::size_t>(P) + 1 &&
                           copy[static_cast<std::size_t>(P) + 1] == '_';
      if (leadEnd) copy[static_cast<std::size_t>(P) + 1] = ' ';
      if (m_nStyle == PRINT_LINE_AND_ROWS) {
        PrintRowText(dc, x, y, copy, lay);
      } else {
        dc.SetTextColour(kColourBlack);
        // The line-only styles print just the leading character and the text from P+2 on, raised
        // by a third of a text height to suit their half-height rows.
        if (!copy.empty() && copy[0] != ' ') dc.TextOut(x, y - H / 3, copy.substr(0, 1));
        if (m_nStyle != PRINT_ONE_LEAD_ONLY && copy.size() > static_cast<std::size_t>(P) + 2) {
          const std::string name = copy.substr(static_cast<std::size_t>(P) + 2);
          if (name != "   ") dc.TextOut(x + (P + 2) * w, y - H / 3, name);
        }
      }
      if (leadEnd && m_nStyle != PRINT_ONE_LEAD_ONLY) {
        const int ry = m_nStyle == PRINT_LINE_AND_ROWS ? y + H - plainWidth : y + H / 2;
        dc.SetPen(kColourBlack, plainWidth);
        dc.Line(x + w, ry, x + w + lay.nBellsWidth, ry);
      }
    }
    // A single row left over joins the foot of the last column.
    if (last - line == 1 && lay.bLeadAligned) {
      if (m_nStyle == PRINT_LINE_AND_ROWS) PrintRowText(dc, x, y, Line(line), lay);
      ++line;
    }
    const int lastRow = line - 1;
    // Both flags look at the whole range, not the page, so a page's first column still draws the
    // stub from the previous page's last row.
    const bool firstColumn = first == lay.range.nFirst, lastColumn = line >= last;
    int startBell = 0;
    if (m_bTrebleLine) {
      dc.SetPen(treble, trebleWidth);
      PrintTraceLine(dc, g_BellChars[0], first, lastRow, x, yTop, firstColumn, lastColumn, lay);
      startBell = 1;
    }
    for (int b = startBell; b < P; ++b) {
      const char bell = g_BellChars[b];
      // One Lead Only draws every bell black. The other styles skip bells that TraceBellIndex
      // rejects and colour the rest when printing in colour.
      if (m_nStyle == PRINT_ONE_LEAD_ONLY) {
        dc.SetPen(kColourBlack, Units(10, page.nPpiY));
      } else {
        const int trace = colours.TraceBellIndex(bell);
        if (trace < 0) continue;
        dc.SetPen(m_bColour ? colours.TraceColour(trace) : kColourBlack, Units(10, page.nPpiY));
      }
      PrintTraceLine(dc, bell, first, lastRow, x, yTop, firstColumn, lastColumn, lay);
    }
    if (m_nStyle == PRINT_LINE_AND_FRAME || m_nStyle == PRINT_LINE_AND_MINIFRAME)
      DrawFrame(dc, m_nStyle == PRINT_LINE_AND_MINIFRAME, P, line - first, x, yTop, lay);
  }
  return true;
}
