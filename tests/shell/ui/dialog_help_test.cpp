// F1 in a dialog opens that dialog's help topic (or, for a dialog without one, the topic of
// what the main window has on show), unless the dialog answers help itself; F1 on the main
// window does nothing. Keys are pressed through the display server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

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
      [[maybe_unused]] const int rc = std::system("xdotool search --sync --name '^F1 test$' windowfocus --sync");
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
