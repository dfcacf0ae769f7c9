// The real program: Options/External Bells opens from the menu with the stored rows, Reset 1:1
// maps the sixteen rows, Sensor Delays opens from it, and its Apply stores everything at once
// and shows both dialogs again; OK then stores what was set, and Save Options writes it.
// Driven from the keyboard by xdotool. Screenshots are kept beside the test program, in
// artefacts/, as external-bells.png and sensor-delays.png when ImageMagick is there.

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

void Keys(const std::string& keys) {
  Shell("xdotool key --delay 60 " + keys + " 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// The dialog once shown, given the keyboard (with no window manager nobody else does).
unsigned long Dialog(pid_t pid, const std::string& caption) {
  const unsigned long dialog = FindWindow(pid, "^" + caption + "$", 20);
  if (dialog) {
    Shell("xdotool windowfocus --sync " + std::to_string(dialog) + " 2>/dev/null");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  return dialog;
}

bool Gone(unsigned long window) {
  for (int i = 0; i < 200; ++i) {
    if (Shell("xdotool getwindowname " + std::to_string(window) + " 2>/dev/null").empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void Screenshot(unsigned long window, const std::string& name) {
  if (std::system("command -v import >/dev/null 2>&1") != 0) return;
  fs::create_directories(TestFolder() / "artefacts");
  Shell("import -window " + std::to_string(window) + " '" +
        (TestFolder() / "artefacts" / (name + ".png")).string() + "' 2>/dev/null");
}

}  // namespace

using ProgramExternalBells = ProgramTest;

TEST_F(ProgramExternalBells, OpenFromTheMenuAndStoreWhatWasSetThroughApplyAndOk) {
  const fs::path stage = TestFolder() / "stage";
  TempDir scratch;
  const std::string optionFile = UserFolderWithOptionFile(home, scratch, stage, [](COptions& o) {
    o.SetSensorDelay(0, 50);
    o.SetExtBell(2, 0, 2, 0);  // the third row's signal CTS, no port yet
  });
  ASSERT_FALSE(optionFile.empty());

  const unsigned long window = StartProgram(OnDataFolder());
  ASSERT_NE(window, 0u) << "no main window";

  ChooseFromMenu(window, "alt+o", "e");
  unsigned long bells = Dialog(pid, "External Bells");
  ASSERT_NE(bells, 0u) << "External Bells did not open";
  Keys("alt+r");  // Reset 1:1 Mappings
  Screenshot(bells, "external-bells");
  Keys("alt+s");  // Sensor Delays ...
  unsigned long delays = Dialog(pid, "Sensor Delays \\(for BDC Sensors\\)");
  ASSERT_NE(delays, 0u) << "Sensor Delays did not open";
  Screenshot(delays, "sensor-delays");
  // Bell 1's delay has the keyboard, its number selected.
  Keys("7 7 alt+a");
  ASSERT_TRUE(Gone(delays)) << "Apply did not close Sensor Delays";
  ASSERT_TRUE(Gone(bells)) << "Apply did not close External Bells";

  // Both come back with what was stored; Sensor Delays is left with Escape, External Bells
  // with OK.
  bells = FindWindow(pid, "^External Bells$", 20);
  ASSERT_NE(bells, 0u) << "External Bells did not come back";
  delays = Dialog(pid, "Sensor Delays \\(for BDC Sensors\\)");
  ASSERT_NE(delays, 0u) << "Sensor Delays did not come back";
  Keys("Escape");
  ASSERT_TRUE(Gone(delays));
  bells = Dialog(pid, "External Bells");
  Keys("Return");
  ASSERT_TRUE(Gone(bells)) << "OK did not close External Bells";

  SaveOptionsFromMenu(window, optionFile);

  const auto status = CloseAndWait(pid, window);
  ASSERT_TRUE(status.has_value()) << "the program did not end (a question left open?)";
  EXPECT_EQ(*status, 0);

  OptionFileTool tool(scratch);
  ASSERT_TRUE(tool.options->Load(optionFile));
  EXPECT_EQ(tool.options->GetSensorDelay(0), 77);
  EXPECT_EQ(tool.options->GetSensorDelay(1), 50);
  for (int i = 0; i < kExtBellRows; ++i) EXPECT_EQ(tool.options->GetExtBell(i).nMapTo, i + 1) << i;
  EXPECT_EQ(tool.options->GetExtBell(2).nSignal, 2);
}
