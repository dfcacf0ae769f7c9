// The real program and files reached through symbolic links: a collection opened through a link
// is saved into the file the link leads to, and the user's settings kept in a folder of their
// own and linked in as vesk.ini are written there; each link stays a link.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "methods/meth_comp.h"
#include "platform/profile.h"

// After the program's headers: Xlib defines names such as None as macros.
#include "program_fixture.h"
#include "program_steps.h"

namespace fs = std::filesystem;
using namespace program;

using ProgramLinkedFiles = ProgramTest;

TEST_F(ProgramLinkedFiles, SavesGoThroughLinksIntoTheLinkedFiles) {
  TempDir files;
  // The sample collection in a folder of its own, opened through a relative link beside it.
  fs::create_directories(files.File("real"));
  const std::string real = files.File("real/demo.mcf"), link = files.File("link.mcf");
  fs::copy_file(fs::path(StagedProgram()).parent_path() / "Methods/demo.mcf", real);
  fs::create_symlink("real/demo.mcf", link);
  CMethComp before;
  ASSERT_TRUE(LoadMethodsFile(real, before));
  // Settings of someone who has run the program before, kept among other settings files.
  fs::create_directories(files.File("dotfiles"));
  const std::string settings = files.File("dotfiles/vesk.ini");
  {
    CProfile profile(settings);
    profile.WriteProfileInt("Settings", "TipOfTheDayOn", 0);
    profile.WriteProfileInt("Settings", "FirstEverRun", 7);
  }
  fs::create_directories(UserFolder());
  fs::create_symlink(settings, UserFile("vesk.ini"));

  const unsigned long main = StartProgram(OnDataFolder(), {link}, false);
  ASSERT_NE(main, 0u) << "no main window";
  // Edit/Duplicate Composition asks which composition, and Enter takes the one shown; Ctrl+S
  // saves.
  ChooseFromMenu(main, "alt+e", "p");
  const bool chose = AnswerWindow(pid, "Select one \\.\\.\\.", "Return");
  Shell("xdotool windowfocus --sync " + std::to_string(main) + " key ctrl+s 2>/dev/null");
  CMethComp saved;
  for (int i = 0; i < 100 && !(LoadMethodsFile(real, saved) &&
                               saved.m_Comps.size() == before.m_Comps.size() + 1);
       ++i)
    Pause(50);
  EXPECT_EQ(CloseAndWait(pid, main), std::optional<int>(0));

  EXPECT_TRUE(chose) << "Duplicate Composition asked nothing";
  std::error_code ec;
  EXPECT_EQ(fs::read_symlink(link, ec), "real/demo.mcf") << "the collection's link was replaced";
  EXPECT_EQ(saved.m_Comps.size(), before.m_Comps.size() + 1) << "the linked file lacks the change";
  EXPECT_TRUE(fs::is_symlink(UserFile("vesk.ini"))) << "the settings' link was replaced";
  EXPECT_EQ(CProfile(settings).GetProfileString("Recent File List", "File1"), link)
      << "the settings were not written into the linked file";
}
