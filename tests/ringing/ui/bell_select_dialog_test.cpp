/*
 * Checks the bell selection dialog on a real modal loop. It opens with an empty number box
 * whatever bell it last held, and Cancel keeps that bell. TryAccept stays refused, with a prompt
 * each time, until the text is an integer from 1 to m_nMax.
 */
#include "ringing/ui/bell_select_dialog.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

#include "platform/user_prompts.h"
#include "ringing/bell_select.h"
#include "../../gui_test_main.h"

TEST(BellSelectDialog, OpensEmptyWhateverTheBellHeld) {
  CBellSelectDialog dlg(nullptr);
  EXPECT_EQ(dlg.GetTitle(), kBellSelectCaption);
  EXPECT_EQ(dlg.GetNumberBox()->GetId(), IDC_BELL_NUMBER);
  dlg.m_nBell = 4;
  dlg.m_nMax = 8;
  dlg.GetNumberBox()->ChangeValue("7");
  wxString shown = "unset";
  // The queued call runs only once ShowModal's loop is going, so it reads the box as the dialog
  // showed it, then ends the loop.
  wxTheApp->CallAfter([&] {
    shown = dlg.GetNumberBox()->GetValue();
    dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
  EXPECT_EQ(shown, "");
  EXPECT_EQ(dlg.m_nBell, 4);  // Cancel leaves it
}

TEST(BellSelectDialog, OkKeepsTheDialogOpenUntilTheNumberIsInRange) {
  RecordingPrompts prompts;
  CBellSelectDialog dlg(nullptr);
  dlg.m_nMax = 6;
  struct Case {
    const char* text;
    bool accepted;
  };
  for (const Case& c :
       {Case{"", false}, Case{"7", false}, Case{"0", false}, Case{"x", false}, Case{"6", true}}) {
    dlg.GetNumberBox()->ChangeValue(c.text);
    EXPECT_EQ(dlg.TryAccept(), c.accepted) << c.text;
  }
  EXPECT_EQ(dlg.m_nBell, 6);
  const auto texts = prompts.Texts();
  // Each of the four refused entries gives one prompt: the empty text asks for an integer, and "7"
  // asks for the range 1 to 6.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Please enter an integer.");
  EXPECT_EQ(texts[1], "Please enter an integer between 1 and 6.");
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
