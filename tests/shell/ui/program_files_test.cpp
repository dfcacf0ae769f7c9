// The real program and the collection's file: a collection named on the command line is the
// document's file, so File/Save writes it without asking for a name; a recent file that fails
// to open says why and is gone from the File menu and from the list kept for the next start.
// The collections lie in a shared methods folder, so that the staged install tree is left as
// it is.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "methods/meth_comp.h"
#include "platform/profile.h"

// After the program's headers: Xlib defines names such as None as macros.
#include "message_text.h"
#include "program_fixture.h"
#include "program_steps.h"

namespace fs = std::filesystem;
using namespace program;

namespace {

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

// The ids of the windows the process shows, one a line.
std::string VisibleWindows(pid_t pid) {
  return Shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
               " --name '' 2>/dev/null");
}

class ProgramFiles : public ProgramTest {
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

  std::string MethodsFolder() const { return shared.File("Vesk/Methods"); }

  // The shared methods folder comes first; the desktop's own folders stay for the toolkit.
  Environment OnSharedFolder() const {
    return OnDataFolder({{"XDG_DATA_DIRS", shared.Path() + ":/usr/local/share/:/usr/share/"},
                         MessageTextProbe()});
  }
  // The main window of a start on the shared folder, as StartProgram gives it.
  unsigned long Start(const std::vector<std::string>& args = {}, bool expectTip = true) {
    return StartProgram(OnSharedFolder(), args, expectTip);
  }

  TempDir shared;
  const std::string collection_ = MethodsFolder() + "/x.mcf";
};

}  // namespace

TEST_F(ProgramFiles, ACollectionNamedOnTheCommandLineIsSavedWithoutAskingForAName) {
  const unsigned long main = Start({"Methods/x.mcf"});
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
  CProfile profile(UserFile("vesk.ini"));
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), collection_);
}

TEST_F(ProgramFiles, ARecentFileThatFailsToOpenIsGoneFromTheFileMenu) {
  // A user who has run the program before, with a collection since deleted in the list.
  const std::string gone = MethodsFolder() + "/gone.mcf";
  ReturningUser({collection_, gone});
  const unsigned long main = Start({}, false);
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
  CProfile profile(UserFile("vesk.ini"));
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), collection_);
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File2"), "");
}

// A collection whose folder and name are spelt beyond ASCII is named in the caption as the file
// system spells them: opened from the command line, then reopened from the recent list at the
// next start.
TEST_F(ProgramFiles, TheCaptionSpellsTheFileAsTheFileSystemDoes) {
  const std::string relative = "Methods/My Sub \u00fc/Pr\u00fcfung touches.mcf";
  fs::create_directories(fs::path(shared.File("Vesk/" + relative)).parent_path());
  fs::copy_file(collection_, shared.File("Vesk/" + relative));
  const char* const captions[] = {"Vesk: Pr\u00fcfung touches", "Vesk: Pr\u00fcfung touches.mcf"};
  for (int start = 0; start < 2; ++start) {
    const unsigned long main = Start(start == 0 ? std::vector<std::string>{relative} : std::vector<std::string>{});
    ASSERT_NE(main, 0u) << "no main window";
    EXPECT_EQ(WaitForTitle(main, captions[start], 10), captions[start]);
    EXPECT_EQ(CloseAndWait(pid, main), std::optional<int>(0));
  }
}

// The message boxes name a file as the file system spells it: a recent file gone from a
// folder spelt beyond ASCII, and the changed collection asked about on closing.
TEST_F(ProgramFiles, MessagesSpellTheFileAsTheFileSystemDoes) {
  const std::string folder = MethodsFolder() + "/My Sub \u00fc";
  const std::string kept = folder + "/Pr\u00fcfung touches.mcf";
  const std::string gone = folder + "/\u0427\u0430\u0441\u043e\u0432\u043d\u044f.mcf";
  fs::create_directories(folder);
  fs::copy_file(collection_, kept);
  ReturningUser({kept, gone});
  const unsigned long main = Start({}, false);
  ASSERT_NE(main, 0u) << "no main window";

  Keys(main, "alt+f 2");
  const unsigned long missing = WaitForMessage(pid);
  ASSERT_NE(missing, 0u) << "no message about the missing file";
  EXPECT_EQ(MessageText(missing), "Method File " + gone + " does not exist.");
  Shell("xdotool windowfocus --sync " + std::to_string(missing) + " key Return 2>/dev/null");
  for (int i = 0; i < 100 && MessageShown(pid); ++i) Pause(50);

  Keys(main, "alt+e p");  // Edit/Duplicate Composition: a change to save
  CloseWindow(main);
  const unsigned long question = WaitForMessage(pid);
  ASSERT_NE(question, 0u) << "closing did not ask about the changed collection";
  EXPECT_EQ(MessageText(question), "Save changes to Pr\u00fcfung touches?");
  Shell("xdotool windowfocus --sync " + std::to_string(question) + " key alt+n 2>/dev/null");
  EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(30)), std::optional<int>(0));
}

// Save refuses a collection the user has made read-only, and so does Save As of the same name,
// even once the file dialog's own question has been answered Replace: the file stays as it was
// and the dialog comes again.
TEST_F(ProgramFiles, SaveAsNeverReplacesAReadOnlyCollection) {
  ::chmod(collection_.c_str(), 0444);
  const std::string before = Shell("cat '" + collection_ + "'");
  ReturningUser({});
  const unsigned long main = Start({"Methods/x.mcf"}, false);
  ASSERT_NE(main, 0u) << "no main window";
  Keys(main, "alt+e p");  // Edit/Duplicate Composition: a change to save
  Keys(main, "ctrl+s");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const unsigned long warning = FindWindow(pid, "^Warning$", 30);
    ASSERT_NE(warning, 0u) << "Vesk did not say it cannot write to the file";
    for (int i = 0; i < 20 && IsShown(pid, "^Warning$"); ++i) {
      Shell("xdotool windowfocus --sync " + std::to_string(warning) + " key Return 2>/dev/null");
      Pause(500);
    }
    const unsigned long dialog = FindWindow(pid, "^Methods$", 30);
    ASSERT_NE(dialog, 0u) << "no Save As dialog";
    if (round == 1) break;
    // The name offered is the file's own; the dialog asks, in a window of its own, before
    // replacing it.
    const std::string shown = VisibleWindows(pid);
    Shell("xdotool windowfocus --sync " + std::to_string(dialog) + " key Return 2>/dev/null");
    std::string confirm;
    for (int i = 0; i < 200 && confirm.empty(); ++i) {
      Pause(100);
      std::istringstream now(VisibleWindows(pid));
      for (std::string id; std::getline(now, id);)
        if (shown.find(id + "\n") == std::string::npos) confirm = id;
    }
    ASSERT_FALSE(confirm.empty()) << "the dialog did not ask before replacing the file";
    Shell("xdotool windowfocus --sync " + confirm + " key alt+r 2>/dev/null");
  }
  Shell("xdotool key Escape 2>/dev/null");
  Pause(500);
  EXPECT_EQ(Shell("cat '" + collection_ + "'"), before);
  EXPECT_EQ(fs::status(collection_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Still to be saved: closing asks, and No ends the program.
  CloseWindow(main);
  const unsigned long question = WaitForMessage(pid);
  EXPECT_NE(question, 0u) << "closing did not ask about the changed collection";
  Shell("xdotool windowfocus --sync " + std::to_string(question) + " key alt+n 2>/dev/null");
  const auto status = WaitForExit(pid, std::chrono::seconds(30));
  if (!status) kill(pid, SIGKILL);
  EXPECT_EQ(status, std::optional<int>(0));
  ::chmod(collection_.c_str(), 0644);
}

// A recent entry opens from the File menu the file that start-up would reopen from it: with a
// shared methods folder, "Methods\demo.mcf" is looked for there (not in the program's folder)
// and, missing, gives way to the other sample. The menu shows it with "/".
TEST_F(ProgramFiles, ARecentEntryOpensFromTheFileMenuWhatStartUpWouldOpen) {
  fs::copy_file(collection_, MethodsFolder() + "/xmpl.mcf");
  ReturningUser({collection_, "Methods\\demo.mcf"});
  const unsigned long main = Start({}, false);
  ASSERT_NE(main, 0u) << "no main window";
  Keys(main, "alt+f 2");
  EXPECT_EQ(WaitForTitle(main, "Vesk: xmpl", 10), "Vesk: xmpl");
  EXPECT_FALSE(MessageShown(pid));
  EXPECT_EQ(CloseAndWait(pid, main), std::optional<int>(0));
  CProfile profile(UserFile("vesk.ini"));
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), "Methods\\demo.mcf");
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File2"), collection_);
}

// A user's vesk.ini is kept when the Options folder beside it is missing: its [Ports] are
// still there after a run, and the option files are made. One that is a folder is said once.
TEST_F(ProgramFiles, TheUsersProfileIsKeptAndOneThatCannotBeSavedIsSaid) {
  fs::create_directories(UserFolder());
  {
    CProfile profile(UserFile("vesk.ini"));
    profile.WriteProfileString("Ports", "COM1", "/dev/ttyUSB7");
    profile.WriteProfileInt("Settings", "TipOfTheDayOn", 0);
    profile.WriteProfileInt("Settings", "FirstEverRun", 7);
  }
  unsigned long main = Start({}, false);
  ASSERT_NE(main, 0u) << "no main window";
  EXPECT_EQ(CloseAndWait(pid, main), std::optional<int>(0));
  EXPECT_EQ(CProfile(UserFile("vesk.ini")).GetProfileString("Ports", "COM1"), "/dev/ttyUSB7");
  EXPECT_TRUE(fs::is_regular_file(UserFile("Options/tower.opf")));

  fs::remove(UserFile("vesk.ini"));
  fs::create_directories(UserFile("vesk.ini"));
  ASSERT_GE(LaunchProgram(OnSharedFolder()), 0);
  const unsigned long message = WaitForMessage(pid);
  ASSERT_NE(message, 0u) << "nothing said about the settings";
  Shell("xdotool windowfocus --sync " + std::to_string(message) + " key Return 2>/dev/null");
  main = MainWindowAfterTip(pid);
  ASSERT_NE(main, 0u) << "no main window";
  Pause(1000);
  EXPECT_FALSE(MessageShown(pid)) << "said more than once";
  EXPECT_EQ(CloseAndWait(pid, main), std::optional<int>(0));
}
