// Files dropped on the main window open as a file chosen in File Open does, though with the
// questions of any other change of collection: about changed options (a new user's options are
// changed until saved) and a changed collection first, refused while ringing, and a file that
// is no collection leaves the open one as it was; under a dialog or message box of the program
// nothing opens. The drop reaches the real main window through the drop target it
// installs (the toolkit's own drag and drop cannot be driven on the virtual display without a
// second program to drag from).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/progdlg.h>
#include <wx/timer.h>

#include "../../gui_modal_dialog.h"
#include "../../methods/method_fixtures.h"
#include "main_frame_fixture.h"
#include "methods/comp.h"
#include "methods/ui/add_edit_comp_dialog.h"
#include "methods/ui/wx_method_edit_dialogs.h"
#include "platform/folders.h"
#include "platform/ui/wx_user_prompts.h"
#include "platform/user_prompts.h"
#include "resources/command_ids.h"
#include "shell/ui/about_box.h"

namespace {

class FileDropTest : public MainFrameFixture {
 protected:
  void SetUp() override {
    g_strInstallDir = install.Path();
    MainFrameFixture::SetUp();
    doc->OnNewDocument();  // the new collection "Plain Course"
    CMethComp collection;
    CMethod pb = PlainBobMinor();
    collection.AddMethod(pb, true);
    ASSERT_TRUE(SaveMethodsFile(good, collection));
    std::ofstream(text) << "Dear ringers,\r\nPractice is on Tuesday.\r\n";
    // The collection cut short: its version is right, its methods end half way.
    std::filesystem::copy_file(good, damaged);
    std::filesystem::resize_file(damaged, std::filesystem::file_size(good) / 2);
    std::filesystem::create_directories(folder);
    prompts.Clear();  // what the new document said of its option file
  }
  void TearDown() override {
    MainFrameFixture::TearDown();
    g_strInstallDir.clear();
  }
  // The files dropped as the toolkit's drop target hands them on.
  void Drop(const std::vector<std::string>& paths) {
    auto* target = dynamic_cast<wxFileDropTarget*>(frame->GetDropTarget());
    ASSERT_NE(target, nullptr) << "the main window takes no dropped files";
    wxArrayString files;
    for (const std::string& p : paths) files.Add(wxString::FromUTF8(p));
    target->OnDropFiles(20, 20, files);
    Pump();
  }

  TempDir install, files;
  RecordingPrompts prompts;
  const std::string good = files.File("Club touches.mcf");
  const std::string text = files.File("notice.mcf");
  const std::string damaged = files.File("damaged.mcf");
  const std::string folder = files.File("folder.mcf");
  const std::string optionsQuestion = "Do you want to save changed options?";
};

}  // namespace

TEST_F(FileDropTest, TheFirstFileDroppedOpensAsFileOpenWould) {
  frame->AcceptDroppedFiles();
  prompts.QueueAnswer(IDNO);
  Drop({good, text});
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{optionsQuestion});
  EXPECT_EQ(doc->GetPathName(), good);
  EXPECT_EQ(frame->GetTitle(), "Vesk: Club touches");
  ASSERT_EQ(doc->m_pMethComp->m_Methods.size(), 1u);
  EXPECT_EQ(doc->m_pMethComp->m_Methods[0].m_strName, "Plain Bob Minor");
}

// A file whose name is not UTF-8 (as files unpacked from an old archive are named) opens when
// dropped: the toolkit hands a drop on as a list of file URIs, read here as it reads them.
TEST_F(FileDropTest, AFileNamedOutsideUtf8Opens) {
  frame->AcceptDroppedFiles();
  const std::string latin1 = files.File("Pr\xFC" "fung.mcf");
  std::filesystem::copy_file(good, latin1);
  const std::string uris = "file://" + files.Path() + "/Pr%FCfung.mcf\r\n";
  wxFileDataObject dropped;
  ASSERT_TRUE(dropped.SetData(uris.size() + 1, uris.c_str()));
  ASSERT_EQ(dropped.GetFilenames().size(), 1u);
  auto* target = dynamic_cast<wxFileDropTarget*>(frame->GetDropTarget());
  ASSERT_NE(target, nullptr);
  prompts.QueueAnswer(IDNO);
  target->OnDropFiles(20, 20, dropped.GetFilenames());
  Pump();
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{optionsQuestion});
  EXPECT_EQ(doc->GetPathName(), latin1);
  ASSERT_EQ(doc->m_pMethComp->m_Methods.size(), 1u);
}

TEST_F(FileDropTest, RefusedFilesLeaveTheOpenCollection) {
  frame->AcceptDroppedFiles();
  struct Case {
    const char* what;
    std::string path;
    bool ringing;
    bool modified;
    std::vector<int> answers;  // to the questions, in turn
    std::vector<std::string> texts;  // after the options question
  };
  const Case cases[] = {
      {"the options question cancelled", good, false, false, {IDCANCEL}, {}},
      {"while ringing", good, true, false, {IDNO}, {"Vesk cannot change files while ringing!"}},
      {"changed, and the question cancelled", good, false, true, {IDNO, IDCANCEL},
       {"Save changes to Untitled?"}},
      {"changed, and asked first even while ringing", good, true, true, {IDNO, IDNO},
       {"Save changes to Untitled?", "Vesk cannot change files while ringing!"}},
      {"a text file", text, false, false, {IDNO}, {"Invalid Method File " + text + "."}},
      {"a damaged collection", damaged, false, false, {IDNO},
       {"Sorry, that's not a valid Vesk methods file."}},
      {"a folder", folder, false, false, {IDNO}, {"Invalid Method File " + folder + "."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompts.Clear();
    doc->m_actions.m_bRinging = c.ringing;
    doc->SetModifiedFlag(c.modified);
    for (int answer : c.answers) prompts.QueueAnswer(answer);
    Drop({c.path});
    std::vector<std::string> texts{optionsQuestion};
    texts.insert(texts.end(), c.texts.begin(), c.texts.end());
    EXPECT_EQ(prompts.Texts(), texts);
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_EQ(frame->GetTitle(), "Vesk: unnamed method collection");
    ASSERT_EQ(doc->m_pMethComp->m_Comps.size(), 1u);
    EXPECT_EQ(doc->m_pMethComp->m_Comps[0].m_strName, "Plain Course");
  }
  doc->m_actions.m_bRinging = false;
}

// While a dialog or message box of the program shows, the main window takes no input: a file
// dropped on it then opens nothing and asks nothing, and the dialog's work stays with the
// collection it was opened over.
TEST_F(FileDropTest, NothingDroppedOpensWhileADialogOrMessageBoxShows) {
  frame->AcceptDroppedFiles();
  WxMethodEditDialogs editDialogs;
  SetMethodEditDialogs(&editDialogs);
  // Drops the good collection, answering the options question as a ringer who lets it open
  // would; what the drop asked.
  std::vector<std::string> asked;
  auto drop = [&] {
    prompts.Clear();
    prompts.QueueAnswer(IDNO);
    Drop({good});
    asked = prompts.Texts();
  };
  struct Case {
    const char* what;
    std::function<void()> showAndDrop;
  };
  const Case cases[] = {
      {"the Edit Composition dialog, ended with OK",
       [&] {
         ModalScript<CAddEditCompDialog> script({{[](auto&) { return true; },
                                                  [&](CAddEditCompDialog& d) {
                                                    drop();
                                                    PressButton(d, wxID_OK);
                                                  }}});
         doc->OnCommand(ID_EDIT_EDIT_COMPOSITION);
         EXPECT_FALSE(script.timedOut);
       }},
      {"a message box, twice under it",
       [&] {
         // The box is the toolkit's own: the keyboard ends it, after two drops.
         wxTimer timer;
         timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
           drop();
           drop();
           [[maybe_unused]] const int rc = std::system(
               "timeout 5 xdotool search --sync --name '^Drop test$' windowfocus --sync key "
               "Escape >/dev/null 2>&1");
         });
         timer.StartOnce(300);
         WxUserPrompts().Show({"Practice is on Tuesday.", "Drop test"});
       }},
      {"the About box",
       [&] {
         ModalScript<wxDialog> script({{[](wxDialog& d) { return d.GetTitle() == "About Vesk"; },
                                        [&](wxDialog& d) {
                                          drop();
                                          d.EndModal(wxID_OK);
                                        }}});
         RunAboutBox(frame);
         EXPECT_FALSE(script.timedOut);
       }},
      {"a progress box",
       [&] {
         wxProgressDialog progress("Drop test", "Looking...", 100, frame, wxPD_APP_MODAL);
         drop();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    asked = {"no drop"};
    c.showAndDrop();
    Pump();
    EXPECT_EQ(asked, std::vector<std::string>{});
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_EQ(frame->GetTitle(), "Vesk: unnamed method collection");
    ASSERT_EQ(doc->m_pMethComp->m_Comps.size(), 1u);
    EXPECT_EQ(doc->m_pMethComp->m_Comps[0].m_strName, "Plain Course");
  }
  SetMethodEditDialogs(nullptr);

  // Once they have gone, a drop opens the file again, after asking about the collection the
  // edit changed.
  prompts.Clear();
  prompts.QueueAnswer(IDNO);
  prompts.QueueAnswer(IDNO);
  Drop({good});
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{optionsQuestion, "Save changes to Untitled?"}));
  EXPECT_EQ(doc->GetPathName(), good);
}

TEST_F(FileDropTest, ANotationWithANulByteOpensWithAWholeMessageNamingItsCode) {
  frame->AcceptDroppedFiles();
  const std::string nul = files.File("nul.mcf");
  {
    CMethComp collection;
    CMethod pb = PlainBobMinor();
    pb.m_strNotation = std::string("x16\0x16", 7);  // not mirrored: one NUL, one message
    collection.AddMethod(pb, true);
    ASSERT_TRUE(SaveMethodsFile(nul, collection));
  }
  prompts.QueueAnswer(IDNO);
  Drop({nul});
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{
                                 optionsQuestion, "Error: illegal character (code 0) in notation."}));
  EXPECT_EQ(doc->GetPathName(), nul);
}
