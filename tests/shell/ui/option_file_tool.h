#pragma once
// The option store of a test process that starts the real program, on folders of its own, for
// writing the option file the program is given and reading back the one it saved.

#include <optional>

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
