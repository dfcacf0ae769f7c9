#pragma once
// Printing the rows as a blue-line diagram: columns of rows across the page, each bell's line
// drawn through them, in one of four styles (rows with lines; lines in a frame; lines in a
// miniframe; one lead only). Columns are cut at whole leads when a lead fits a column, and a
// single row left over goes at the foot of the last column rather than on a page of its own.
//
// Headless: the page is drawn on a Canvas whose text is in the print font, in device units
// with y growing downward. The window side (shell/ui/rows_printout.h) gives it the printer's
// page and calls it once per page.

#include <string>

#include "platform/canvas.h"
#include "shell/rows_file.h"

class CVesk3Doc;

// The print styles of the options.
enum : int {
  PRINT_LINE_AND_ROWS = 0,
  PRINT_LINE_AND_FRAME = 1,
  PRINT_LINE_AND_MINIFRAME = 2,
  PRINT_ONE_LEAD_ONLY = 3,
};

// A printed page: its size and margins in device units, and the printer's resolution (pens
// are so many twentieths of a point wide whatever the printer).
struct RowsPage {
  int nWidth = 0, nHeight = 0;
  int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;  // margins
  int nPpiX = 72, nPpiY = 72;
};

// How one page is laid out.
struct RowsLayout {
  int nBells = 0;            // P: the bells printed
  int nTextHeight = 0;       // H
  int nColumnWidth = 0;      // W: a column of rows
  int nBellsWidth = 0;       // Wb
  int nCharWidth = 0;        // w
  int nPitch = 0;            // row pitch
  int nTop = 0;              // top of the first row, below the header
  int nColumns = 0;          // columns per page, at least 1
  int nRowsPerColumn = 0;    // at least 1
  int nLeadLength = 0;       // L, 0 without a method
  bool bLeadAligned = false;
  int nRowsPerPage = 0;      // R
  RowsRange range;           // the rows of the touch (count cut to one lead in style 3)
  int nPages = 0;
};

class CRowsPrinter {
 public:
  CRowsPrinter(CVesk3Doc& doc, int style, bool trebleLine, bool colour);

  // Lays out page `page` (from 1), drawing its header when `draw`.
  RowsLayout Layout(Canvas& dc, const RowsPage& page, int pageNo, bool draw = false);
  // Prints one page; false when there is no such page.
  bool PrintPage(Canvas& dc, const RowsPage& page, int pageNo);

 private:
  int Units(int twips, int ppi) const;
  void PrintRowText(Canvas& dc, int x, int y, const std::string& row, const RowsLayout& lay);
  void PrintTraceLine(Canvas& dc, char bell, int firstRow, int lastRow, int x, int y,
                      bool firstColumn, bool lastColumn, const RowsLayout& lay);
  void DrawFrame(Canvas& dc, bool mini, int places, int rows, int x, int y,
                 const RowsLayout& lay);
  const std::string& Line(int row) const;

  CVesk3Doc& m_doc;
  int m_nStyle;
  bool m_bTrebleLine;
  bool m_bColour;
};
