// The real program's striking files, after a touch rung from the keyboard: a striking file the
// user has write-protected opens from the review's Open, and Ctrl+F writes its file whatever
// lies where the desktop keeps its list of the user's folders.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "program_steps.h"
#include "review_screen.h"

namespace fs = std::filesystem;
using namespace program;

namespace {

class ProgramReviewFiles : public ProgramTest {
 protected:
  // A home folder of the test's own, whose desktop settings folder the test fills.
  Environment OnTestHome() const {
    return OnDataFolder({{"HOME", userHome.Path()}, {"XDG_CONFIG_HOME", ConfigFolder()}});
  }
  std::string ConfigFolder() const { return userHome.File(".config"); }
  std::string StrikingFolder() const { return userHome.File("Documents/Quillop/Striking"); }

  // The main window after a short touch, with the review opened over it by "s"; 0 when the
  // program never showed or the review did not open.
  unsigned long ReviewATouch() {
    const unsigned long window = StartAt1280x800(OnTestHome());
    if (window == 0) return 0;
    const std::string w = std::to_string(window);
    RingATouch(w, 3);
    Shell("xdotool key --window " + w + " s 2>/dev/null");
    for (int i = 0; i < 40 && ShadedLines(Capture(window)) == 0; ++i) Pause(100);
    return ShadedLines(Capture(window)) > 0 ? window : 0;
  }

  // The .stk files in the striking folder.
  std::vector<std::string> StrikingFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(StrikingFolder(), ec))
      if (e.path().extension() == ".stk") files.push_back(e.path().string());
    return files;
  }

  TempDir userHome;
};

}  // namespace

// Save a review, write-protect the file, and open it again from the review: it opens, with no
// word about writing to it, and the review shows the record the file holds.
TEST_F(ProgramReviewFiles, AWriteProtectedStrikingFileOpensFromTheReview) {
  const unsigned long window = ReviewATouch();
  ASSERT_NE(window, 0u) << "no review of the touch";
  const std::string w = std::to_string(window);

  // "s": Save As, offering a name of its own in the striking folder; Enter saves there.
  Shell("xdotool key --window " + w + " s 2>/dev/null");
  ASSERT_TRUE(AnswerWindow(pid, "Save As", "Return")) << "no Save As from the review";
  for (int i = 0; i < 100 && StrikingFiles().empty(); ++i) Pause(50);
  ASSERT_EQ(StrikingFiles().size(), 1u) << "the review was not saved";
  const std::string saved = StrikingFiles().front();
  // A longer record than the touch, so that the review shows which one it holds.
  fs::copy_file(fs::path(VESK_SOURCE_DIR) / "tests/fuzz/corpus/stk_file/free-ringing.stk", saved,
                fs::copy_options::overwrite_existing);
  ::chmod(saved.c_str(), 0444);
  const int touchRows = ShadedLines(Capture(window));

  // "o": Open, straight away since the record is saved; the file's path typed ("/" opens the
  // dialog's location box) and Enter.
  Shell("xdotool key --window " + w + " o 2>/dev/null");
  const unsigned long open = FindWindow(pid, "^Open$", 15);
  ASSERT_NE(open, 0u) << "no Open from the review";
  Shell("xdotool windowfocus --sync " + std::to_string(open) + " type --delay 20 '" + saved +
        "' 2>/dev/null");
  // The first Enter may only close the name completion's list.
  for (int i = 0; i < 5 && IsShown(pid, "^Open$") && !IsShown(pid, "^Warning$"); ++i) {
    Pause(500);
    Shell("xdotool key Return 2>/dev/null");
  }
  const bool refused = FindWindow(pid, "^Warning$", 3) != 0;
  if (refused) {  // said it cannot write; the Open dialog comes again and is cancelled
    AnswerWindow(pid, "Warning", "Return");
    AnswerWindow(pid, "Open", "Escape");
  }
  const bool dialogGone = !IsShown(pid, "^Open$");
  Pause(1000);
  const int fileRows = ShadedLines(Capture(window));

  // The first close ends the review, the second the program.
  CloseWindow(window);
  Pause(1000);
  const auto status = CloseAndWait(pid, window);
  EXPECT_FALSE(refused) << "Open refused the write-protected file";
  EXPECT_TRUE(dialogGone) << "the Open dialog is still up";
  EXPECT_NE(fileRows, touchRows) << "the review does not show the file opened";
  EXPECT_EQ(status, std::optional<int>(0));
}

// A FIFO where the desktop's list of folders should be: Ctrl+F still writes the touch's Lowndes
// file into the default documents folder and says so, and the program still answers after it.
TEST_F(ProgramReviewFiles, CtrlFWritesTheStrikingFileWhenTheListOfFoldersIsAFifo) {
  fs::create_directories(ConfigFolder());
  ASSERT_EQ(::mkfifo((ConfigFolder() + "/user-dirs.dirs").c_str(), 0600), 0);
  const unsigned long window = StartAt1280x800(OnTestHome());
  ASSERT_NE(window, 0u) << "no main window";
  const std::string w = std::to_string(window);
  RingATouch(w, 15);  // well over the 60 blows a Lowndes file needs

  Shell("xdotool key --window " + w + " ctrl+f 2>/dev/null");
  const bool said = AnswerWindow(pid, "Vesk", "Return");
  std::vector<std::string> written;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(StrikingFolder(), ec))
    written.push_back(e.path().filename().string());
  const auto status = CloseAndWait(pid, window);
  EXPECT_TRUE(said) << "nothing said: the program hangs on the FIFO";
  ASSERT_EQ(written.size(), 1u) << "no striking file in the default documents folder";
  EXPECT_EQ(fs::path(written.front()).extension(), ".txt");
  EXPECT_EQ(status, std::optional<int>(0)) << "the program no longer answers";
}
