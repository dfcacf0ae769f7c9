// F1 in a dialog opens that dialog's help topic (or, for a dialog without one, the topic of
// what the main window has on show), unless the dialog answers help itself or names another
// topic (the composition dialogs while editing); F1 on the main window does nothing. Keys are
// pressed through the display server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "../../platform/test_temp_dir.h"
#include "external/ui/ext_switches_window.h"
#include "external/ui/sensor_delays_window.h"
#include "methods/meth_comp.h"
#include "methods/ui/add_edit_cc_comp_dialog.h"
#include "methods/ui/add_edit_comp_dialog.h"
#include "options/options.h"
#include "platform/folders.h"
#include "platform/user_prompts.h"
#include "resources/command_ids.h"
#include "shell/help_topics.h"
#include "shell/select_dialog.h"
#include "shell/ui/persistent_frame.h"
#include "shell/vesk3_app.h"

namespace {

class HelpRecordingFrame : public CPersistentFrame {
 public:
  void HtmlHelp(int topic) override { topics.push_back(topic); }
  std::vector<int> topics;
};

// Presses F1 on the dialog's button once it has the focus, then closes the dialog; a dialog
// still open some seconds later is ended so that a lost key fails instead of hanging.
class PressF1 : public wxTimer {
 public:
  explicit PressF1(wxDialog& dlg, wxButton& button) : m_dlg(dlg), m_button(button) { Start(20); }
  ~PressF1() override { Stop(); }
  void Notify() override {
    if (!m_dlg.IsModal()) return;
    ++m_ticks;
    if (m_ticks == 1) {
      // The display's keyboard to the dialog (no window manager does it), found by its title.
      std::string title;
      for (char c : m_dlg.GetTitle().ToStdString()) {
        if (std::string("()[].*+?^$|\\").find(c) != std::string::npos) title += '\\';
        title += c;
      }
      [[maybe_unused]] const int rc = std::system(
          ("timeout 5 xdotool search --sync --name '^" + title + "$' windowfocus --sync").c_str());
      m_button.SetFocus();
    } else if (m_ticks == 10 && wxWindow::FindFocus() == &m_button) {
      wxUIActionSimulator().Char(WXK_F1);
    } else if (m_ticks == 30 || m_ticks > 250) {
      m_dlg.EndModal(wxID_CANCEL);
    }
  }

 private:
  wxDialog& m_dlg;
  wxButton& m_button;
  int m_ticks = 0;
};

}  // namespace

TEST(DialogHelp, F1InADialogOpensItsTopic) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  auto* frame = new HelpRecordingFrame();
  frame->Show();
  struct Case {
    int dialogId;
    int frameHelpId;
    bool answersHelpItself;
    std::vector<int> topics;
  };
  const Case cases[] = {
      {kSelectDialogTemplate, 0, false, {kHelpBaseResource + kSelectDialogTemplate}},
      {wxID_ANY, 500, false, {kHelpBaseResource + 500}},
      {wxID_ANY, 0, false, {kHelpMainTopic}},
      {166, 0, true, {}},
  };
  for (const Case& c : cases) {
    frame->topics.clear();
    frame->SetHelpId(c.frameHelpId);
    wxDialog dlg(frame, c.dialogId, "F1 test");
    auto* button = new wxButton(&dlg, wxID_ANY, "Button");
    if (c.answersHelpItself) dlg.Bind(wxEVT_HELP, [](wxHelpEvent&) {});
    PressF1 press(dlg, *button);
    dlg.ShowModal();
    EXPECT_EQ(frame->topics, c.topics) << c.dialogId << " " << c.frameHelpId;
  }
  EXPECT_EQ(HelpPageForTopic(kHelpBaseResource + kSelectDialogTemplate), "select_dialog.html");
  frame->Destroy();
}

TEST(DialogHelp, F1InTheCompositionDialogsOpensEditCompositionWhileEditing) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  auto* frame = new HelpRecordingFrame();
  frame->Show();
  frame->SetHelpId(500);  // what the main window has on show must not be taken instead
  CMethComp methComp;
  CComp touch;
  touch.m_strName = "Touch";
  touch.m_strText = "2(bp)";
  CComp callChanges;
  callChanges.m_strName = "Calls";
  callChanges.m_bCallChanges = true;
  callChanges.m_strText = std::string{5, 2} + "3";
  struct Case {
    bool callChangeDialog;
    const CComp* editing;
    int topic;
  };
  const int editTopic = kHelpBaseCommand + ID_EDIT_EDIT_COMPOSITION;
  for (const Case c : {Case{false, nullptr, kHelpBaseResource + 153}, Case{false, &touch, editTopic},
                       Case{true, nullptr, kHelpBaseResource + 174},
                       Case{true, &callChanges, editTopic}}) {
    SCOPED_TRACE(testing::Message() << (c.callChangeDialog ? "call changes" : "method")
                                    << (c.editing ? ", editing" : ", adding"));
    frame->topics.clear();
    std::unique_ptr<wxDialog> dlg;
    if (c.callChangeDialog)
      dlg = std::make_unique<CAddEditCCCompDialog>(frame, methComp, c.editing, kCalledUp);
    else
      dlg = std::make_unique<CAddEditCompDialog>(frame, methComp, c.editing);
    auto* ok = dynamic_cast<wxButton*>(dlg->FindWindow(wxID_OK));
    ASSERT_NE(ok, nullptr);
    PressF1 press(*dlg, *ok);
    dlg->ShowModal();
    EXPECT_EQ(frame->topics, std::vector<int>{c.topic});
  }
  EXPECT_EQ(HelpPageForTopic(editTopic), "edit_menu.html");
  EXPECT_EQ(HelpPageForTopic(kHelpBaseResource + 153), "edit_menu.html");
  frame->Destroy();
}

// The sensor dialogs of the Options menu open the page on connecting sensors, whatever the main
// window has on show.
TEST(DialogHelp, F1InTheSensorDialogsOpensConnectingSensors) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  auto* frame = new HelpRecordingFrame();
  frame->Show();
  frame->SetHelpId(500);
  TempDir install, user;  // the option file: the defaults, none found
  g_strInstallDir = install.Path();
  g_strUserDataDir = user.Path();
  RecordingPrompts prompts;
  COptions options;
  CExtSwitchesDialog switches;
  CConcentratorDelaysDialog delays;
  struct Case {
    const char* what;
    std::function<std::unique_ptr<wxDialog>()> make;
  };
  const Case cases[] = {
      {"External Switches",
       [&] { return std::make_unique<CExtSwitchesWindow>(frame, switches, options); }},
      {"Sensor Delays", [&] { return std::make_unique<CSensorDelaysWindow>(frame, delays); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame->topics.clear();
    const std::unique_ptr<wxDialog> dlg = c.make();
    auto* ok = dynamic_cast<wxButton*>(dlg->FindWindow(dlg->GetAffirmativeId()));
    ASSERT_NE(ok, nullptr);
    PressF1 press(*dlg, *ok);
    dlg->ShowModal();
    ASSERT_EQ(frame->topics.size(), 1u);
    EXPECT_EQ(HelpPageForTopic(frame->topics[0]), "connecting_sensors.html");
  }
  frame->Destroy();
  g_strInstallDir.clear();
  g_strUserDataDir.clear();
}
