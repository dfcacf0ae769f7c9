#pragma once
// The application: start-up in its fixed order (install folder as the working directory, the
// install check, the user's folders, the profile, the recent files, the tip switch and
// margins, the command line, the caption, first-run help), the end of the run, page margins
// and the idle hook. Headless: what needs windows is asked of IAppWindows, which the window
// side (shell/ui) answers and tests fake.

#include <string>
#include <vector>

class CVeskCmdLineInfo;

// Printer page margins, hundredths of a millimetre.
struct MarginRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const MarginRect&) const = default;
};

class IAppWindows {
 public:
  virtual ~IAppWindows() = default;
  // Makes the document, the main window and its views, and opens the named collection or
  // starts the first new document. False when the program cannot run.
  virtual bool ProcessShellCommand(const CVeskCmdLineInfo& info) = 0;
  virtual void ShowMainWindow() = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void UpdateSaveMenuText() = 0;
  virtual void AcceptDroppedFiles() = 0;
  // Shows the tip of the day; false when the user unticked "Show tips at startup".
  virtual bool RunTipOfTheDay() = 0;
  virtual void OpenHelpTopic(int topic) = 0;
  virtual void FocusBellsView() = 0;
  // The name under which the document's collection was opened, empty when it holds none.
  virtual std::string LoadedCollection() = 0;
};

inline constexpr int kHelpMainTopic = 0x20080;
inline constexpr int kHelpWhatsNewTopic = 0x20081;

class CVesk3App {
 public:
  CVesk3App();
  virtual ~CVesk3App() = default;

  // Runs start-up with the command line (args[0] is the program). True to run.
  virtual bool InitInstance(const std::vector<std::string>& args, IAppWindows& windows);
  // Restores the starting folder and writes the tip switch and the margins. Returns exitCode.
  virtual int ExitInstance(int exitCode = 0);

  virtual bool SetUpUserFolders();
  virtual bool CopyOneFile(const std::string& source, const std::string& target);
  virtual bool CopyMatchingFiles(const std::string& folder, const std::string& extension,
                                 const std::string& target);
  // Shows the tip when tips are on; unticking the box switches them off.
  virtual void ShowTipOfTheDay(IAppWindows& windows);
  // The menu command: switches tips on and shows one.
  virtual void OnHelpTipOfTheDay(IAppWindows& windows);
  // A margin as the page set-up dialog shows it, in whole millimetres, and back: a margin left
  // as it was shown keeps its hundredths.
  static int MarginToMillimetres(int hundredths);
  static int MarginFromMillimetres(int hundredthsShown, int millimetres);
  // What Page Setup chose: the margins and whether the paper is wider than high.
  virtual void OnPageSetupDone(const MarginRect& margins, bool landscape);
  // The caption for a collection path: "Vesk: " and the part after the last separator.
  static std::string CaptionFor(const std::string& path);

  // Every idle pass of the message loop: the lines the port threads added to the diagnostics
  // log since the last pass reach the port monitor window.
  virtual void OnIdle();

  // The first-run help step by "Settings"/"FirstEverRun".
  void FirstEverRun(IAppWindows& windows);

  MarginRect m_rtMargin;
  bool m_bTipOfTheDayOn = true;
  bool m_bLandscape = false;
  std::string m_strStartDir;
  // The profile was pointed at the user's vesk.ini (nothing is written before).
  bool m_bProfileChosen = false;

 private:
  // The common data folder whose Methods folder holds collections, else the install folder.
  void SetMethodsRoot();
};

inline constexpr const char* kInstallCheckFile = "Bells\\tbell.bdf";
