// The real program and the names of files: a name typed in Save As or Save Options As is the
// file written, byte for byte, beside a file whose name differs only in case; a collection
// whose name is not UTF-8 (as files unpacked from an old archive are named) opens from the
// command line and from File/Open; File/Open lists a collection whatever the case of its
// extension.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "methods/meth_comp.h"
#include "platform/profile.h"
#include "platform/text_file.h"

// After the program's headers: Xlib defines names such as None as macros.
#include "../../methods/one_comp_collection_file.h"
#include "program_fixture.h"
#include "program_steps.h"

namespace fs = std::filesystem;
using namespace program;

namespace {

// A collection of one composition of that name.
void WriteCollection(const std::string& path, const std::string& compName) {
  ASSERT_TRUE(WriteOneCompCollection(path, compName));
}

std::string Bytes(const std::string& path) { return ReadFileBytes(path).value_or("<missing>"); }

// The first composition's name in the collection at path, "" when it does not load.
std::string FirstComp(const std::string& path) {
  CMethComp collection;
  return LoadMethodsFile(path, collection) && !collection.m_Comps.empty()
             ? collection.m_Comps[0].m_strName
             : "";
}

// In the file dialog titled `title`, once it shows: the name box typed over with `path`, then
// Return until the dialog has gone (the first may only close the name completion's list).
// False when the dialog never showed or stayed.
bool TypeIntoFileDialog(pid_t pid, const std::string& title, const std::string& path) {
  const unsigned long dialog = FindWindow(pid, "^" + title + "$", 20);
  if (dialog == 0) return false;
  Shell("xdotool windowfocus --sync " + std::to_string(dialog) + " 2>/dev/null");
  Pause(300);
  Shell("xdotool key ctrl+a && xdotool type --delay 30 '" + path + "' 2>/dev/null");
  for (int i = 0; i < 6 && IsShown(pid, "^" + title + "$"); ++i) {
    Pause(500);
    Shell("xdotool windowfocus --sync " + std::to_string(dialog) + " key Return 2>/dev/null");
  }
  return WaitGone(pid, "^" + title + "$");
}

// The visible window of the process whose UTF-8 title is `title`, waiting up to `seconds`; 0
// when none came.
unsigned long WindowTitled(pid_t pid, const std::string& title, int seconds) {
  for (int i = 0; i < seconds * 4; ++i) {
    std::istringstream windows(Shell("xdotool search --all --onlyvisible --pid " +
                                     std::to_string(pid) + " --name '' 2>/dev/null"));
    for (std::string id; std::getline(windows, id);)
      if (WindowTitle(std::strtoul(id.c_str(), nullptr, 10)) == title)
        return std::strtoul(id.c_str(), nullptr, 10);
    Pause(250);
  }
  return 0;
}

class ProgramFileNames : public ProgramTest {
 protected:
  // Someone who has run the program before, with a methods folder in the shared data folder.
  void ReturningUserWithMethods() {
    fs::create_directories(MethodsFolder());
    ReturningUser();
  }

  // File/Open from the main window, its dialog given the keyboard; false when none showed.
  bool OpenFileOpen(unsigned long main) {
    ChooseFromMenu(main, "alt+f", "o");
    const unsigned long open = FindWindow(pid, "^Methods$", 20);
    if (open == 0) return false;
    Shell("xdotool windowfocus --sync " + std::to_string(open) + " 2>/dev/null");
    Pause(500);
    return true;
  }

  // The methods folder of a shared data folder, which File/Open starts in.
  std::string MethodsFolder() const { return shared.File("Vesk/Methods"); }
  Environment OnSharedFolder() const {
    return OnDataFolder({{"XDG_DATA_DIRS", shared.Path() + ":/usr/local/share/:/usr/share/"}});
  }

  TempDir files, shared;
};

}  // namespace

// Save As of "Notes.mcf" beside "notes.mcf": a new file of exactly that name, and the other
// collection as it was; the same for Save Options As of "Handbell.opf" beside "handbell.opf".
TEST_F(ProgramFileNames, SaveAsWritesTheNameTypedBesideOneThatDiffersOnlyInCase) {
  ReturningUserWithMethods();
  const std::string work = files.File("work.mcf");
  const std::string notes = files.File("notes.mcf");
  WriteCollection(work, "Work");
  WriteCollection(notes, "Notes");
  const std::string notesBefore = Bytes(notes);
  const std::string handbell = UserFile("Options/handbell.opf");
  fs::copy_file(UserFile("Options/tower.opf"), handbell);
  const std::string handbellBefore = Bytes(handbell);
  const unsigned long main = StartProgram(OnDataFolder(), {work}, false);
  ASSERT_NE(main, 0u) << "no main window";

  ChooseFromMenu(main, "alt+f", "a");
  ASSERT_TRUE(TypeIntoFileDialog(pid, "Methods", files.File("Notes.mcf")));
  EXPECT_EQ(WaitForTitle(main, "Vesk: Notes", 10), "Vesk: Notes");
  EXPECT_EQ(FirstComp(files.File("Notes.mcf")), "Work");
  EXPECT_TRUE(Bytes(notes) == notesBefore) << "notes.mcf was written";

  ChooseFromMenu(main, "alt+o", "a");
  ASSERT_TRUE(TypeIntoFileDialog(pid, "Options", UserFile("Options/Handbell.opf")));
  for (int i = 0; i < 100 && !fs::exists(UserFile("Options/Handbell.opf")); ++i) Pause(50);
  EXPECT_TRUE(fs::exists(UserFile("Options/Handbell.opf")));
  EXPECT_TRUE(Bytes(handbell) == handbellBefore) << "handbell.opf was written";
  EXPECT_EQ(CloseAndWait(pid, main), std::optional<int>(0));
}

// A collection named with byte 0xFC (not UTF-8) opens when named on the command line, and from
// File/Open, which lists it under "All Files"; Save As of such a collection starts with an
// empty name box (the toolkit cannot show the name) and saves under the name typed. The recent
// list keeps each under its own bytes.
TEST_F(ProgramFileNames, ANameThatIsNotUtf8OpensFromTheCommandLineAndFileOpen) {
  ReturningUserWithMethods();
  const std::string first = files.File("Pr\xFC" "fung.mcf");
  const std::string second = MethodsFolder() + "/Gr\xFC\xDF" "e.mcf";
  WriteCollection(first, "First");
  WriteCollection(second, "Second");
  ASSERT_GT(LaunchProgram(OnSharedFolder(), {first}), 0);
  // The caption shows the byte that is not UTF-8 as U+FFFD; the window is found by its UTF-8
  // title (a name the older title property cannot hold is left out of it).
  const unsigned long main = WindowTitled(pid, "Vesk: Pr\uFFFD" "fung", 60);
  ASSERT_NE(main, 0u) << "the collection named was not opened";

  ASSERT_TRUE(OpenFileOpen(main)) << "no File/Open dialog";
  // The file list has the keyboard; the file-type list is next, and "All Files" below its
  // first entry; back in the file list the one file is chosen.
  for (const char* key : {"Tab", "Down", "shift+Tab", "Down", "Return"}) {
    Shell(std::string("xdotool key ") + key + " 2>/dev/null");
    Pause(600);
  }
  ASSERT_TRUE(WaitGone(pid, "^Methods$"));
  ChooseFromMenu(main, "alt+f", "a");
  ASSERT_TRUE(TypeIntoFileDialog(pid, "Methods", files.File("Kopie.mcf")));
  for (int i = 0; i < 100 && !fs::exists(files.File("Kopie.mcf")); ++i) Pause(50);
  EXPECT_EQ(FirstComp(files.File("Kopie.mcf")), "Second");
  EXPECT_EQ(CloseAndWait(pid, main), std::optional<int>(0));
  CProfile profile(UserFile("vesk.ini"));
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), files.File("Kopie.mcf"));
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File2"), second);
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File3"), first);
}

// File/Open lists "DEMO.MCF" under "Vesk3 Files (*.mcf)": the one file of the folder, chosen
// from the keyboard, opens.
TEST_F(ProgramFileNames, FileOpenListsACollectionWhateverTheCaseOfItsExtension) {
  ReturningUserWithMethods();
  WriteCollection(MethodsFolder() + "/DEMO.MCF", "Upper");
  const unsigned long main = StartProgram(OnSharedFolder(), {}, false);
  ASSERT_NE(main, 0u) << "no main window";
  ASSERT_TRUE(OpenFileOpen(main)) << "no File/Open dialog";
  Shell("xdotool key Down 2>/dev/null");
  Pause(500);
  Shell("xdotool key Return 2>/dev/null");
  EXPECT_EQ(WaitForTitle(main, "Vesk: DEMO", 10), "Vesk: DEMO");
  if (IsShown(pid, "^Methods$")) AnswerWindow(pid, "Methods", "Escape");
  EXPECT_EQ(CloseAndWait(pid, main), std::optional<int>(0));
}
