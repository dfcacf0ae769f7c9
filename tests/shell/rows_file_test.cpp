// Save Rows As: which rows go into the file, its title and bytes, where the dialog opens, and
// what the user is told when there is nothing to save or the file cannot be written.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "../ringing/doc_fixture.h"
#include "platform/atomic_file.h"
#include "ringing/doc_file_links.h"
#include "shell/blue_line_view.h"
#include "shell/rows_file.h"

namespace {

// Stands in for the file dialog while it lives, registering itself as the handler and clearing
// that on destruction. Each request is recorded; queued answers are given first, in order, then
// answer every time after, and an empty answer is a Cancel.
class ScriptedFileDialogs : public IDocFileDialogs {
 public:
  ScriptedFileDialogs() { SetDocFileDialogs(this); }
  ~ScriptedFileDialogs() override { SetDocFileDialogs(nullptr); }
  std::optional<std::string> Run(const DocFileDialogRequest& request) override {
    requests.push_back(request);
    if (queued.empty()) return answer;
    const std::optional<std::string> next = queued.front();
    queued.erase(queued.begin());
    return next;
  }
  std::vector<DocFileDialogRequest> requests;
  std::optional<std::string> answer;
  std::vector<std::optional<std::string>> queued;  // answered first, in turn
};

// Gives the view a window of fixed size to lay itself out in, 200 by 300 client and 16 wide
// outside it, while every drawing call does nothing.
class NoWindow : public ITextScrollWindow, public IBlueLineWindow {
 public:
  int GetClientHeight() override { return 300; }
  void SetScrollRange(int, int) override {}
  void SetScrollPos(int) override {}
  void Invalidate(int) override {}
  void ScrollContents(int, int) override {}
  int GetClientWidth() override { return 200; }
  void InvalidateRect(const CanvasRect&, bool) override {}
  void UpdateWindow() override {}
  void EnableScrollBar(bool) override {}
  CanvasSize GetNonClientSize() override { return {16, 0}; }
  CanvasRect GetWindowRect() override { return {}; }
  CanvasSize GetParentClientSize() override { return {}; }
  void MoveWindow(const CanvasRect&) override {}
  void ShowWindow(bool) override {}
};

// Read in binary so the carriage-return line ends are compared as written.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SaveRowsTest : public DocTest {
 protected:
  // The view is attached to the document and initialised before any test saves through it.
  SaveRowsTest() {
    view.emplace(window, window, nullptr, false);
    doc->AddView(&*view);
    view->OnInitialUpdate();
  }
  // Keeps the count equal to the lines held, since RowsToPrint is given both.
  void SetRows(const std::vector<std::string>& lines) {
    doc->m_rows = lines;
    doc->m_nRows = static_cast<int>(lines.size());
  }
  NoWindow window;
  ScriptedFileDialogs dialogs;
  std::optional<CBlueLineView> view;
};

}  // namespace

// In the first case the first change is at 3 and the last at 4, so the range runs from the rounds
// at 2 to the rounds at 5, four rows. All rounds keeps only the last row. With no rounds before or
// after a change, the range starts or ends at the change itself.
TEST(RowsToPrint, OneRoundsRowBeforeTheFirstChangeAndOneAfterTheLast) {
  struct Case {
    std::vector<std::string> rows;
    int first, count;
  };
  const std::string R = " 123456    ", C = " 214365    ", D = " 241635    ";
  for (const Case& c : {Case{{R, R, R, C, D, R, R, R}, 2, 4}, Case{{R, C, R}, 0, 3},
                        Case{{R, R, R}, 2, 1}, Case{{R}, 0, 1}, Case{{}, 0, 0},
                        Case{{C, D, C}, 0, 3}, Case{{R, R, C, D}, 1, 3},
                        Case{{R, C, R, R, C, R}, 0, 6}}) {
    const RowsRange range = RowsToPrint(c.rows, static_cast<int>(c.rows.size()), 6);
    EXPECT_EQ(range.nFirst, c.first) << c.rows.size();
    EXPECT_EQ(range.nCount, c.count) << c.rows.size();
  }
  // A count beyond the lines held never reads past them.
  EXPECT_EQ(RowsToPrint({R, C}, 9, 6).nCount, 2);
}

// Characters that cannot stand in a file name become underscores and leading dots are dropped. A
// title left empty, or holding only blanks and dots, becomes Rows.
TEST(SafeFileName, KeepsTheTitleReadableAndFitForAnyFolder) {
  struct Case {
    const char* title;
    const char* name;
  };
  for (const Case c : {Case{"Plain Bob Minor", "Plain Bob Minor"},
                       Case{"Touch 1/2: \"A\" of B?", "Touch 1_2_ _A_ of B_"},
                       Case{"..\\..\\secret", "_.._secret"}, Case{"", "Rows"},
                       Case{" . ", "Rows"}, Case{"Tab\there", "Tab_here"}}) {
    EXPECT_EQ(SafeFileName(c.title), c.name) << c.title;
  }
}

// Rows 1 to 5 of the seven are saved: the first change is at 2 and the last at 4, each with one
// rounds row beside it, so the PBM row and the final rounds are left out. The file holds the
// title, a blank line and the rows, each line ending in CR LF.
TEST_F(SaveRowsTest, WritesTheTitleAndTheRowsOfAPlainCourse) {
  Choose(AddComp("p", {}, 0, "Plain Course"), kPB);
  SetRows({" 123456 PBM", " 123456    ", " 214365    ", " 241635_   ", "-123564 LBM",
           " 123456    ", " 123456    "});
  const std::string path = user.File("course.txt");
  dialogs.answer = path;
  view->SaveRows();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].strFileName, "Plain Bob Minor");
  EXPECT_EQ(dialogs.requests[0].strDefaultExt, "txt");
  EXPECT_TRUE(dialogs.requests[0].bOverwritePrompt);
  EXPECT_EQ(ReadFile(path),
            "Plain Bob Minor\r\n\r\n 123456    \r\n 214365    \r\n 241635_   \r\n-123564 LBM\r\n"
            " 123456    \r\n");
  EXPECT_TRUE(prompts.Texts().empty());
  // The name and folder chosen are offered next time; the folder is kept in the profile.
  EXPECT_EQ(view->m_strSaveTitle, "course.txt");
  EXPECT_EQ(GetProfile().GetProfileString("Files", "SaveRowsDirName", ""), user.Path() + "/");
  view->SaveRows();
  EXPECT_EQ(dialogs.requests[1].strFolder, user.Path() + "/");
  EXPECT_EQ(dialogs.requests[1].strFileName, "course.txt");
}

TEST_F(SaveRowsTest, ATouchIsTitledByItsCompositionAndMethod) {
  // Here the first change is at row 1, so row 0 with its method label is saved. The title in the
  // file keeps its slash; only the offered file name has it replaced.
  Choose(AddComp("-p", {}, 0, "Bobs/Singles"), kPB);
  SetRows({" 123456 PBM", " 214365    ", " 123456    "});
  const std::string path = user.File("touch.txt");
  dialogs.answer = path;
  view->SaveRows();
  EXPECT_EQ(dialogs.requests[0].strFileName, "Bobs_Singles of Plain Bob Minor");
  EXPECT_EQ(ReadFile(path),
            "Bobs/Singles of Plain Bob Minor\r\n\r\n 123456 PBM\r\n 214365    \r\n 123456    \r\n");
}

TEST_F(SaveRowsTest, NothingButRoundsIsNotSaved) {
  // All rounds, whether many rows or one, gives a warning and never opens the dialog.
  for (const auto& rows : {std::vector<std::string>{" 123456", " 123456", " 123456"},
                           std::vector<std::string>{" 123456"}}) {
    SetRows(rows);
    prompts.Clear();
    view->SaveRows();
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"No non-rounds rows to save!"}));
    EXPECT_EQ(prompts.Requests()[0].caption, "Warning");
  }
  EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(SaveRowsTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
  SetRows({" 123456", " 214365", " 123456"});
  const std::string path = user.File("old.txt");
  std::ofstream(path) << "old";
  dialogs.answer = path;
  // (The folder is the one kept already, so the profile is not rewritten first.)
  GetProfile().WriteProfileString("Files", "SaveRowsDirName", user.Path() + "/");
  // The injected fault fails the write itself, yet the old content survives, so the file is
  // replaced only once it has been written whole.
  InjectAtomicWriteFault(AtomicWriteFault::Write);
  view->SaveRows();
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Cannot create/open that file"}));
  EXPECT_EQ(ReadFile(path), "old");
  // Cancel writes nothing and says nothing.
  prompts.Clear();
  // With no answer the dialog counts as cancelled.
  dialogs.answer.reset();
  view->SaveRows();
  EXPECT_TRUE(prompts.Texts().empty());
  EXPECT_EQ(ReadFile(path), "old");
}

// A write-protected file is refused before anything is written, and the dialog comes again.
TEST_F(SaveRowsTest, AWriteProtectedFileIsKeptAndTheDialogComesAgain) {
  SetRows({" 123456", " 214365", " 123456"});
  const std::string kept = user.File("kept.txt");
  std::ofstream(kept) << "old";
  ::chmod(kept.c_str(), 0444);
  GetProfile().WriteProfileString("Files", "SaveRowsDirName", user.Path() + "/");
  const std::string other = user.File("other.txt");
  // The first answer is the read-only file, which is refused with a message, so the dialog runs
  // again and the second answer is written.
  dialogs.queued = {kept, other};
  view->SaveRows();
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Vesk cannot write to that file."}));
  EXPECT_EQ(dialogs.requests.size(), 2u);
  EXPECT_EQ(ReadFile(kept), "old");
  EXPECT_NE(ReadFile(other).find(" 214365"), std::string::npos);
  ::chmod(kept.c_str(), 0644);
}
