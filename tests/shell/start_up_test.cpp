// Start-up and the end of the run on temporary install and user folders.

#include <filesystem>

#include "app_fixture.h"
#include "platform/atomic_file.h"

namespace fs = std::filesystem;

// Run() on empty user folders: the Options files come from the install tree, whose tower.opf and
// handbells.opf hold "tower" and "hand", and the methods root is the install folder, as no shared
// Methods folder was made.
TEST_F(AppTest, FirstRunMakesTheFoldersAndCopiesTheStartingFiles) {
  ASSERT_TRUE(Run());
  EXPECT_TRUE(fs::is_directory(DataDir() + "/Bells/Pictures"));
  EXPECT_EQ(Read(DataDir() + "/Options/tower.opf"), "tower");
  EXPECT_EQ(Read(DataDir() + "/Options/handbells.opf"), "hand");
  EXPECT_EQ(g_strUserDataDir, DataDir());
  EXPECT_EQ(g_strMethodsRoot, install.Path());
  EXPECT_EQ(GetProfile().GetPath(), DataDir() + "/vesk.ini");
  // The copied profile is the one read: its recent file is still there after the run.
  CProfile written(DataDir() + "/vesk.ini");
  // The entry keeps the backslash separator it was stored with; a fresh CProfile reads the file
  // that the run wrote.
  EXPECT_EQ(written.GetProfileString("Recent File List", "File1"), "Methods\\demo.mcf");
  EXPECT_TRUE(prompts.Texts().empty());
  EXPECT_TRUE(windows.shown);
  EXPECT_TRUE(windows.focused);
}

// The second and third runs find the user folders already set up: an edited option file keeps its
// text, and a deleted one stays deleted.
TEST_F(AppTest, LaterRunsCopyNothingAgain) {
  ASSERT_TRUE(Run());
  Write(DataDir() + "/Options/tower.opf", "mine");
  fs::remove(DataDir() + "/Options/handbells.opf");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Read(DataDir() + "/Options/tower.opf"), "mine");
  EXPECT_FALSE(fs::exists(DataDir() + "/Options/handbells.opf"));
  // A deleted profile is not copied again: the profile starts empty.
  fs::remove(DataDir() + "/vesk.ini");
  ASSERT_TRUE(Run());
  EXPECT_EQ(CProfile(DataDir() + "/vesk.ini").GetProfileString("Recent File List", "File1"), "");
}

// A profile already there when the Options folder is not is the user's: the first run's
// copies make the option files and keep it.
TEST_F(AppTest, AProfileWithoutAnOptionsFolderIsKept) {
  // The profile is written before any Options folder exists; the run then copies the option files
  // but keeps this profile, so COM1 survives and the install's recent file never arrives.
  Write(DataDir() + "/vesk.ini", "[Ports]\r\nCOM1=/dev/ttyUSB7\r\n");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Read(DataDir() + "/Options/tower.opf"), "tower");
  CProfile written(DataDir() + "/vesk.ini");
  EXPECT_EQ(written.GetProfileString("Ports", "COM1"), "/dev/ttyUSB7");
  EXPECT_EQ(written.GetProfileString("Recent File List", "File1"), "");
  EXPECT_TRUE(prompts.Texts().empty());
}

// A profile that cannot be written is said once, at start-up; the program runs on.
TEST_F(AppTest, AProfileThatIsAFolderIsReportedOnce) {
  // A folder in the profile's place makes every write fail, yet exactly one message appears, and
  // folder set-up and the main window go on.
  fs::create_directories(DataDir() + "/vesk.ini");
  ASSERT_TRUE(Run());
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"Vesk cannot save settings in " + DataDir() + "/vesk.ini"});
  EXPECT_TRUE(fs::is_directory(DataDir() + "/Options"));
  EXPECT_TRUE(windows.shown);
}

TEST_F(AppTest, OnlyRegularOptionFilesAreCopied) {
  // A folder named like an option file and a .txt file are skipped, while "Upper.OPF" is copied:
  // only regular files pass, and the extension matches in any case.
  fs::create_directories(install.File("Options/folder.opf"));
  Write(install.File("Options/notes.txt"), "x");
  Write(install.File("Options/Upper.OPF"), "upper");
  ASSERT_TRUE(Run());
  EXPECT_FALSE(fs::exists(DataDir() + "/Options/folder.opf"));
  EXPECT_FALSE(fs::exists(DataDir() + "/Options/notes.txt"));
  EXPECT_EQ(Read(DataDir() + "/Options/Upper.OPF"), "upper");
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(AppTest, InstallTreeWithoutOptionFilesCopiesNothingAndSucceeds) {
  fs::remove_all(install.File("Options"));
  // SetUpUserFolders is called alone, with g_strInstallDir set by hand, so that no Run() step
  // masks its result.
  CVesk3App app;
  g_strInstallDir = install.Path();
  EXPECT_TRUE(app.SetUpUserFolders());
  EXPECT_TRUE(fs::is_directory(DataDir() + "/Options"));
  EXPECT_TRUE(fs::is_empty(DataDir() + "/Options"));
}

TEST_F(AppTest, AFailedCopyIsReportedAndTheMethodsRootIsStillSet) {
  // Two messages: one from the failed copy, then one saying which step failed; the methods root is
  // set all the same.
  fs::remove(install.File("vesk.ini"));
  CVesk3App app;
  g_strInstallDir = install.Path();
  EXPECT_FALSE(app.SetUpUserFolders());
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{
                                 "Vesk cannot copy from " + install.File("vesk.ini"),
                                 "Vesk cannot copy ini file from install tree"}));
  // Relative collection names must never resolve against the file-system root.
  EXPECT_EQ(g_strMethodsRoot, install.Path());
}

TEST_F(AppTest, ACopyThatCannotBeWrittenSaysSo) {
  CVesk3App app;
  // The injected Sync fault makes the atomic write fail, and no partial target is left behind.
  InjectAtomicWriteFault(AtomicWriteFault::Sync);
  EXPECT_FALSE(app.CopyOneFile(install.File("vesk.ini"), user.File("vesk.ini")));
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Vesk cannot copy to " + user.File("vesk.ini")});
  EXPECT_FALSE(fs::exists(user.File("vesk.ini")));
  // Nor is a folder copied as if it were a file.
  prompts.Clear();
  // A folder as the source fails at the read side, so the message names the source, not the
  // target.
  EXPECT_FALSE(app.CopyOneFile(install.File("Bells"), user.File("Bells")));
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Vesk cannot copy from " + install.File("Bells")});
}

TEST_F(AppTest, AnUncreatableDataFolderIsReportedAndStartUpCarriesOn) {
  // A plain file named Vesk blocks the data folder; start-up reports it once and still shows the
  // window with the install folder as the methods root.
  Write(user.File("Vesk"), "a file where the folder should be");
  ASSERT_TRUE(Run());
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Vesk cannot create " + DataDir()});
  EXPECT_EQ(g_strMethodsRoot, install.Path());
  EXPECT_TRUE(windows.shown);
}

TEST_F(AppTest, SharedMethodsFolderBecomesTheMethodsRoot) {
  // Once shared/Vesk/Methods exists, shared/Vesk becomes the root, and the bare name "Club.mcf"
  // resolves to shared/Vesk/Club.mcf as a FileOpen command.
  fs::create_directories(shared.File("Vesk/Methods"));
  ASSERT_TRUE(Run({"vesk", "Club.mcf"}));
  EXPECT_EQ(g_strMethodsRoot, shared.File("Vesk"));
  EXPECT_EQ(windows.fileName, shared.File("Vesk/Club.mcf"));
  EXPECT_EQ(windows.command, CCommandLineInfo::FileOpen);
}

TEST_F(AppTest, MissingInstallFileStopsAndWritesNoProfile) {
  // The check on install files comes first: with tbell.bdf gone, Run() fails before it makes a
  // data folder or binds a profile path.
  fs::remove(install.File("Bells/tbell.bdf"));
  EXPECT_FALSE(Run());
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{
                                 "Please (re)install Vesk from the CD or purchased download"});
  EXPECT_FALSE(windows.shown);
  EXPECT_FALSE(fs::exists(DataDir()));
  EXPECT_TRUE(GetProfile().GetPath().empty());
}

TEST_F(AppTest, WorkingDirectoryIsTheInstallFolderUntilTheEnd) {
  // InitInstance moves the working directory to the install folder, and ExitInstance puts back the
  // one that was current before.
  const auto before = fs::current_path();
  CVesk3App app;
  ASSERT_TRUE(app.InitInstance({"vesk"}, windows));
  EXPECT_EQ(fs::current_path(), fs::path(install.Path()));
  app.ExitInstance();
  EXPECT_EQ(fs::current_path(), before);
}

TEST_F(AppTest, AFailedShellCommandCannotRun) {
  // The fake shell reports failure through processOk, which stops start-up before any window is
  // shown.
  windows.processOk = false;
  EXPECT_FALSE(Run());
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Invalid command line.  Vesk cannot run."});
  EXPECT_FALSE(windows.shown);
}

TEST_F(AppTest, CaptionNamesTheCollectionReopenedFromTheRecentList) {
  // windows.loaded plays the collection reopened from the recent list. CaptionFor keeps what
  // follows the last '/' or '\', or the whole name if neither appears, e.g. "/home/a/Club.mcf"
  // gives "Vesk: Club.mcf".
  windows.loaded = "Methods\\demo.mcf";
  ASSERT_TRUE(Run());
  EXPECT_EQ(windows.caption, "Vesk: demo.mcf");
  EXPECT_EQ(CVesk3App::CaptionFor("C:\\Users\\a\\Methods\\Club.mcf"), "Vesk: Club.mcf");
  EXPECT_EQ(CVesk3App::CaptionFor("/home/a/Club.mcf"), "Vesk: Club.mcf");
  EXPECT_EQ(CVesk3App::CaptionFor("Club.mcf"), "Vesk: Club.mcf");
}

TEST_F(AppTest, CaptionIsNotTakenFromTheListWhenTheReopenFailedOrAFileWasNamed) {
  // An empty loaded name means the reopen failed, so no caption is set; naming a file with -o on
  // the command line gives FileNew and also leaves the caption alone.
  windows.loaded = "";  // the reopen failed
  ASSERT_TRUE(Run());
  EXPECT_EQ(windows.caption, "");
  windows.loaded = "Methods\\demo.mcf";
  ASSERT_TRUE(Run({"vesk", "x.mcf", "-o", "Club.opf"}));
  EXPECT_EQ(windows.caption, "");
  EXPECT_EQ(windows.command, CCommandLineInfo::FileNew);
}

TEST_F(AppTest, FirstEverRunOpensMainHelpThenWhatsNewThenNothing) {
  // Three runs open two topics in all, main help and then what's new; after them the stored
  // counter reads 7.
  ASSERT_TRUE(Run());
  ASSERT_TRUE(Run());
  ASSERT_TRUE(Run());
  EXPECT_EQ(windows.topics, (std::vector<int>{kHelpMainTopic, kHelpWhatsNewTopic}));
  EXPECT_EQ(CProfile(DataDir() + "/vesk.ini").GetProfileInt("Settings", "FirstEverRun", 1), 7);
  // Any other stored value counts as a run after the first.
  CProfile(DataDir() + "/vesk.ini").WriteProfileInt("Settings", "FirstEverRun", 3);
  ASSERT_TRUE(Run());
  EXPECT_EQ(windows.topics.back(), kHelpWhatsNewTopic);
}

TEST_F(AppTest, MarginsAreStoredInPortraitAndReadBack) {
  {
    CVesk3App app;
    ASSERT_TRUE(app.InitInstance({"vesk"}, windows));
    // The defaults are in hundredths of a millimetre.
    EXPECT_EQ(app.m_rtMargin, (MarginRect{2540, 1270, 200, 1270}));
    // With landscape true, {10, 20, 30, 40} is stored as Top 10, Right 20, Bottom 30, Left 40, and
    // a new app reads it back as {40, 10, 20, 30} with landscape off.
    app.OnPageSetupDone({10, 20, 30, 40}, true);
    app.ExitInstance();
  }
  CProfile profile(DataDir() + "/vesk.ini");
  EXPECT_EQ(profile.GetProfileInt("Margins", "Top", 0), 10);
  EXPECT_EQ(profile.GetProfileInt("Margins", "Left", 0), 40);
  EXPECT_EQ(profile.GetProfileInt("Margins", "Bottom", 0), 30);
  EXPECT_EQ(profile.GetProfileInt("Margins", "Right", 0), 20);
  CVesk3App app;
  ASSERT_TRUE(app.InitInstance({"vesk"}, windows));
  EXPECT_EQ(app.m_rtMargin, (MarginRect{40, 10, 20, 30}));
  EXPECT_FALSE(app.m_bLandscape);
  app.ExitInstance();
}

TEST(PageMargins, WholeMillimetresShownKeepTheHundredthsUnlessChanged) {
  // Shown values round to the nearest millimetre: 1270 is 12.7 and gives 13, 249 is 2.49 and gives
  // 2. An unchanged 13 keeps the exact 1270, while a new 15 becomes 1500.
  EXPECT_EQ(CVesk3App::MarginToMillimetres(1270), 13);
  EXPECT_EQ(CVesk3App::MarginToMillimetres(2540), 25);
  EXPECT_EQ(CVesk3App::MarginToMillimetres(249), 2);
  EXPECT_EQ(CVesk3App::MarginFromMillimetres(1270, 13), 1270);  // left as shown
  EXPECT_EQ(CVesk3App::MarginFromMillimetres(1270, 15), 1500);
  EXPECT_EQ(CVesk3App::MarginFromMillimetres(200, 0), 0);
}

TEST_F(AppTest, TipSwitchFollowsTheBoxAndTheMenuCommandSwitchesItOn) {
  // With keepTips false, the first run shows tips once and turns them off, so the second run adds
  // no showing. The menu command still shows them, and with the box ticked it turns them back on
  // and stores 1 at exit.
  windows.keepTips = false;
  ASSERT_TRUE(Run());
  EXPECT_EQ(windows.tips, 1);
  ASSERT_TRUE(Run());
  EXPECT_EQ(windows.tips, 1);  // tips are off now
  CVesk3App app;
  ASSERT_TRUE(app.InitInstance({"vesk"}, windows));
  windows.keepTips = true;
  app.OnHelpTipOfTheDay(windows);
  EXPECT_EQ(windows.tips, 2);
  EXPECT_TRUE(app.m_bTipOfTheDayOn);
  app.ExitInstance();
  EXPECT_EQ(CProfile(DataDir() + "/vesk.ini").GetProfileInt("Settings", "TipOfTheDayOn", 0), 1);
}
