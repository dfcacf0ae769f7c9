#pragma once
// The rows as the printer (or the print preview) gets them: each page laid out and drawn by
// CRowsPrinter on the printer's page, in printer pixels, in a fixed-pitch font of the size the
// options ask for, within the page margins. The print settings are read from the options as
// each page is laid out.

#include <wx/print.h>

#include "platform/ui/wx_canvas.h"
#include "shell/rows_print.h"
#include "shell/vesk3_app.h"

class CVesk3Doc;

class CRowsPrintout : public wxPrintout {
 public:
  CRowsPrintout(CVesk3Doc& doc, const MarginRect& margins);

  void OnPreparePrinting() override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) override;
  bool OnPrintPage(int page) override;

  int GetPageCount() const { return m_nPages; }

 private:
  // Scales the page to printer pixels and selects the print font; the page's geometry.
  RowsPage SetUpPage();
  CRowsPrinter MakePrinter() const;

  CVesk3Doc& m_doc;
  MarginRect m_margins;
  int m_nPages = 0;
  WxBitmapStore m_bitmaps;
};
