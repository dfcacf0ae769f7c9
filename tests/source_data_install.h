#pragma once
// The program as installed from the source tree: its data folder is the install folder and the
// working directory, with a user folder (and its Options folder) and a profile of the test's own.
// The working directory and the profile are put back at the end.

#include <filesystem>
#include <string>

#include "platform/folders.h"
#include "platform/profile.h"
#include "./platform/test_temp_dir.h"

class SourceDataInstall {
 public:
  SourceDataInstall() : m_startDir(std::filesystem::current_path()) {
    g_strInstallDir = m_dataDir;
    g_strUserDataDir = m_user.Path();
    std::filesystem::create_directories(m_user.Path() + "/Options");
    GetProfile().SetPath(m_user.File("vesk.ini"));
    std::filesystem::current_path(m_dataDir);
  }
  ~SourceDataInstall() {
    std::filesystem::current_path(m_startDir);
    GetProfile().SetPath("");
  }
  SourceDataInstall(const SourceDataInstall&) = delete;
  SourceDataInstall& operator=(const SourceDataInstall&) = delete;

 private:
  std::filesystem::path m_startDir;
  std::string m_dataDir = std::string(VESK_SOURCE_DIR) + "/data";
  TempDir m_user;
};
