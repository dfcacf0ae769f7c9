/*
 * Prints the document's rows through wxPrintout. OnPreparePrinting sets up the page and takes the
 * page count from CRowsPrinter's layout. HasPage and GetPageInfo report that count, and
 * OnPrintPage sets the page up again and draws one page. SetUpPage is the shared step that fixes
 * the DC's scale, font and margins.
 */
#include "shell/ui/rows_printout.h"

#include <algorithm>

#include <wx/dc.h>

#include "ringing/vesk3_doc.h"

namespace {

constexpr int kMinFontPoints = 4, kMaxFontPoints = 24;

}  // namespace

CRowsPrintout::CRowsPrintout(CVesk3Doc& doc, const MarginRect& margins)
    : wxPrintout("Rows"), m_doc(doc), m_margins(margins) {}

CRowsPrinter CRowsPrintout::MakePrinter() const {
  const COptions& options = m_doc.m_options;
  return CRowsPrinter(m_doc, options.GetPrintStyle(), options.GetPrintTrebleLine(),
                      options.GetPrintInColour());
}

RowsPage CRowsPrintout::SetUpPage() {
  const wxRect paper = GetPaperRectPixels();
  // Fitting the paper's own pixel size makes one logical unit one printer pixel.
  FitThisSizeToPaper(paper.GetSize());
  int ppiX = 72, ppiY = 72;
  GetPPIPrinter(&ppiX, &ppiY);
  ppiX = std::max(ppiX, 1);
  ppiY = std::max(ppiY, 1);
  const int points = std::clamp(m_doc.m_options.GetPrinterFontSize(), kMinFontPoints, kMaxFontPoints);
  // The height is in pixels: 10 points at 600 ppi gives 10*600/72 = 83.
  wxFontInfo info(wxSize(0, points * ppiY / 72));
  info.Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New");
  wxFont font(info);
  if (!font.IsOk()) font = wxFont(wxFontInfo(wxSize(0, points * ppiY / 72)).Family(wxFONTFAMILY_TELETYPE));
  GetDC()->SetFont(font);
  RowsPage page;
  page.nWidth = paper.GetWidth();
  page.nHeight = paper.GetHeight();
  // Margins are kept in hundredths of a millimetre.
  page.nLeft = m_margins.left * ppiX / 2540;
  page.nRight = m_margins.right * ppiX / 2540;
  page.nTop = m_margins.top * ppiY / 2540;
  page.nBottom = m_margins.bottom * ppiY / 2540;
  page.nPpiX = ppiX;
  page.nPpiY = ppiY;
  return page;
}

void CRowsPrintout::OnPreparePrinting() {
  m_nPages = 0;
  if (!GetDC()) return;
  const RowsPage page = SetUpPage();
  WxCanvas canvas(*GetDC(), m_bitmaps);
  m_nPages = MakePrinter().Layout(canvas, page, 1).nPages;
}

bool CRowsPrintout::HasPage(int page) { return page >= 1 && page <= m_nPages; }

void CRowsPrintout::GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) {
  *minPage = m_nPages > 0 ? 1 : 0;
  *maxPage = m_nPages;
  *selFrom = *minPage;
  *selTo = m_nPages;
}

bool CRowsPrintout::OnPrintPage(int page) {
  if (!GetDC()) return false;
  const RowsPage geometry = SetUpPage();
  WxCanvas canvas(*GetDC(), m_bitmaps);
  MakePrinter().PrintPage(canvas, geometry, page);
  return true;
}
