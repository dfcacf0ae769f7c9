#pragma once
// A shown main window on a new document with an empty methods collection, its profile in a
// folder of the test's own. A test that closes the window itself sets `frame` to null.

#include <gtest/gtest.h>

#include <memory>

#include <wx/gdicmn.h>

#include "../../gui_event_loop.h"
#include "../../platform/test_temp_dir.h"
#include "methods/meth_comp.h"
#include "platform/profile.h"
#include "ringing/vesk3_doc.h"
#include "shell/ui/main_frame.h"

class MainFrameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeDocument();
    ShowFrame();
  }
  void TearDown() override {
    if (frame) {
      frame->SetDocument(nullptr);
      frame->Destroy();
      Pump();
    }
    doc.reset();
    GetProfile().SetPath("");
  }

  // A fixture that fills the document before the window shows it runs these two itself.
  void MakeDocument() {
    GetProfile().SetPath(dir.File("vesk.ini"));
    doc = std::make_unique<CVesk3Doc>();
    doc->m_pMethComp = std::make_unique<CMethComp>();
  }
  void ShowFrame(wxSize size = wxDefaultSize) {
    frame = new CMainFrame();
    frame->SetDocument(doc.get());
    if (size != wxDefaultSize) frame->SetSize(size);
    frame->Show();
    Pump();
  }

  TempDir dir;
  std::unique_ptr<CVesk3Doc> doc;
  CMainFrame* frame = nullptr;
};
