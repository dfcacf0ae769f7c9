// File Open of a method collection through the real file dialog, typed at from the keyboard,
// with the main window's caption following.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/timer.h>

#include "../../methods/method_fixtures.h"
#include "../../platform/test_temp_dir.h"
#include "methods/meth_comp.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "ringing/doc_file_paths.h"
#include "ringing/ui/wx_doc_file_dialogs.h"
#include "ringing/vesk3_doc.h"
#include "shell/ui/main_frame.h"

namespace {

// Types a path into the file dialog titled "Methods" with xdotool once it is up, then Enter; a
// dialog still open about ten seconds later has its loop ended so that the test fails instead
// of hanging.
class TypePathIntoFileDialog : public wxTimer {
 public:
  explicit TypePathIntoFileDialog(std::string path) : m_path(std::move(path)) { Start(50); }
  ~TypePathIntoFileDialog() override { Stop(); }
  void Notify() override {
    ++m_ticks;
    if (m_ticks == 10) {
      // A "/" opens the dialog's location box; the rest of the path follows.
      const std::string command =
          "xdotool search --sync --name '^Methods$' windowfocus --sync type --delay 10 '" +
          m_path + "'";
      m_typed = std::system(command.c_str()) == 0;
    } else if (m_ticks == 30) {
      std::system("xdotool key Return");
    } else if (m_ticks > 200) {
      m_gaveUp = true;
      if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->Exit(wxID_CANCEL);
    }
  }
  bool typed() const { return m_typed; }
  bool gaveUp() const { return m_gaveUp; }

 private:
  std::string m_path;
  int m_ticks = 0;
  bool m_typed = false;
  bool m_gaveUp = false;
};

TEST(DocFileOpen, TheRealDialogOpensTheCollectionAndTheCaptionFollows) {
  // The file chooser keeps its settings in memory: no session bus on the test display.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  TempDir root;
  g_strMethodsRoot = root.Path();
  GetProfile().SetPath(root.File("vesk.ini"));
  std::filesystem::create_directories(MethodsFolder());
  const std::string demo = JoinPath(MethodsFolder(), "demo.mcf");
  {
    CMethComp collection;
    CMethod pb = PlainBobMinor();
    collection.AddMethod(pb, true);
    ASSERT_TRUE(SaveMethodsFile(demo, collection));
  }
  RecordingPrompts prompts;
  WxDocFileDialogs dialogs;
  SetDocFileDialogs(&dialogs);
  auto* frame = new CMainFrame();
  frame->Show();
  wxTheApp->SetTopWindow(frame);
  {
    auto doc = std::make_unique<CVesk3Doc>();
    doc->DeleteContents();
    doc->OnNewDocument();
    EXPECT_EQ(frame->GetTitle(), "Vesk: unnamed method collection");

    TypePathIntoFileDialog typing(demo);
    doc->OnFileOpen();
    EXPECT_TRUE(typing.typed());
    EXPECT_FALSE(typing.gaveUp());
    EXPECT_EQ(doc->GetPathName(), demo);
    EXPECT_EQ(frame->GetTitle(), "Vesk: demo");
    EXPECT_EQ(doc->m_pMethComp->m_Methods.size(), 1u);
    EXPECT_EQ(frame->GetHelpId(), 0);  // put back after the dialog
  }
  SetDocFileDialogs(nullptr);
  frame->Destroy();
  wxYield();
  GetProfile().SetPath("");
  g_strMethodsRoot.clear();
}

}  // namespace
