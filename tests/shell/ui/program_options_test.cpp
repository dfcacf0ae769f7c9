// The real program with an option file of its user's: each options dialog opens from the
// Options menu showing the stored values (a switch pressed in it turns the stored value round),
// OK stores the change and enables Save Options, and Save Options writes the file. Driven from
// the keyboard by xdotool through the display server. Screenshots of the dialogs are kept
// beside the test program, in artefacts/, as options-<caption>.png when ImageMagick is there.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "../../platform/test_temp_dir.h"
#include "options/options.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "option_file_tool.h"

// After the program's headers: Xlib defines names such as None as macros.
#include "program_fixture.h"
#include "program_steps.h"

namespace fs = std::filesystem;
using namespace program;

namespace {

struct DialogStep {
  const char* menuKey;   // the item's access key in the Options menu
  const char* caption;
  const char* keys;  // what the user types in the dialog before OK
};

}  // namespace

using ProgramOptions = ProgramTest;

TEST_F(ProgramOptions, EachDialogShowsTheStoredValuesAndSaveOptionsWritesWhatOkStored) {
  const fs::path stage = TestFolder() / "stage";
  TempDir scratch;
  // The user's files as a first start makes them, with some options turned from their
  // defaults in the option file.
  const std::string optionFile = UserFolderWithOptionFile(home, scratch, stage, [](COptions& o) {
    o.SetNonConducted(true);
    o.SetAnticlockwise(true);
    o.SetMonoSound(true);
    o.SetKey(1, 'z');
    o.SetExtSwitch(0, 3, 4, 0);
  });
  ASSERT_FALSE(optionFile.empty());

  const unsigned long window = StartProgram(OnDataFolder());
  ASSERT_NE(window, 0u) << "no main window";
  const bool screenshots = std::system("command -v import >/dev/null 2>&1") == 0;
  if (screenshots) fs::create_directories(TestFolder() / "artefacts");

  // In Sound Options MIDI is chosen and then the sound card again by its own letter, so
  // nothing waits for a restart and no warning comes.
  const DialogStep steps[] = {{"r", "Ringing Options", "alt+c"},
                              {"c", "Screen and Print Options", "alt+a"},
                              {"u", "Sound Options", "alt+u alt+m alt+a"},
                              {"k", "Key Map", "ctrl+a b"},  // the Bob box has the focus
                              {"x", "External Switches", "Up"}};  // so has switch 1's port
  for (const DialogStep& step : steps) {
    ChooseFromMenu(window, "alt+o", step.menuKey);
    const std::string name = std::string("^") + step.caption + "$";
    const unsigned long dialog = FindWindow(pid, name, 20);
    ASSERT_NE(dialog, 0u) << step.caption << " did not open";
    // With no window manager the dialog is given the keyboard here.
    Shell("xdotool windowfocus --sync " + std::to_string(dialog) + " 2>/dev/null");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (screenshots) {
      std::string file = std::string("options-") + step.caption + ".png";
      for (char& c : file)
        if (c == ' ') c = '-';
      Shell("import -window root '" + (TestFolder() / "artefacts" / file).string() + "' 2>/dev/null");
    }
    Shell(std::string("xdotool key ") + step.keys + " 2>/dev/null");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Shell("xdotool key Return 2>/dev/null");
    ASSERT_TRUE(WaitGone(pid, name, 200)) << step.caption << " stayed open";
  }

  // The file has not changed yet; Save Options (above Save Options As, and reached from the
  // keyboard only while it is enabled) writes it.
  {
    OptionFileTool tool(scratch);
    ASSERT_TRUE(tool.options->Load(optionFile));
    EXPECT_TRUE(tool.options->GetNonConducted());
  }
  SaveOptionsFromMenu(window, optionFile);

  const auto status = CloseAndWait(pid, window);
  ASSERT_TRUE(status.has_value()) << "the program did not end (a question left open?)";
  EXPECT_EQ(*status, 0);

  OptionFileTool tool(scratch);
  ASSERT_TRUE(tool.options->Load(optionFile));
  // Each dialog showed the stored values: a switch stored on was turned off by its access key,
  // the port spin moved on from the stored port.
  EXPECT_FALSE(tool.options->GetNonConducted());
  EXPECT_FALSE(tool.options->GetAnticlockwise());
  EXPECT_FALSE(tool.options->GetMonoSound());
  EXPECT_FALSE(tool.options->GetUseMidi());
  EXPECT_EQ(tool.options->GetKey(0), 'b');
  EXPECT_EQ(tool.options->GetKey(1), 'z');  // shown as stored, kept on OK
  EXPECT_EQ(tool.options->GetExtSwitch(0).nPort, 4);
}
