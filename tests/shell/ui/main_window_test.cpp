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

// A closed frame is deleted at idle time; on a loaded machine the display server may need more
// passes of the loop before that idle time comes.
void PumpUntilNoWindows() {
  for (int i = 0; i < 500 && !wxTopLevelWindows.IsEmpty(); ++i) Pump();
}

}  // namespace

TEST(MainWindow, OpensTitledVeskAndClosesCleanly) {
  auto* frame = new CMainFrame();
  frame->Show();
  Pump();
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(frame->GetTitle(), "Vesk");
  EXPECT_TRUE(frame->Close(true));
  PumpUntilNoWindows();
  EXPECT_TRUE(wxTopLevelWindows.IsEmpty());
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
