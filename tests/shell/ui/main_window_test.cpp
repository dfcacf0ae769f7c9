/*
 * Opens a main window with no document, checks it shows titled "Vesk", then force-closes it and
 * pumps events until no top-level window remains.
 */
#include <gtest/gtest.h>


#include <wx/app.h>
#include <wx/init.h>

#include "shell/ui/main_frame.h"
#include "../../gui_event_loop.h"
#include "../../gui_test_main.h"

TEST(MainWindow, OpensTitledVeskAndClosesCleanly) {
  auto* frame = new CMainFrame();
  frame->Show();
  Pump();
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(frame->GetTitle(), "Vesk");
  // Passing true forces the close so no handler can veto it; the frame is destroyed later, when
  // events are pumped.
  EXPECT_TRUE(frame->Close(true));
  PumpUntilNoWindows();
  EXPECT_TRUE(wxTopLevelWindows.IsEmpty());
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
