/*
 * Checks the dialog shown while sounds load, and how the sound windows object drives it. The
 * dialog alone must hold exactly three static text lines, with an empty title and no parent.
 * CWxSoundWindows must open it modeless while the wait cursor is on, and drop it on close. An
 * unmatched end of the wait cursor must leave the app not busy, and focusing the bells view must
 * call the callback given at construction.
 */
#include "sound/ui/sound_load_dialog.h"

#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/utils.h>

#include "sound/ui/wx_sound_windows.h"
#include "../../gui_test_main.h"

namespace {

// Keeps only direct children that are static texts, in child order; the separate child count is
// what shows there are no other controls.
std::vector<std::string> Lines(wxWindow* dialog) {
  std::vector<std::string> lines;
  for (wxWindow* child : dialog->GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child)) lines.push_back(text->GetLabel().ToStdString());
  return lines;
}

TEST(SoundLoadDialog, SaysTheSoundsAreLoadingWithNothingToOperate) {
  CSoundLoadDialog dialog;
  EXPECT_EQ(dialog.GetTitle(), "");
  EXPECT_EQ(Lines(&dialog), (std::vector<std::string>{"Vesk is loading sound files.",
                                                      "This may take a few seconds.",
                                                      "Please wait ..."}));
  EXPECT_EQ(dialog.GetChildren().size(), 3u);
  EXPECT_EQ(dialog.GetParent(), nullptr);
}

TEST(SoundLoadDialog, ShownWhileTheBellsAreBuiltThenGone) {
  int focused = 0;
  // The lambda stands for the bells view's focus action; counting calls shows FocusBellsView runs
  // it exactly once.
  CWxSoundWindows windows([&] { ++focused; });
  windows.BeginWaitCursor();
  EXPECT_TRUE(wxIsBusy());
  ASSERT_TRUE(windows.OpenLoadDialog());
  ASSERT_NE(windows.LoadDialog(), nullptr);
  EXPECT_TRUE(windows.LoadDialog()->IsShown());
  EXPECT_FALSE(windows.LoadDialog()->IsModal());
  windows.CloseLoadDialog();
  EXPECT_EQ(windows.LoadDialog(), nullptr);
  windows.EndWaitCursor();
  windows.EndWaitCursor();  // an unmatched end is harmless
  EXPECT_FALSE(wxIsBusy());
  windows.FocusBellsView();
  EXPECT_EQ(focused, 1);
  CWxSoundWindows noView;
  noView.FocusBellsView();  // no bells view yet: nothing happens
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
