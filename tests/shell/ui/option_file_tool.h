#pragma once
// The option store of a test process that starts the real program, on folders of its own, for
// writing the option file the program is given and reading back the one it saved.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "../../platform/test_temp_dir.h"
#include "options/options.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"

struct OptionFileTool {
  explicit OptionFileTool(const TempDir& scratch) {
    g_strInstallDir = scratch.Path();
    g_strUserDataDir = scratch.Path();
    GetProfile().SetPath(scratch.File("vesk.ini"));
    RecordingPrompts quiet;  // no option file of its own
    options.emplace();
  }
  ~OptionFileTool() {
    options.reset();
    GetProfile().SetPath("");
    g_strInstallDir.clear();
    g_strUserDataDir.clear();
  }
  std::optional<COptions> options;
};

// The user's data folder under home as a first start makes it (the staged vesk.ini), with an
// option file "Options/tower.opf" of the defaults as `change` leaves them; its path.
inline std::string UserFolderWithOptionFile(const TempDir& home, const TempDir& scratch,
                                            const std::filesystem::path& stage,
                                            const std::function<void(COptions&)>& change) {
  const std::filesystem::path data = std::filesystem::path(home.Path()) / "Vesk";
  std::filesystem::create_directories(data / "Options");
  std::filesystem::copy_file(stage / "vesk.ini", data / "vesk.ini");
  const std::string optionFile = (data / "Options/tower.opf").string();
  OptionFileTool tool(scratch);
  change(*tool.options);
  if (!tool.options->SaveAs(optionFile)) return "";
  return optionFile;
}

// After the program's headers: Xlib defines names such as None as macros.
#include "program_steps.h"

namespace program {

// Options/Save Options in the program whose main window this is (the item above Save Options
// As, reached from the keyboard only while it is enabled); waits until the file has changed.
inline void SaveOptionsFromMenu(unsigned long mainWindow, const std::filesystem::path& optionFile) {
  const auto saved = std::filesystem::last_write_time(optionFile);
  ChooseFromMenu(mainWindow, "alt+o", "Up Up Return");
  for (int i = 0; i < 200 && std::filesystem::last_write_time(optionFile) == saved; ++i) Pause(50);
}

}  // namespace program
