// The real program, started on a copy of the sample collection: a method filled from a library
// of the shipped index by typing its name and added with Add/Finish, and a composition added
// through Edit / Add Composition / Add Method Composition (typed, with a method double-clicked
// in from the list), saved from the File menu, are in the file; the composition rings. Text
// dragged within the composition is not dropped there, and the dialog goes on working beside
// the help that F1 opens.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "../../ringing/doc_fixture.h"
#include "methods/lead_changer.h"
#include "methods/ms_library.h"
#include "program_fixture.h"
#include "program_steps.h"

namespace fs = std::filesystem;
using program::HaveXdotool;
using program::IsShown;
using program::Pause;
using program::ProgramRun;
using program::Shell;
using program::StagedProgram;
using program::WaitGone;

namespace {

// The newest visible window of the program with that title (a regular expression), 0 none.
unsigned long FindWindow(pid_t pid, const std::string& title, int seconds) {
  const std::string found = Shell("timeout " + std::to_string(seconds) +
                                  " xdotool search --sync --all --onlyvisible --pid " +
                                  std::to_string(pid) + " --name '" + title +
                                  "' 2>/dev/null | tail -1");
  return std::strtoul(found.c_str(), nullptr, 10);
}

// Starts the program as a new user on a copy of the sample collection, in the run's data folder;
// the main window, or 0.
unsigned long StartOnSampleCopy(ProgramRun& run) {
  const std::string collection = run.home.File("touches.mcf");
  fs::copy_file(fs::path(StagedProgram()).parent_path() / "Methods/demo.mcf", collection);
  return run.StartProgram(run.OnDataFolder(), {collection});
}

// Saves the collection into a new file through File / Save As.
void SaveAs(pid_t pid, unsigned long main, const std::string& saved) {
  Shell("xdotool windowfocus --sync " + std::to_string(main) + " 2>/dev/null");
  Pause(200);
  Shell("xdotool key --delay 300 alt+f a 2>/dev/null");
  if (const unsigned long save = FindWindow(pid, "^Methods$", 20)) {
    Shell("xdotool windowfocus --sync " + std::to_string(save) + " 2>/dev/null");
    Pause(300);
    // The name box holds the collection's own name: typed over.
    Shell("xdotool key ctrl+a && xdotool type --delay 30 '" + saved + "' 2>/dev/null");
    // The first Enter may only close the name completion's list.
    for (int i = 0; i < 5 && !fs::exists(saved); ++i) {
      Pause(500);
      Shell("xdotool key Return 2>/dev/null");
    }
  }
  for (int i = 0; i < 100 && !fs::exists(saved); ++i) Pause(50);
}

// Saves the collection as SaveAs does into the run's data folder, then ends the program as the
// desktop session would; the file saved.
std::string SaveAsAndEnd(ProgramRun& run, unsigned long main) {
  const std::string saved = run.home.File("saved.mcf");
  SaveAs(run.pid, main, saved);
  program::Terminate(run.pid);
  return saved;
}

}  // namespace

// A library of the shipped index, a name typed in it, and the method that comes out.
struct LibraryCase {
  std::string file;  // in the index
  std::string typed;
  std::string name;
  std::string notation;
  std::string leadHead;
  int every;
};

void PrintTo(const LibraryCase& c, std::ostream* os) { *os << c.name; }

class ProgramLibraryTest : public DocTest, public ::testing::WithParamInterface<LibraryCase> {};

TEST_P(ProgramLibraryTest, AddsAMethodFromTheLibraryByItsName) {
  if (!HaveXdotool()) GTEST_SKIP() << "no xdotool";
  ASSERT_TRUE(fs::exists(StagedProgram()));
  const LibraryCase& c = GetParam();
  // The list of libraries opens on the row offered to a first choice; the case's row is
  // reached from there with the arrow keys.
  const auto index = ReadLibraryIndex((fs::path(StagedProgram()).parent_path() / "ms.mu").string());
  ASSERT_TRUE(index.has_value());
  const auto found = std::find(index->files.begin(), index->files.end(), c.file);
  ASSERT_NE(found, index->files.end()) << c.file << " is not in the index";
  const int rows = static_cast<int>(index->files.size());
  const int move = static_cast<int>(found - index->files.begin()) - DefaultLibraryRow(rows, -1);
  std::string keys;
  for (int i = 0; i < std::abs(move); ++i) keys += move > 0 ? " Down" : " Up";

  ProgramRun run;
  const unsigned long main = StartOnSampleCopy(run);
  ASSERT_NE(main, 0u) << "no main window";
  Shell("xdotool windowfocus --sync " + std::to_string(main) + " 2>/dev/null");
  Pause(300);
  Shell("xdotool key --delay 300 alt+e a 2>/dev/null");  // Edit / Add Method
  const unsigned long dialog = FindWindow(run.pid, "^Add Method$", 10);
  ASSERT_NE(dialog, 0u) << "no Add Method dialog";
  Shell("xdotool windowfocus --sync " + std::to_string(dialog) + " key alt+g 2>/dev/null");
  const unsigned long libraries = FindWindow(run.pid, "^Select one", 10);
  ASSERT_NE(libraries, 0u) << "no list of libraries";
  Shell("xdotool windowfocus --sync " + std::to_string(libraries) + " key --delay 150" + keys +
        " Return 2>/dev/null");
  const unsigned long names = FindWindow(run.pid, "^Type method name$", 10);
  ASSERT_NE(names, 0u) << "no name box";
  Shell("xdotool windowfocus --sync " + std::to_string(names) + " 2>/dev/null");
  Shell("xdotool type --delay 100 " + c.typed + " && xdotool key Return 2>/dev/null");
  WaitGone(run.pid, "^Type method name$");
  Shell("xdotool windowfocus --sync " + std::to_string(dialog) + " key alt+f 2>/dev/null");  // Add/Finish
  EXPECT_TRUE(WaitGone(run.pid, "^Add Method$"));
  const std::string saved = SaveAsAndEnd(run, main);

  ASSERT_TRUE(LoadMethodsFile(saved, coll()));
  const CMethod* added = nullptr;
  for (const CMethod& m : coll().m_Methods)
    if (m.m_strName == c.name && m.m_strNotation == c.notation) added = &m;
  ASSERT_NE(added, nullptr) << "the library's " << c.name << " was not added";
  EXPECT_EQ(added->m_strLeadHead, c.leadHead);
  EXPECT_EQ(added->m_strBob, "14");
  EXPECT_EQ(added->m_nBobEvery, c.every);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLibraries, ProgramLibraryTest,
    ::testing::Values(LibraryCase{"S8.txt", "cam", "Cambridge Surprise Major",
                                  "b &x38x14x1258x36x14x58x16x78", "15738264", 32},
                      LibraryCase{"D8.txt", "coo", "Cooktownorchid Delight Major",
                                  "a &x38x14x1256x18x12x58x16x78", "13527486", 32}),
    [](const ::testing::TestParamInfo<LibraryCase>& info) {
      return info.param.file.substr(0, info.param.file.find('.'));
    });

namespace {

// Edit / Add Composition / Add Method Composition, by the menus' mnemonics, from the main
// window; the dialog, given the keyboard, or 0.
unsigned long OpenAddComposition(pid_t pid, unsigned long main) {
  Shell("xdotool windowfocus --sync " + std::to_string(main) + " 2>/dev/null");
  Pause(300);
  Shell("xdotool key --delay 300 alt+e c m 2>/dev/null");
  const unsigned long dialog = FindWindow(pid, "^Add Composition$", 10);
  if (dialog == 0) return 0;
  Shell("xdotool windowfocus --sync " + std::to_string(dialog) + " 2>/dev/null");
  Pause(300);
  return dialog;
}

// Double-clicks the sixth method of the sorted list, Cambridge Surprise Minor, which puts it in
// at the caret and gives the composition the keyboard.
void DoubleClickCambridge(unsigned long dialog) {
  Shell("xdotool mousemove --window " + std::to_string(dialog) +
        " 110 313 click --repeat 2 --delay 80 1 2>/dev/null");
  Pause(500);
}

// The middle of the composition's character `column` on its first line, in the dialog (the
// edit's fixed-pitch font is 8 pixels a character here).
std::string CompositionPoint(int column) {
  constexpr int kLeft = 252, kCharWidth = 8, kTop = 186;
  return std::to_string(kLeft + column * kCharWidth + kCharWidth / 2) + " " + std::to_string(kTop);
}

// OK by the mouse: with the caret in the composition, Enter makes a new line.
void ClickOk(unsigned long dialog) {
  Shell("xdotool mousemove --window " + std::to_string(dialog) + " 566 37 click 1 2>/dev/null");
}

// Types the touch Touch, Cambridge Surprise Minor then 2(bp), into the open Add Composition
// dialog with the keyboard in its name, and presses OK.
void EnterTouch(pid_t pid, unsigned long dialog) {
  // The name, then the composition text two fields on; the caret back to the start.
  Shell("xdotool type --delay 60 Touch && xdotool key --delay 150 Tab Tab && "
        "xdotool type --delay 60 '2(bp)' && xdotool key Home 2>/dev/null");
  Pause(300);
  DoubleClickCambridge(dialog);
  ClickOk(dialog);
  WaitGone(pid, "^Add Composition$");
}

// The composition of that name in a saved collection, or null.
const CComp* FindComp(const CMethComp& coll, const std::string& name) {
  for (const CComp& comp : coll.m_Comps)
    if (comp.m_strName == name) return &comp;
  return nullptr;
}

}  // namespace

TEST_F(DocTest, ProgramAddsACompositionThroughItsDialogAndItRings) {
  if (!HaveXdotool()) GTEST_SKIP() << "no xdotool";
  ASSERT_TRUE(fs::exists(StagedProgram()));
  ProgramRun run;
  const unsigned long main = StartOnSampleCopy(run);
  ASSERT_NE(main, 0u) << "no main window";
  const unsigned long dialog = OpenAddComposition(run.pid, main);
  ASSERT_NE(dialog, 0u) << "no Add Composition dialog";
  EnterTouch(run.pid, dialog);
  EXPECT_FALSE(IsShown(run.pid, "^Add Composition$"));
  const std::string saved = SaveAsAndEnd(run, main);

  // The saved collection holds the composition, with its method, and it rings.
  ASSERT_TRUE(LoadMethodsFile(saved, coll()));
  const CComp* touch = FindComp(coll(), "Touch");
  ASSERT_NE(touch, nullptr) << "no composition Touch in the saved file";
  const CMethod* method = coll().GetMethod(touch->m_nMethodIDs[0]);
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(method->m_strName, "Cambridge Surprise Minor");
  EXPECT_EQ(touch->m_strText, Code(0) + "2(bp)");
  Choose(touch->m_nCompID);
  ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));
  ASSERT_GT(doc->m_nRows, 48);
  EXPECT_EQ(Line(0).substr(8), method->m_strShortName.substr(0, 3));
  // Bobs end the first and third leads of 24 changes.
  EXPECT_EQ(Line(24).substr(0, 2), "-1");
  EXPECT_EQ(Line(48).substr(0, 2), " 1");
  EXPECT_EQ(Line(72).substr(0, 2), "-1");
}

// Text dragged within the composition and dropped is refused, as the middle button's paste
// is: it would come in as typed letters, never as the method it shows.
TEST_F(DocTest, ProgramRefusesTextDraggedWithinTheComposition) {
  if (!HaveXdotool()) GTEST_SKIP() << "no xdotool";
  ASSERT_TRUE(fs::exists(StagedProgram()));
  ProgramRun run;
  const unsigned long main = StartOnSampleCopy(run);
  ASSERT_NE(main, 0u) << "no main window";
  const unsigned long dialog = OpenAddComposition(run.pid, main);
  ASSERT_NE(dialog, 0u) << "no Add Composition dialog";
  const std::string d = std::to_string(dialog);
  Shell("xdotool type --delay 60 Dragged 2>/dev/null");
  DoubleClickCambridge(dialog);
  Shell("xdotool type --delay 60 p 2>/dev/null");  // the text shows Camp
  Pause(300);
  // "Cam" selected, then dragged by the mouse from its middle to beyond the end of the line.
  Shell("xdotool key --delay 100 Home shift+Right shift+Right shift+Right 2>/dev/null");
  Pause(300);
  std::string drag = "xdotool mousemove --window " + d + " " + CompositionPoint(1) + " mousedown 1";
  for (int step = 2; step <= 8; ++step)
    drag += " sleep 0.1 mousemove --window " + d + " " + CompositionPoint(step);
  Shell(drag + " sleep 0.5 mouseup 1 2>/dev/null");
  Pause(500);
  ClickOk(dialog);
  EXPECT_TRUE(WaitGone(run.pid, "^Add Composition$")) << "OK refused the composition";
  const std::string saved = SaveAsAndEnd(run, main);

  ASSERT_TRUE(LoadMethodsFile(saved, coll()));
  const CComp* touch = FindComp(coll(), "Dragged");
  ASSERT_NE(touch, nullptr) << "no composition Dragged in the saved file";
  EXPECT_EQ(touch->m_strText, Code(0) + "p");
}

// F1 in the composition dialog opens its help beside it: the dialog goes on taking keys and
// clicks (a touch typed into it is added, and Cancel closes it when the help is open already),
// and the help window stays open to read.
TEST_F(DocTest, ProgramCompositionDialogWorksBesideItsHelp) {
  if (!HaveXdotool()) GTEST_SKIP() << "no xdotool";
  ASSERT_TRUE(fs::exists(StagedProgram()));
  ProgramRun run;
  const unsigned long main = StartOnSampleCopy(run);
  ASSERT_NE(main, 0u) << "no main window";
  const unsigned long dialog = OpenAddComposition(run.pid, main);
  ASSERT_NE(dialog, 0u) << "no Add Composition dialog";
  const std::string d = std::to_string(dialog);
  Shell("xdotool key F1 2>/dev/null");
  const unsigned long help = FindWindow(run.pid, "^Help: The Edit menu$", 10);
  EXPECT_NE(help, 0u) << "F1 opened no help on the Edit menu";
  // Moved off the dialog, as a user would, and the keyboard given back to the dialog.
  Shell("xdotool windowmove --sync " + std::to_string(help) + " 0 600 windowfocus --sync " + d +
        " 2>/dev/null");
  Pause(300);
  EnterTouch(run.pid, dialog);
  EXPECT_FALSE(IsShown(run.pid, "^Add Composition$")) << "the dialog took no input beside its help";

  const unsigned long again = OpenAddComposition(run.pid, main);
  ASSERT_NE(again, 0u) << "no Add Composition dialog the second time";
  Shell("xdotool key F1 2>/dev/null");
  Pause(1000);
  Shell("xdotool windowfocus --sync " + std::to_string(again) + " 2>/dev/null");
  Shell("xdotool mousemove --window " + std::to_string(again) + " 566 65 click 1 2>/dev/null");
  EXPECT_TRUE(WaitGone(run.pid, "^Add Composition$")) << "Cancel did not close the dialog";
  EXPECT_TRUE(IsShown(run.pid, "^Help: "));

  const std::string saved = SaveAsAndEnd(run, main);
  ASSERT_TRUE(LoadMethodsFile(saved, coll()));
  const CComp* touch = FindComp(coll(), "Touch");
  ASSERT_NE(touch, nullptr) << "no composition Touch in the saved file";
  EXPECT_EQ(touch->m_strText, Code(0) + "2(bp)");
}
