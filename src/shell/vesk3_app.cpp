/*
 * Runs the program's start-up and shut-down for an IAppWindows that owns the windows. InitInstance
 * moves into the install folder and checks for a marker file. It sets up the user data folder,
 * copying the starting profile and option files on a first run. It then reads the recent files,
 * the tip switch and the page margins from the profile, and has the windows process the parsed
 * command line. Last it shows the main window, caption, tip and first-run help. ExitInstance goes
 * back to the start folder and writes those settings only when a profile file was chosen. Margins
 * are hundredths of a millimetre.
 */
#include "shell/vesk3_app.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "external/port_diagnostics.h"
#include "platform/ascii.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/recent_file_list.h"
#include "platform/user_prompts.h"
#include "shell/cmd_line_info.h"

namespace fs = std::filesystem;

namespace {

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool MakeFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return IsDirectory(path);
}

// The shared data folders, most important first, as the desktop's base-directory rules give
// them.
std::vector<std::string> SharedDataFolders() {
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share/:/usr/share/";
  std::vector<std::string> folders;
  std::stringstream in(list);
  for (std::string dir; std::getline(in, dir, ':');)
    if (!dir.empty() && dir[0] == '/') folders.push_back(dir);
  return folders;
}

}  // namespace

// The profile reads in InitInstance fall back to the same values: left 2540, top and bottom 1270,
// right 200.
CVesk3App::CVesk3App() {
  m_rtMargin = {2540, 1270, 200, 1270};
}

bool CVesk3App::InitInstance(const std::vector<std::string>& args, IAppWindows& windows) {
  g_strInstallDir = GetInstallDir();
  std::error_code ec;
  m_strStartDir = fs::current_path(ec).string();
  // When the change fails the start folder is cleared, so ExitInstance does not try to change back
  // to it.
  if (::chdir(g_strInstallDir.c_str()) != 0) m_strStartDir.clear();

  if (!IsRegularFile(NativePath(kInstallCheckFile))) {
    ShowPrompt("Please (re)install Vesk from the CD or purchased download");
    return false;
  }
  SetUpUserFolders();  // it has reported its own failure; the program runs on

  // Without a user data folder there is no profile file: settings live for this run only.
  if (!g_strUserDataDir.empty()) {
    const std::string path = JoinPath(g_strUserDataDir, "vesk.ini");
    GetProfile().SetPath(path);
    // ExitInstance writes nothing unless this flag is set, so without a user data folder the
    // settings of this run are lost.
    m_bProfileChosen = true;
    // Every change is written as it is made, with no word when it fails: say it once here.
    std::error_code error;
    if (fs::exists(path, error) && !IsRegularFile(path))
      ShowPrompt("Vesk cannot save settings in " + PromptFileName(path));
  }
  CProfile& profile = GetProfile();
  GetRecentFileList().ReadList(profile);
  // A missing key reads as 1, and any non-zero value turns tips on.
  m_bTipOfTheDayOn = profile.GetProfileInt("Settings", "TipOfTheDayOn", 1) != 0;
  m_rtMargin.top = profile.GetProfileInt("Margins", "Top", 1270);
  m_rtMargin.left = profile.GetProfileInt("Margins", "Left", 2540);
  m_rtMargin.bottom = profile.GetProfileInt("Margins", "Bottom", 1270);
  m_rtMargin.right = profile.GetProfileInt("Margins", "Right", 200);

  CVeskCmdLineInfo info(g_strMethodsRoot, profile);
  ParseCommandLine(args, info);
  // A false answer stops start-up with a message, and InitInstance returns false.
  if (!windows.ProcessShellCommand(info)) {
    ShowPrompt("Invalid command line.  Vesk cannot run.");
    return false;
  }
  windows.ShowMainWindow();
  // The caption names the collection really loaded: a reopen that failed leaves no name.
  if (!info.m_bFileGiven) {
    // A caption is set only when the newest recent file matches, ignoring ASCII case, the name the
    // windows report as loaded.
    const std::string file1 = GetRecentFileList().GetFile(0);
    if (!file1.empty() && EqualsNoCaseAscii(file1, windows.LoadedCollection()))
      windows.SetCaption(CaptionFor(file1));
  }
  windows.UpdateSaveMenuText();
  windows.AcceptDroppedFiles();
  // The tip comes before the first-run help, and focus goes to the bells view last so keys reach
  // it.
  ShowTipOfTheDay(windows);
  FirstEverRun(windows);
  windows.FocusBellsView();
  return true;
}

int CVesk3App::ExitInstance(int exitCode) {
  if (!m_strStartDir.empty() && ::chdir(m_strStartDir.c_str()) != 0) {
    // The folder we started in has gone; nothing else depends on it.
  }
  if (!m_bProfileChosen) return exitCode;
  CProfile& profile = GetProfile();
  GetRecentFileList().WriteList(profile);
  profile.WriteProfileInt("Settings", "TipOfTheDayOn", m_bTipOfTheDayOn ? 1 : 0);
  // Landscape margins are stored turned back to portrait.
  const MarginRect& m = m_rtMargin;
  profile.WriteProfileInt("Margins", "Top", m_bLandscape ? m.left : m.top);
  profile.WriteProfileInt("Margins", "Left", m_bLandscape ? m.bottom : m.left);
  profile.WriteProfileInt("Margins", "Bottom", m_bLandscape ? m.right : m.bottom);
  profile.WriteProfileInt("Margins", "Right", m_bLandscape ? m.top : m.right);
  return exitCode;
}

bool CVesk3App::SetUpUserFolders() {
  const std::string dataDir = GetUserDataDir();
  // On failure g_strUserDataDir is not assigned, so InitInstance chooses no profile file.
  if (!IsDirectory(dataDir) && !MakeFolder(dataDir)) {
    ShowPrompt("Vesk cannot create " + PromptFileName(dataDir));
    // Every return path calls SetMethodsRoot first, so the methods root is always set.
    SetMethodsRoot();
    return false;
  }
  g_strUserDataDir = dataDir;
  const std::string options = JoinPath(dataDir, "Options");
  std::error_code ec;
  // A missing Options folder marks a first run; once it exists, nothing is copied again even if
  // files were lost.
  if (!fs::exists(options, ec)) {
    if (!MakeFolder(options)) {
      ShowPrompt("Vesk cannot create " + PromptFileName(options));
      SetMethodsRoot();
      return false;
    }
    // The first run: the starting profile and option files come from the install tree. A
    // profile already there is the user's (recent files, ports) and is kept.
    const std::string profile = JoinPath(dataDir, "vesk.ini");
    // symlink_status treats even a dangling link as present, so it is never replaced by the
    // install copy.
    if (!fs::exists(fs::symlink_status(profile, ec)) &&
        !CopyOneFile(JoinPath(g_strInstallDir, "vesk.ini"), profile)) {
      ShowPrompt("Vesk cannot copy ini file from install tree");
      SetMethodsRoot();
      return false;
    }
    if (!CopyMatchingFiles(NativePath(JoinPath(g_strInstallDir, "Options")), "opf", options)) {
      ShowPrompt("Vesk cannot copy option files from install tree");
      SetMethodsRoot();
      return false;
    }
    MakeFolder(JoinPath(dataDir, "Bells/Pictures"));
  }
  SetMethodsRoot();
  return true;
}

void CVesk3App::SetMethodsRoot() {
  // The first shared folder whose program subfolder holds Methods wins; the install folder is the
  // fallback.
  for (const std::string& shared : SharedDataFolders()) {
    const std::string root = JoinPath(shared, "Vesk");
    if (IsDirectory(JoinPath(root, "Methods"))) {
      g_strMethodsRoot = root;
      return;
    }
  }
  g_strMethodsRoot = g_strInstallDir;
}

bool CVesk3App::CopyOneFile(const std::string& source, const std::string& target) {
  std::ifstream in;
  if (IsRegularFile(source)) in.open(source, std::ios::binary);
  if (!in.is_open()) {
    ShowPrompt("Vesk cannot copy from " + PromptFileName(source));
    return false;
  }
  // The whole file is read into memory and then written to the target in one replace.
  const std::string contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad() || !AtomicReplaceFile(target, contents)) {
    ShowPrompt("Vesk cannot copy to " + PromptFileName(target));
    return false;
  }
  return true;
}

bool CVesk3App::CopyMatchingFiles(const std::string& folder, const std::string& extension,
                                  const std::string& target) {
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    // Only files are copied: a folder or device that happens to carry the extension is not.
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    const std::string name = entry.path().filename().string();
    const std::string ext = entry.path().extension().string();
    // The size check skips a bare "." extension, and the comparison ignores ASCII case, so "X.OPF"
    // is copied too.
    if (ext.size() > 1 && EqualsNoCaseAscii(ext.substr(1), extension)) names.push_back(name);
  }
  // Files are copied in name order, and the first failed copy stops the rest.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    if (!CopyOneFile(JoinPath(folder, name), JoinPath(target, name))) return false;
  return true;
}

void CVesk3App::ShowTipOfTheDay(IAppWindows& windows) {
  // Nothing is shown when the switch is off; unticking the box turns the switch off for later
  // runs.
  if (m_bTipOfTheDayOn && !windows.RunTipOfTheDay()) m_bTipOfTheDayOn = false;
}

void CVesk3App::OnHelpTipOfTheDay(IAppWindows& windows) {
  // The menu command turns the switch on first, so the dialog always appears.
  m_bTipOfTheDayOn = true;
  ShowTipOfTheDay(windows);
}

void CVesk3App::OnPageSetupDone(const MarginRect& margins, bool landscape) {
  m_rtMargin = margins;
  m_bLandscape = landscape;
}

int CVesk3App::MarginToMillimetres(int hundredths) {
  // Rounds half away from zero: 2540 gives 25, 1250 gives 13, -150 gives -2.
  return hundredths >= 0 ? (hundredths + 50) / 100 : -((-hundredths + 50) / 100);
}

int CVesk3App::MarginFromMillimetres(int hundredthsShown, int millimetres) {
  // An unchanged millimetre value keeps the exact hundredths: 2540 shown as 25 and returned as 25
  // stays 2540, while a returned 20 becomes 2000.
  return MarginToMillimetres(hundredthsShown) == millimetres ? hundredthsShown : millimetres * 100;
}

std::string CVesk3App::CaptionFor(const std::string& path) {
  // Only the text after the last slash or backslash is kept; a path with neither is used whole.
  const auto sep = path.find_last_of("\\/");
  return "Vesk: " + (sep == std::string::npos ? path : path.substr(sep + 1));
}

void CVesk3App::OnIdle() { g_portDiagnostics.Flush(); }

void CVesk3App::FirstEverRun(IAppWindows& windows) {
  CProfile& profile = GetProfile();
  // A missing key reads as 1, so the first run opens the main topic and stores 0. The next run
  // sees a value other than 1 or 7, opens what's new and stores 7. From then on nothing opens.
  const int state = profile.GetProfileInt("Settings", "FirstEverRun", 1);
  if (state == 7) return;
  if (state == 1) {
    profile.WriteProfileInt("Settings", "FirstEverRun", 0);
    windows.OpenHelpTopic(kHelpMainTopic);
  } else {
    profile.WriteProfileInt("Settings", "FirstEverRun", 7);
    windows.OpenHelpTopic(kHelpWhatsNewTopic);
  }
}
