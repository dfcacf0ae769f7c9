/*
 * Tests the tip of the day dialog over a CTipOfTheDay model made from a profile, a CRandom15 and a
 * tips file, all in a temporary folder. The fixture writes a three-tip file; the dialog fills its
 * text box and its show box when shown, Next tip shows another tip, and on closing the model's
 * show setting and the next tip end up in the profile. Each test runs the dialog modally and acts
 * on it through DialogScript steps, clicking by sending button events and typing with
 * wxUIActionSimulator once xdotool has given the dialog the focus.
 */
#include "shell/ui/tip_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "../../platform/test_temp_dir.h"
#include "platform/profile.h"
#include "platform/random15.h"
#include "dialog_script.h"

namespace {

// Sends the button's event straight to its handler, with the button as event object, so neither
// focus nor pointer is needed.
void Click(wxDialog& dlg, int id) {
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(dlg.FindWindow(id));
  dlg.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
}

// The dialog as drawn, kept beside the test program in artefacts/ to look at.
void SaveShot(wxDialog& dlg, const std::string& name) {
  // Copies what the screen shows of the client area into a bitmap.
  wxClientDC screen(&dlg);
  const wxSize size = dlg.GetClientSize();
  wxBitmap shot(size);
  wxMemoryDC memory(shot);
  memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
  // Releases the bitmap from the memory DC before it is saved.
  memory.SelectObject(wxNullBitmap);
  const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "artefacts";
  std::filesystem::create_directories(folder);
  // PNG saving needs the image handlers.
  wxInitAllImageHandlers();
  shot.SaveFile((folder / name).string(), wxBITMAP_TYPE_PNG);
}

class TipDialogTest : public ::testing::Test {
 protected:
  TipDialogTest() {
    // Written in binary so lines end in a bare newline; the first tip holds an empty line, which
    // must come through in the text box.
    std::ofstream(dir.File("Tips.txt"), std::ios::binary)
        << "* 3 2\n[1]\nPress J to ring your bell.\n\nThe line above is empty.\n[2]\nSecond tip\n"
           "[3]\nThird tip\n[0]\n";
  }
  TempDir dir;
  CProfile profile{dir.File("vesk.ini")};
  CRandom15 random{3};
  // Members are built in declaration order, so the folder, profile and random source exist before
  // the model that takes them.
  CTipOfTheDay model{profile, random, dir.File("Tips.txt")};
};

TEST_F(TipDialogTest, ShowsTheTipAndNextTipShowsAnother) {
  // Before it runs every control holds a defined value.
  CTipDialog dlg(nullptr, model);
  EXPECT_EQ(dlg.GetTitle(), "Tip of the Day");
  // Until the dialog is shown the model has read no tips, so the box is empty and both counts are
  // 0.
  EXPECT_TRUE(dlg.GetTipBox()->GetValue().empty());
  EXPECT_FALSE(dlg.GetShowBox()->GetValue());
  EXPECT_EQ(model.m_nTip, 0);
  EXPECT_EQ(model.m_nTips, 0);
  EXPECT_EQ(dlg.GetShowBox()->GetLabel(), "&Show tips at startup");
  EXPECT_EQ(dlg.FindWindow(IDC_TIP_NEXT)->GetLabel(), "&Next tip ...");
  EXPECT_EQ(dlg.FindWindow(wxID_OK)->GetLabel(), "&Close");

  wxString first, second;
  bool ticked = false;
  int ticks = 0;
  // The first step reads the first tip and the box, then asks for the next; the second counts its
  // own checks and takes the shot only after eleven, by which time the dialog has been drawn.
  DialogScript script(dlg, {{Always,
                             [&] {
                               first = dlg.GetTipBox()->GetValue();
                               ticked = dlg.GetShowBox()->GetValue();
                               Click(dlg, IDC_TIP_NEXT);
                               second = dlg.GetTipBox()->GetValue();
                             }},
                            {[&] { return ++ticks > 10; },  // drawn by now
                             [&] {
                               SaveShot(dlg, "tip-dialog.png");
                               Click(dlg, wxID_OK);
                             }}});
  EXPECT_EQ(dlg.ShowModal(), wxID_OK);
  EXPECT_EQ(first, "Press J to ring your bell.\n\nThe line above is empty.");
  EXPECT_TRUE(ticked);
  // The next tip is one of the other two.
  EXPECT_TRUE(second == "Second tip" || second == "Third tip") << second;
  EXPECT_TRUE(model.m_bShowAtStartup);
  // After tip 1 has been shown the profile holds -1.
  EXPECT_EQ(profile.GetProfileInt("Settings", "NextTipOfTheDay", 0), -1);
  const wxRect client(wxPoint(0, 0), dlg.GetClientSize());
  for (wxWindow* child : dlg.GetChildren())
    EXPECT_TRUE(client.Contains(child->GetRect())) << child->GetLabel();
}

TEST_F(TipDialogTest, UntickingTheBoxFromTheKeyboardAndClosingSwitchesTipsOff) {
  CTipDialog dlg(nullptr, model);
  wxUIActionSimulator keys;
  DialogScript script(
      dlg, {{Always,
             [&] {
               [[maybe_unused]] const int rc = std::system(
                   "xdotool search --sync --name '^Tip of the Day$' windowfocus --sync");
               dlg.GetShowBox()->SetFocus();
             }},
            {[&] { return wxWindow::FindFocus() == dlg.GetShowBox(); }, [&] { keys.Char(' '); }},
            {[&] { return !dlg.GetShowBox()->GetValue(); }, [&] { keys.Char(WXK_ESCAPE); }}});
  // Closing with Escape still answers wxID_OK, and the unticked box reaches the model.
  EXPECT_EQ(dlg.ShowModal(), wxID_OK);
  EXPECT_FALSE(model.m_bShowAtStartup);
}

// No tips file is written here.
TEST(TipDialog, AMissingFileShowsTheErrorText) {
  TempDir dir;
  CProfile profile{dir.File("vesk.ini")};
  CRandom15 random;
  CTipOfTheDay model(profile, random, dir.File("Tips.txt"));
  CTipDialog dlg(nullptr, model);
  wxString shown;
  DialogScript script(dlg, {{Always, [&] {
                               shown = dlg.GetTipBox()->GetValue();
                               // With no file, Next tip returns at once and leaves the error text
                               // in place.
                               Click(dlg, IDC_TIP_NEXT);  // comes back: no tip to wait for
                               Click(dlg, wxID_OK);
                             }}});
  EXPECT_EQ(dlg.ShowModal(), wxID_OK);
  EXPECT_EQ(shown, "Error: cannot open file of tips.");
  // The text is still there after the dialog has closed.
  EXPECT_EQ(dlg.GetTipBox()->GetValue(), shown);
}

}  // namespace
