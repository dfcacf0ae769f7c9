/*
 * Gives each COptions test its own install tree and user data folder by pointing the global folder
 * paths and the profile at temporary directories, and restores them afterwards. Prompts go to a
 * recorder and option-file dialogs to a scripted answerer, both registered for the test's
 * lifetime, so a test can queue answers and check what was asked.
 */
#pragma once
// A store built on a throw-away install tree and user data folder, with the prompts recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../platform/test_temp_dir.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/text_file.h"
#include "platform/user_prompts.h"
#include "options/options.h"
#include "options/options_file_dialogs.h"

// Answers the option-file dialogs from a script and keeps what was asked.
class ScriptedOptionsFileDialogs : public IOptionsFileDialogs {
 public:
  // Registers itself as the dialog handler for as long as it lives.
  ScriptedOptionsFileDialogs() { SetOptionsFileDialogs(this); }
  ~ScriptedOptionsFileDialogs() override { SetOptionsFileDialogs(nullptr); }
  std::optional<std::string> Run(const OptionsFileDialogRequest& request) override {
    requests.push_back(request);
    // With no answers left, the dialog counts as cancelled.
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  std::vector<std::optional<std::string>> answers;
  std::vector<OptionsFileDialogRequest> requests;
};

class OptionsFixture : public ::testing::Test {
 protected:
  // Saves the global paths before redirecting them, and creates the Options folder the store saves
  // into.
  OptionsFixture() {
    m_savedInstall = g_strInstallDir;
    m_savedUser = g_strUserDataDir;
    g_strInstallDir = install.Path();
    g_strUserDataDir = user.Path();
    std::filesystem::create_directories(user.Path() + "/Options");
    // The profile file lives in the temporary user folder, so the profile entries the tests write
    // stay there.
    GetProfile().SetPath(user.File("vesk.ini"));
  }
  ~OptionsFixture() override {
    GetProfile().SetPath("");
    g_strInstallDir = m_savedInstall;
    g_strUserDataDir = m_savedUser;
  }

  // Sub-folders of the moving-ringers picture set in the install tree.
  void MakeRingerFolders(const std::vector<std::string>& names) {
    for (const auto& name : names)
      std::filesystem::create_directories(install.Path() + "/Bells/Pictures/Moving Ringers/" + name);
  }
  std::string OptionsFile(const std::string& name) { return user.Path() + "/Options/" + name; }
  void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    ASSERT_TRUE(WriteTextFile(path, lines));
  }
  std::vector<std::string> ReadLines(const std::string& path) { return *ReadTextFile(path); }

  // Declared before prompts and dialogs, so the folders exist before the constructor body runs and
  // are destroyed after the handlers unregister.
  TempDir install, user;
  RecordingPrompts prompts;
  ScriptedOptionsFileDialogs dialogs;

 private:
  std::string m_savedInstall, m_savedUser;
};
