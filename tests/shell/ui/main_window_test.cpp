#include <gtest/gtest.h>


#include <wx/app.h>
#include <wx/init.h>

#include "shell/ui/main_frame.h"
#include "../../gui_test_main.h"

namespace {

// Runs the event loop until nothing is pending.
void Pump() {
  for (int i = 0; i < 20; ++i) {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
    wxYield();
  }
}

}  // namespace

TEST(MainWindow, OpensTitledVeskAndClosesCleanly) {
  auto* frame = new CMainFrame();
  frame->Show();
  Pump();
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(frame->GetTitle(), "Vesk");
  EXPECT_TRUE(frame->Close(true));
  Pump();
  EXPECT_TRUE(wxTopLevelWindows.IsEmpty());
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
