/*
 * Gives shell tests an install tree, a user data folder and a shared data folder in temporary
 * directories, named by environment variables. It also supplies a fake of the application's
 * windows that records what start-up asks of it. The constructor writes a small install tree and
 * resets the global folder and recent-file state. The destructor removes the variables and clears
 * those globals again for the next test. Run builds a CVesk3App and calls InitInstance then
 * ExitInstance, so each call is one whole run of the program.
 */
#pragma once
// An install tree and a user's data folder in temporary folders, and windows that note what
// start-up asks of them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/test_temp_dir.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/recent_file_list.h"
#include "platform/user_prompts.h"
#include "shell/cmd_line_info.h"
#include "shell/vesk3_app.h"

class FakeAppWindows : public IAppWindows {
 public:
  // Keeps the shell command and file name that start-up parsed and answers with processOk, so a
  // test can make the command fail.
  bool ProcessShellCommand(const CVeskCmdLineInfo& info) override {
    command = info.m_nShellCommand;
    fileName = info.m_strFileName;
    return processOk;
  }
  void ShowMainWindow() override { shown = true; }
  void SetCaption(const std::string& c) override { caption = c; }
  void UpdateSaveMenuText() override {}
  void AcceptDroppedFiles() override {}
  bool RunTipOfTheDay() override {
    ++tips;
    return keepTips;
  }
  void OpenHelpTopic(int topic) override { topics.push_back(topic); }
  void FocusBellsView() override { focused = true; }
  std::string LoadedCollection() override { return loaded; }

  bool processOk = true, keepTips = true, shown = false, focused = false;
  int tips = 0;
  CCommandLineInfo::ShellCommand command = CCommandLineInfo::FileNew;
  std::string fileName, caption, loaded;
  std::vector<int> topics;
};

class AppTest : public ::testing::Test {
 protected:
  AppTest() {
    Write(install.File("Bells/tbell.bdf"), "bells");
    // The recent-file entry uses CRLF line ends and a backslash separator in its path.
    Write(install.File("vesk.ini"), "[Recent File List]\r\nFile1=Methods\\demo.mcf\r\n");
    Write(install.File("Options/tower.opf"), "tower");
    Write(install.File("Options/handbells.opf"), "hand");
    ::setenv("VESK_INSTALL_DIR", install.Path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", user.Path().c_str(), 1);
    ::setenv("XDG_DATA_DIRS", shared.Path().c_str(), 1);
    // Clearing these globals makes start-up derive the folders again from the variables just set.
    g_strUserDataDir.clear();
    g_strMethodsRoot.clear();
    GetRecentFileList() = CRecentFileList(4);
  }
  ~AppTest() override {
    ::unsetenv("VESK_INSTALL_DIR");
    ::unsetenv("XDG_DATA_DIRS");
    ::unsetenv("XDG_DATA_HOME");
    GetProfile().SetPath("");
    g_strInstallDir.clear();
    g_strUserDataDir.clear();
    g_strMethodsRoot.clear();
  }

  static void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string DataDir() const { return user.File("Vesk"); }

  // One run of the program: start-up, then the end of the run.
  bool Run(std::vector<std::string> args = {"vesk"}) {
    CVesk3App app;
    const bool ok = app.InitInstance(args, windows);
    app.ExitInstance();
    return ok;
  }

  TempDir install, user, shared;
  RecordingPrompts prompts;
  FakeAppWindows windows;
};
