// The rows printed to a file through a printer, read back page by page.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <wx/generic/printps.h>
#include <wx/print.h>

#include "../../methods/method_fixtures.h"
#include "../../platform/test_temp_dir.h"
#include "methods/comp.h"
#include "platform/profile.h"
#include "ringing/vesk3_doc.h"
#include "shell/ui/rows_printout.h"

namespace {

// The plain course of Plain Bob Minor rung silently into the row lines.
std::unique_ptr<CVesk3Doc> PlainCourse() {
  auto doc = std::make_unique<CVesk3Doc>();
  doc->m_pMethComp = std::make_unique<CMethComp>();
  CMethod plainBob = PlainBobMinor();
  const int method = doc->m_pMethComp->AddMethod(plainBob, false);
  CComp comp;
  comp.m_strName = "Plain Course";
  comp.m_strText = comp.m_strCompiled = "p";
  const int compID = doc->m_pMethComp->AddComp(comp);
  doc->SetComposition(doc->m_pMethComp.get(), compID, false);
  doc->SelectComposition(compID);
  doc->SelectMethod(method, false);
  doc->GenerateTouch(kMaxTouchRows);
  return doc;
}

}  // namespace

TEST(RowsPrintout, PrintsEveryPageOnAPrinter) {
  TempDir dir;
  GetProfile().SetPath(dir.File("vesk.ini"));
  auto doc = PlainCourse();
  ASSERT_EQ(doc->m_nRows, 61);
  // A large font and wide margins, so that the course takes more than one page.
  doc->m_options.SetPrinterFontSize(24);
  doc->m_options.SetPrintStyle(0);
  doc->m_options.SetPrintInColour(true);
  // The toolkit's own PostScript printer, writing to a file: the same printout as the
  // desktop's printers get, without a print server.
  const std::string file = dir.File("rows.ps");
  wxPrintData data;
  data.SetPaperId(wxPAPER_A4);
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetFilename(file);
  CRowsPrintout printout(*doc, {5000, 5000, 5000, 5000});
  {
    wxPrintDialogData dialogData(data);
    dialogData.SetAllPages(true);
    dialogData.SetToPage(9999);  // every page the printout has
    wxPostScriptPrinter printer(&dialogData);  // the file is complete once it goes
    ASSERT_TRUE(printer.Print(nullptr, &printout, false)) << "printing failed";
  }
  ASSERT_GE(printout.GetPageCount(), 2);

  std::ifstream in(file);
  ASSERT_TRUE(in.good()) << "nothing printed to " << file;
  std::stringstream text;
  text << in.rdbuf();
  const std::string ps = text.str();
  // Every page is there, and each holds text and lines.
  std::vector<std::string> pages;
  for (std::size_t at = ps.find("%%Page:"); at != std::string::npos;) {
    const std::size_t next = ps.find("%%Page:", at + 1);
    pages.push_back(ps.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  ASSERT_EQ(static_cast<int>(pages.size()), printout.GetPageCount());
  for (const std::string& page : pages) {
    EXPECT_NE(page.find("show"), std::string::npos);
    EXPECT_NE(page.find("lineto"), std::string::npos);
  }
  doc.reset();
  GetProfile().SetPath("");
}
