// The real program and the collection's file: a collection named on the command line is the
// document's file, so File/Save writes it without asking for a name; a recent file that fails
// to open says why and is gone from the File menu and from the list kept for the next start.
// The collections lie in a shared methods folder, so that the staged install tree is left as
// it is.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "../../platform/test_temp_dir.h"
#include "methods/meth_comp.h"
#include "platform/profile.h"

// After the program's headers: Xlib defines names such as None as macros.
#include "program_fixture.h"

namespace fs = std::filesystem;
using namespace program;

namespace {

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Keys to the main window, by the menus' mnemonics.
void Keys(unsigned long window, const std::string& keys) {
  Shell("xdotool windowfocus --sync " + std::to_string(window) + " 2>/dev/null");
  Pause(300);
  Shell("xdotool key --delay 400 " + keys + " 2>/dev/null");
  Pause(500);
}

// Whether the program shows a message box, titled "Vesk". The search ignores case, and a
// menu open is a window titled "vesk": the title is compared as it is.
bool MessageShown(pid_t pid) {
  std::istringstream windows(Shell("xdotool search --all --onlyvisible --pid " +
                                   std::to_string(pid) + " --name '^vesk$' 2>/dev/null"));
  for (std::string id; std::getline(windows, id);)
    if (Shell("xdotool getwindowname " + id + " 2>/dev/null") == "Vesk\n") return true;
  return false;
}

// The message box, once it has come, given the keyboard; 0 when none came.
unsigned long WaitForMessage(pid_t pid) {
  for (int i = 0; i < 100; ++i) {
    if (MessageShown(pid)) return FindWindow(pid, "^Vesk$", 5);
    Pause(100);
  }
  return 0;
}

class ProgramFiles : public ::testing::Test {
 protected:
  ProgramFiles() {
    fs::create_directories(MethodsFolder());
    CMethComp collection;
    CComp comp;
    comp.m_strName = "Touch";
    comp.m_strText = comp.m_strCompiled = "p";
    collection.AddComp(comp);
    EXPECT_TRUE(SaveMethodsFile(collection_, collection));
  }

  void SetUp() override {
    if (!HaveXdotool()) GTEST_SKIP() << "no xdotool";
    ASSERT_TRUE(fs::exists(StagedProgram()));
  }

  std::string MethodsFolder() const { return shared.File("Vesk/Methods"); }

  // The shared methods folder comes first; the desktop's own folders stay for the toolkit.
  pid_t Start(const std::vector<std::string>& args = {}) {
    return Launch({{"XDG_DATA_HOME", home.Path()},
                   {"XDG_DATA_DIRS", shared.Path() + ":/usr/local/share/:/usr/share/"},
                   {"VESK_AUDIO_CAPTURE", home.File("sound.wav")}},
                  "", args);
  }

  TempDir home, shared;
  const std::string collection_ = MethodsFolder() + "/x.mcf";
};

}  // namespace

TEST_F(ProgramFiles, ACollectionNamedOnTheCommandLineIsSavedWithoutAskingForAName) {
  const pid_t pid = Start({"Methods/x.mcf"});
  ASSERT_GE(pid, 0);
  const unsigned long main = MainWindowAfterTip(pid);
  if (main == 0) kill(pid, SIGKILL);
  ASSERT_NE(main, 0u) << "no main window";
  EXPECT_EQ(Shell("xdotool getwindowname " + std::to_string(main)), "Vesk: x\n");
  // Edit/Duplicate Composition copies the one composition; File/Save writes the file.
  Keys(main, "alt+e p");
  Keys(main, "alt+f s");
  CMethComp saved;
  for (int i = 0; i < 100 && !(LoadMethodsFile(collection_, saved) && saved.m_Comps.size() == 2); ++i)
    Pause(50);
  EXPECT_FALSE(IsShown(pid, "^Methods$")) << "Save asked for a name";
  EXPECT_EQ(CloseAndWait(pid, main), std::optional<int>(0));
  ASSERT_EQ(saved.m_Comps.size(), 2u);
  EXPECT_EQ(saved.m_Comps[1].m_strName, "Copy of Touch");
  CProfile profile(home.File("Vesk/vesk.ini"));
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), collection_);
}

TEST_F(ProgramFiles, ARecentFileThatFailsToOpenIsGoneFromTheFileMenu) {
  // A user who has run the program before, with a collection since deleted in the list.
  const std::string gone = MethodsFolder() + "/gone.mcf";
  fs::create_directories(home.File("Vesk/Options"));
  fs::copy_file(fs::path(StagedProgram()).parent_path() / "Options/tower.opf",
                home.File("Vesk/Options/tower.opf"));
  {
    CProfile profile(home.File("Vesk/vesk.ini"));
    profile.WriteProfileInt("Settings", "TipOfTheDayOn", 0);
    profile.WriteProfileInt("Settings", "FirstEverRun", 7);
    profile.WriteProfileString("Recent File List", "File1", collection_);
    profile.WriteProfileString("Recent File List", "File2", gone);
  }
  const pid_t pid = Start();
  ASSERT_GE(pid, 0);
  const unsigned long main = MainWindowAfterTip(pid, false);
  if (main == 0) kill(pid, SIGKILL);
  ASSERT_NE(main, 0u) << "no main window";

  // The second recent file: the message names it.
  Keys(main, "alt+f 2");
  ASSERT_TRUE(WaitForMessage(pid)) << "no message about the missing file";
  Shell("xdotool key Return 2>/dev/null");
  for (int i = 0; i < 100 && MessageShown(pid); ++i) Pause(50);
  ASSERT_FALSE(MessageShown(pid));
  // Chosen again, there is nothing to choose: no message comes, and the menu stays open.
  Keys(main, "alt+f 2");
  Pause(1000);
  EXPECT_FALSE(MessageShown(pid)) << "the missing file was still in the File menu";
  Keys(main, "Escape");
  EXPECT_EQ(Shell("xdotool getwindowname " + std::to_string(main)), "Vesk: x.mcf\n");
  EXPECT_EQ(CloseAndWait(pid, main), std::optional<int>(0));
  CProfile profile(home.File("Vesk/vesk.ini"));
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), collection_);
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File2"), "");
}
