// The collection's file and the document's life: reopening the last collection, File New,
// Open, Save and Save As, the questions before closing, and the Lowndes file by key.

#include <sys/stat.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>

#include "../methods/one_comp_collection_file.h"
#include "doc_fixture.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/recent_file_list.h"
#include "platform/text_file.h"
#include "resources/command_ids.h"
#include "ringing/doc_file_links.h"
#include "ringing/doc_file_paths.h"
#include "striking/striking_files.h"

namespace {

namespace fs = std::filesystem;

class RecordingMainWindow : public IDocMainWindow {
 public:
  RecordingMainWindow() { SetDocMainWindow(this); }
  ~RecordingMainWindow() override { SetDocMainWindow(nullptr); }
  void SetCaption(const std::string& caption) override { captions.push_back(caption); }
  int SetHelpId(int id) override {
    helpIds.push_back(id);
    const int old = helpId;
    helpId = id;
    return old;
  }
  std::vector<std::string> captions;
  std::vector<int> helpIds;
  int helpId = 0;
};

class ScriptedFileDialogs : public IDocFileDialogs {
 public:
  ScriptedFileDialogs() { SetDocFileDialogs(this); }
  ~ScriptedFileDialogs() override { SetDocFileDialogs(nullptr); }
  std::optional<std::string> Run(const DocFileDialogRequest& request) override {
    requests.push_back(request);
    if (onRun) onRun();
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<DocFileDialogRequest> requests;
  std::deque<std::optional<std::string>> answers;
  std::function<void()> onRun;
};

std::string Bytes(const std::string& path) { return ReadFileBytes(path).value_or("<missing>"); }

class DocFilesTest : public DocTest {
 protected:
  DocFilesTest() {
    g_strMethodsRoot = install.Path();
    fs::create_directories(MethodsFolder());
    AddComp(Code(0) + "p", {kPB}, 0, "Plain Bob");
    kTouch = AddComp(Code(0) + "p", {kLB}, 0, "Little Bob");
    demo = JoinPath(MethodsFolder(), "demo.mcf");
    EXPECT_TRUE(SaveMethodsFile(demo, coll()));
    // The options come from a file, as a user's do: only a change made here asks about them.
    const std::string options = user.File("Options/test.opf");
    EXPECT_TRUE(doc->m_options.SaveAs(options) && doc->m_options.Load(options));
    prompts.Clear();
    ClearRecentFiles();
  }
  ~DocFilesTest() override {
    ClearRecentFiles();
    g_strMethodsRoot.clear();
  }
  static void ClearRecentFiles() {
    while (!GetRecentFileList().GetFiles().empty()) GetRecentFileList().Remove(0);
  }

  // A fresh document, as the program makes it at start, with nothing loaded yet.
  void NewProgramDocument() {
    doc.reset();  // it writes its lead manual bell to the profile as it goes
    doc = std::make_unique<CVesk3Doc>();
    doc->DeleteContents();
    prompts.Clear();  // the option file the test home lacks
  }

  // As File Open does it, choosing the file in the dialog.
  void OpenDemo() {
    dialogs.answers.push_back(demo);
    doc->OnCommand(ID_FILE_OPEN);
    ASSERT_EQ(doc->GetPathName(), demo);
    dialogs.requests.clear();
    frame.helpIds.clear();
  }

  // The demo opened and made read-only by its owner, with a change still to save; its bytes.
  std::string OpenReadOnlyDemoChanged() {
    OpenDemo();
    std::string bytes = Bytes(demo);
    ::chmod(demo.c_str(), 0444);
    doc->SetModifiedFlag();
    prompts.Clear();
    return bytes;
  }

  // A collection of one composition of that name, saved at path.
  static void WriteCollection(const std::string& path, const std::string& compName) {
    ASSERT_TRUE(WriteOneCompCollection(path, compName));
  }
  // Adds a composition to the open collection and saves it with File/Save; how many
  // compositions the file at path then holds (0 when it does not load).
  std::size_t SaveWithOneMoreComposition(const std::string& path) {
    CComp extra;
    extra.m_strName = "Extra";
    extra.m_strText = extra.m_strCompiled = "p";
    AddToCollection(extra);
    doc->SetModifiedFlag();
    doc->OnCommand(ID_FILE_SAVE);
    CMethComp reread;
    return LoadMethodsFile(path, reread) ? reread.m_Comps.size() : 0;
  }
  // The first composition's name of the collection open.
  std::string Opened() { return coll().m_Comps.empty() ? "" : coll().m_Comps[0].m_strName; }

  RecordingMainWindow frame;
  ScriptedFileDialogs dialogs;
  std::string demo;
  int kTouch = -1;
};

TEST(DocFilePaths, OldInstallationsMapOntoTheMethodsFolder) {
  g_strMethodsRoot = "/home/ringer/vesk";
  g_strInstallDir = "/opt/vesk";
  struct Case {
    const char* stored;
    const char* remapped;
    const char* recent;  // as start-up reopens it
  };
  const Case cases[] = {
      {"C:\\PROGRAM FILES\\X\\Methods\\demo.mcf", "/home/ringer/vesk/Methods/demo.mcf",
       "/home/ringer/vesk/Methods/demo.mcf"},
      {"c:\\Program Files\\old.mcf", "/home/ringer/vesk/Methods/old.mcf",
       "/home/ringer/vesk/Methods/old.mcf"},
      {"/opt/vesk/Methods/xmpl.mcf", "/home/ringer/vesk/Methods/xmpl.mcf",
       "/home/ringer/vesk/Methods/xmpl.mcf"},
      {"/OPT/Vesk/Extra/Touches.mcf", "/home/ringer/vesk/Methods/Touches.mcf",
       "/home/ringer/vesk/Methods/Touches.mcf"},
      // Another folder that only begins like the install folder is the user's own.
      {"/opt/vesk2/mine.mcf", "/opt/vesk2/mine.mcf", "/opt/vesk2/mine.mcf"},
      {"/home/ringer/towers/stedman.mcf", "/home/ringer/towers/stedman.mcf",
       "/home/ringer/towers/stedman.mcf"},
      {"Methods\\demo.mcf", "Methods\\demo.mcf", "/home/ringer/vesk/Methods\\demo.mcf"},
      {"d:\\ringing\\quarter.mcf", "d:\\ringing\\quarter.mcf", "d:\\ringing\\quarter.mcf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RemapOldInstallPath(c.stored), c.remapped) << c.stored;
    EXPECT_EQ(RemapRecentPath(c.stored), c.recent) << c.stored;
  }
  EXPECT_EQ(FileTitle("/home/ringer/vesk/Methods/demo.mcf"), "demo");
  EXPECT_EQ(FileTitle("/m/Spliced.Surprise.mcf"), "Spliced.Surprise");
  EXPECT_EQ(FileTitle("/m/Tom\\Jerry.mcf"), "Tom\\Jerry");
  EXPECT_EQ(DocumentCaption("/x/Quarter Peals.mcf"), "Vesk: Quarter Peals");
  EXPECT_EQ(DocumentCaption(""), "Vesk: unnamed method collection");
  g_strMethodsRoot.clear();
  g_strInstallDir.clear();
}

TEST_F(DocFilesTest, TheFirstNewDocumentReopensTheLastCollectionAsItWasLeft) {
  NewProgramDocument();
  GetRecentFileList().Add("Methods\\DEMO.MCF");
  GetProfile().WriteProfileInt("Settings", "CompID", 1);
  GetProfile().WriteProfileInt("Settings", "MethodID", kLB);
  GetProfile().WriteProfileInt("Settings", "LeadManualBell", 3);
  doc->m_actions.m_bStopAtRounds = true;
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_FALSE(doc->m_bFirstNewDocument);
  EXPECT_EQ(coll().m_Comps.size(), 2u);
  EXPECT_EQ(doc->m_changer.m_nCompID, 1);
  EXPECT_TRUE(doc->m_actions.m_bStopAtRounds);
  EXPECT_EQ(doc->GetLeadManualBell(), 3);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->GetPathName(), demo);  // the file's own name, which a save writes
  EXPECT_EQ(frame.captions.back(), "Vesk: demo");
  EXPECT_EQ(GetRecentFileList().GetFile(0), "Methods\\DEMO.MCF");  // listed as it was
  EXPECT_EQ(GetRecentFileList().GetFiles().size(), 1u);
  EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
  // Later File New starts an empty collection.
  ASSERT_TRUE(doc->OnNewDocument());
  ASSERT_EQ(coll().m_Comps.size(), 1u);
  EXPECT_EQ(coll().m_Comps[0].m_strName, "Plain Course");
  EXPECT_EQ(coll().m_Comps[0].m_strCompiled, "p");
  EXPECT_TRUE(coll().m_Methods.empty());
  EXPECT_EQ(doc->m_nBellsNeeded, 3);
  EXPECT_EQ(doc->GetPathName(), "");
  EXPECT_EQ(frame.captions.back(), "Vesk: unnamed method collection");
}

TEST_F(DocFilesTest, AMissingSampleCollectionOpensTheOtherOne) {
  struct Case {
    const char* recent;
    const char* present;  // the one file in the methods folder
    const char* opened;   // its title, or "" for the new collection
  };
  const Case cases[] = {
      {"Methods\\demo.mcf", "xmpl.mcf", "xmpl"},
      {"Methods\\xmpl.mcf", "demo.mcf", "demo"},
      {"Methods\\Demo.mcf", "Demo.mcf", "Demo"},
      {"Methods\\other.mcf", "demo.mcf", ""},
      {"Methods\\demo.mcf", "", ""},
  };
  const std::string bytes = Bytes(demo);
  for (const Case& c : cases) {
    fs::remove_all(MethodsFolder());
    fs::create_directories(MethodsFolder());
    if (*c.present) {
      std::ofstream(JoinPath(MethodsFolder(), c.present), std::ios::binary) << bytes;
    }
    ClearRecentFiles();
    GetRecentFileList().Add(c.recent);
    NewProgramDocument();
    prompts.Clear();
    ASSERT_TRUE(doc->OnNewDocument()) << c.recent;
    if (*c.opened) {
      EXPECT_EQ(FileTitle(doc->GetPathName()), c.opened) << c.recent;
      EXPECT_EQ(coll().m_Comps.size(), 2u) << c.recent;
    } else {
      // The reopening failed with its message: the new collection instead.
      EXPECT_EQ(doc->GetPathName(), "") << c.recent;
      ASSERT_EQ(coll().m_Comps.size(), 1u) << c.recent;
      EXPECT_EQ(coll().m_Comps[0].m_strName, "Plain Course");
      EXPECT_EQ(prompts.Texts().size(), 1u) << c.recent;
    }
  }
}

// With the methods kept in the install folder, a collection filed in a folder of its own
// under Methods is this installation's, not an old one's: it opens itself every way, and is
// saved where it is, though a collection of its name lies in Methods itself.
TEST_F(DocFilesTest, ACollectionInASubfolderOfMethodsOpensItselfEveryWay) {
  ASSERT_EQ(g_strMethodsRoot, g_strInstallDir);
  const std::string sub = JoinPath(MethodsFolder(), "Sub/touches.mcf");
  const std::string other = JoinPath(MethodsFolder(), "touches.mcf");
  WriteCollection(sub, "Sub touch");
  WriteCollection(other, "Other touch");
  const std::string otherBytes = Bytes(other);

  dialogs.answers.push_back(sub);
  doc->OnCommand(ID_FILE_OPEN);
  EXPECT_EQ(doc->GetPathName(), sub);
  EXPECT_EQ(Opened(), "Sub touch");
  EXPECT_EQ(GetRecentFileList().GetFile(0), sub);
  EXPECT_EQ(SaveWithOneMoreComposition(sub), 2u);
  EXPECT_EQ(Bytes(other), otherBytes);

  OpenDemo();
  doc->OnCommand(ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(doc->GetPathName(), sub);
  EXPECT_EQ(Opened(), "Sub touch");

  NewProgramDocument();
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(doc->GetPathName(), sub);
  EXPECT_EQ(Opened(), "Sub touch");
  EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
}

// A path under the install folder whose file has gone is an old installation's: its name is
// looked for in the methods folder, at the next start and from the recent list alike.
TEST_F(DocFilesTest, AnOldInstallationsPathThatIsGoneOpensItsNameInTheMethodsFolder) {
  const std::string old = JoinPath(install.Path(), "Old Vesk\\Methods\\demo.mcf");
  GetRecentFileList().Add(old);
  NewProgramDocument();
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(doc->GetPathName(), demo);
  EXPECT_EQ(coll().m_Comps.size(), 2u);
  ClearRecentFiles();
  GetRecentFileList().Add(old);
  doc->OnNewDocument();
  doc->OnCommand(ID_FILE_MRU_FILE1);
  EXPECT_EQ(doc->GetPathName(), demo);
  EXPECT_EQ(GetRecentFileList().GetFiles(), std::vector<std::string>{old});
  // Nor there: the message names the file looked for.
  const std::string gone = JoinPath(install.Path(), "Old Vesk\\Methods\\gone.mcf");
  EXPECT_FALSE(doc->OpenDocumentFile(gone));
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{
                                 "Method File " + JoinPath(MethodsFolder(), "gone.mcf") +
                                 " does not exist."}));
  EXPECT_EQ(doc->GetPathName(), demo);
}

// A shared methods folder holds the collections: a path under the install folder is an old
// installation's and opens the shared copy, even while the old file is still there.
TEST_F(DocFilesTest, WithASharedMethodsFolderAnInstallFolderPathOpensTheSharedCopy) {
  TempDir shared;
  g_strMethodsRoot = shared.Path();
  const std::string copy = JoinPath(MethodsFolder(), "demo.mcf");
  WriteCollection(copy, "Shared touch");
  ASSERT_TRUE(fs::exists(demo));
  EXPECT_TRUE(doc->OpenDocumentFile(demo));
  EXPECT_EQ(doc->GetPathName(), copy);
  EXPECT_EQ(Opened(), "Shared touch");
  EXPECT_EQ(GetRecentFileList().GetFile(0), copy);
}

// A recent entry names one file, whether start-up reopens it or the File menu opens it:
// "Methods\..." lies under the methods root, wherever the program runs, and a missing sample
// gives way to the other one. The entry stays listed as it was.
TEST_F(DocFilesTest, ARecentEntryOpensTheSameFileAtStartUpAndFromTheFileMenu) {
  TempDir shared, elsewhere;
  g_strMethodsRoot = shared.Path();
  const std::string mine = elsewhere.File("mine.mcf");
  WriteCollection(mine, "Mine");
  WriteCollection(JoinPath(MethodsFolder(), "xmpl.mcf"), "Shared sample");
  WriteCollection(JoinPath(MethodsFolder(), "Sub/touches.mcf"), "Shared touch");
  struct Case {
    const char* entry;
    const char* file;  // under the shared methods root
    const char* opened;
  };
  const Case cases[] = {
      {"Methods\\demo.mcf", "Methods/xmpl.mcf", "Shared sample"},
      {"Methods\\Sub\\touches.mcf", "Methods/Sub/touches.mcf", "Shared touch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ClearRecentFiles();
    GetRecentFileList().Add(c.entry);
    NewProgramDocument();
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(NativePath(doc->GetPathName()), shared.File(c.file));
    EXPECT_EQ(Opened(), c.opened);

    ASSERT_TRUE(doc->OpenDocumentFile(mine));
    GetRecentFileList().Add(c.entry);
    GetRecentFileList().Add(mine);
    doc->OnCommand(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(NativePath(doc->GetPathName()), shared.File(c.file));
    EXPECT_EQ(Opened(), c.opened);
    EXPECT_EQ(GetRecentFileList().GetFiles(), (std::vector<std::string>{c.entry, mine}));
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
  }
}

// A recent file that fails to open has said why and leaves the list, so that the next start
// does not try it again; one the user did not go on to open stays.
TEST_F(DocFilesTest, ARecentFileThatFailsToOpenLeavesTheList) {
  TempDir elsewhere;
  const std::string gone = elsewhere.File("gone.mcf");
  const std::string bad = elsewhere.File("bad.mcf");
  std::ofstream(bad, std::ios::binary) << Bytes(demo).substr(0, 40);
  for (const std::string& failing : {gone, bad}) {
    SCOPED_TRACE(failing);
    ClearRecentFiles();
    GetRecentFileList().Add(failing);
    GetRecentFileList().Add(demo);
    prompts.Clear();
    doc->OnCommand(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(GetRecentFileList().GetFiles(), (std::vector<std::string>{demo}));
    EXPECT_EQ(coll().m_Comps.size(), 2u);  // the collection there was
  }
  // Cancel to the question about the changed collection: not tried, and kept.
  GetRecentFileList().Add(gone);
  doc->SetModifiedFlag();
  prompts.Clear();
  prompts.QueueAnswer(IDCANCEL);
  doc->OnCommand(ID_FILE_MRU_FILE1);
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Save changes to Untitled?"}));
  EXPECT_EQ(GetRecentFileList().GetFiles(), (std::vector<std::string>{gone, demo}));
  // The first one fails at start: the new collection, and it is gone from the list.
  NewProgramDocument();
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(Opened(), "Plain Course");
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Method File " + gone + " does not exist."}));
  EXPECT_EQ(GetRecentFileList().GetFiles(), (std::vector<std::string>{demo}));
}

// Only File New and File Open go without the options question: opening a recent file asks it,
// and Cancel keeps the collection open.
TEST_F(DocFilesTest, OpeningARecentFileAsksAboutChangedOptions) {
  OpenDemo();
  const std::string other = JoinPath(MethodsFolder(), "other.mcf");
  WriteCollection(other, "Other touch");
  GetRecentFileList().Add(other);
  doc->m_options.SetAutoGoRows(7);
  ASSERT_TRUE(doc->m_options.IsModified());
  prompts.Clear();
  prompts.QueueAnswer(IDCANCEL);
  doc->OnCommand(ID_FILE_MRU_FILE1);
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_NE(prompts.Texts()[0].find("changed options"), std::string::npos);
  EXPECT_EQ(doc->GetPathName(), demo);
  EXPECT_EQ(coll().m_Comps.size(), 2u);
  EXPECT_EQ(GetRecentFileList().GetFiles(), (std::vector<std::string>{other, demo}));
  // No: the options stay as they are, and the file opens.
  prompts.QueueAnswer(IDNO);
  doc->OnCommand(ID_FILE_MRU_FILE1);
  EXPECT_EQ(doc->GetPathName(), other);
  EXPECT_EQ(Opened(), "Other touch");
}

TEST_F(DocFilesTest, OpeningIsRefusedWhileRingingAndABadFileChangesNothing) {
  doc->m_actions.m_bRinging = true;
  EXPECT_FALSE(doc->OnOpenDocument(demo));
  ASSERT_EQ(prompts.Requests().size(), 1u);
  EXPECT_EQ(prompts.Requests()[0].text, "Vesk cannot change files while ringing!");
  EXPECT_EQ(prompts.Requests()[0].caption, "");
  doc->m_actions.m_bRinging = false;
  // A file of the right version whose records are damaged: the collection stays.
  const std::string bad = JoinPath(MethodsFolder(), "bad.mcf");
  std::ofstream(bad, std::ios::binary) << Bytes(demo).substr(0, 40);
  CMethComp* before = doc->m_pMethComp.get();
  EXPECT_FALSE(doc->OnOpenDocument(bad));
  EXPECT_EQ(doc->m_pMethComp.get(), before);
  EXPECT_EQ(coll().m_Comps.size(), 2u);
  EXPECT_EQ(prompts.Texts().back(), "Sorry, that's not a valid Vesk methods file.");
}

TEST_F(DocFilesTest, FileOpenThroughTheDialog) {
  bool inFileCommand = false;
  dialogs.onRun = [&] { inFileCommand = doc->m_bInFileCommand; };
  // Cancel changes nothing, not even the caption.
  doc->OnCommand(ID_FILE_OPEN);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const DocFileDialogRequest& r = dialogs.requests[0];
  EXPECT_FALSE(r.bSave);
  EXPECT_EQ(r.strTitle, "Methods");
  EXPECT_EQ(r.strFolder, MethodsFolder());
  EXPECT_EQ(r.strFileName, "*.mcf");
  EXPECT_EQ(r.strFilter, "Vesk3 Files (*.mcf)|*.mcf|All Files (*.*)|*.*||");
  EXPECT_EQ(frame.helpIds, (std::vector<int>{30724, 0}));
  EXPECT_TRUE(inFileCommand);
  EXPECT_FALSE(doc->m_bInFileCommand);
  EXPECT_TRUE(frame.captions.empty());

  // OK opens it without the options question, even with options changed.
  doc->m_options.SetAutoGoRows(7);
  ASSERT_TRUE(doc->m_options.IsModified());
  doc->OnNewDocument();
  dialogs.answers.push_back(demo);
  doc->OnCommand(ID_FILE_OPEN);
  EXPECT_EQ(doc->GetPathName(), demo);
  EXPECT_EQ(coll().m_Comps.size(), 2u);
  EXPECT_EQ(frame.captions.back(), "Vesk: demo");
  EXPECT_EQ(GetRecentFileList().GetFile(0), demo);
  EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
}

TEST_F(DocFilesTest, ClosingAsksAboutChangedOptionsThenTheCollection) {
  doc->m_options.SetAutoGoRows(7);
  doc->SetModifiedFlag();
  // Cancel to the options question keeps the program open.
  prompts.QueueAnswer(IDCANCEL);
  EXPECT_FALSE(doc->SaveModified());
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_NE(prompts.Texts()[0].find("changed options"), std::string::npos);
  // No to both: closes without saving.
  prompts.Clear();
  prompts.QueueAnswer(IDNO);
  prompts.QueueAnswer(IDNO);
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_EQ(prompts.Texts().size(), 2u);
  EXPECT_EQ(prompts.Texts()[1], "Save changes to Untitled?");
  // File New asks only about the collection; Cancel leaves it.
  prompts.Clear();
  prompts.QueueAnswer(IDCANCEL);
  doc->OnCommand(ID_FILE_NEW);
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Save changes to Untitled?"}));
  EXPECT_EQ(coll().m_Comps.size(), 2u);
}

TEST_F(DocFilesTest, SaveWritesTheFileAndAFailedSaveKeepsTheOldOne) {
  OpenDemo();
  const std::string old = Bytes(demo);
  CComp extra;
  extra.m_strName = "Extra";
  extra.m_strText = extra.m_strCompiled = "p";
  AddToCollection(extra);
  doc->SetModifiedFlag();
  prompts.Clear();
  // The disk fails at each step in turn: the file is as it was, the change still to be saved.
  for (AtomicWriteFault fault :
       {AtomicWriteFault::Open, AtomicWriteFault::Write, AtomicWriteFault::Sync,
        AtomicWriteFault::Rename}) {
    InjectAtomicWriteFault(fault);
    doc->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(Bytes(demo), old);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_FALSE(prompts.Texts().empty());
    EXPECT_EQ(prompts.Texts().back().rfind("Failed to save document " + demo, 0), 0u);
  }
  InjectAtomicWriteFault(AtomicWriteFault::None);
  doc->OnCommand(ID_FILE_SAVE);
  EXPECT_FALSE(doc->IsModified());
  CMethComp reread;
  ASSERT_TRUE(LoadMethodsFile(demo, reread));
  EXPECT_EQ(reread.m_Comps.size(), 3u);
}

TEST_F(DocFilesTest, AReadOnlyFileIsSavedAsAnother) {
  const std::string old = OpenReadOnlyDemoChanged();
  // Cancel in Save As: nothing written.
  doc->OnCommand(ID_FILE_SAVE);
  ASSERT_EQ(prompts.Requests().size(), 1u);
  EXPECT_EQ(prompts.Requests()[0].text, "Vesk cannot write to that file.");
  EXPECT_EQ(prompts.Requests()[0].caption, "Warning");
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_TRUE(dialogs.requests[0].bSave);
  EXPECT_TRUE(dialogs.requests[0].bOverwritePrompt);
  EXPECT_EQ(dialogs.requests[0].strFolder, MethodsFolder());
  EXPECT_EQ(dialogs.requests[0].strFileName, "demo.mcf");
  EXPECT_EQ(dialogs.requests[0].strDefaultExt, "mcf");
  EXPECT_TRUE(doc->IsModified());
  // A name chosen: written there, and it becomes the document's file.
  const std::string copy = JoinPath(MethodsFolder(), "copy.mcf");
  dialogs.answers.push_back(copy);
  doc->OnCommand(ID_FILE_SAVE);
  EXPECT_EQ(doc->GetPathName(), copy);
  EXPECT_EQ(frame.captions.back(), "Vesk: copy");
  EXPECT_EQ(frame.helpIds.back(), 0);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(Bytes(demo), old);
  EXPECT_TRUE(fs::exists(copy));
  ::chmod(demo.c_str(), 0644);
}

// Save As refuses a file that Save refuses: said so, the file left as it was, the collection
// still to be saved, and the dialog offered again.
TEST_F(DocFilesTest, SaveAsNeverReplacesAReadOnlyFile) {
  const std::string old = OpenReadOnlyDemoChanged();
  dialogs.answers = {demo, std::nullopt};
  doc->OnCommand(ID_FILE_SAVE_AS);
  ASSERT_EQ(prompts.Texts(), std::vector<std::string>{"Vesk cannot write to that file."});
  EXPECT_EQ(prompts.Requests()[0].caption, "Warning");
  EXPECT_EQ(dialogs.requests.size(), 2u);
  EXPECT_EQ(Bytes(demo), old);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetPathName(), demo);
  // Through Save first, then the same name in Save As, then another.
  const std::string copy = JoinPath(MethodsFolder(), "copy.mcf");
  dialogs.answers = {demo, copy};
  prompts.Clear();
  doc->OnCommand(ID_FILE_SAVE);
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Vesk cannot write to that file.",
                                                       "Vesk cannot write to that file."}));
  EXPECT_EQ(Bytes(demo), old);
  EXPECT_EQ(doc->GetPathName(), copy);
  EXPECT_FALSE(doc->IsModified());
  struct stat st {};
  ASSERT_EQ(::stat(demo.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  ::chmod(demo.c_str(), 0644);
}

// A name chosen in the dialog is the file system's own: Save As writes a new file of exactly
// that name beside one that differs only in case, and a file whose name holds a "\" opens,
// saves back to itself and reopens from the recent list, though a folder and file answer to
// the same name read as a stored one.
TEST_F(DocFilesTest, ANameChosenInTheDialogIsUsedByteForByte) {
  const std::string notes = JoinPath(MethodsFolder(), "notes.mcf");
  const std::string chosen = JoinPath(MethodsFolder(), "Notes.mcf");
  WriteCollection(notes, "Notes touch");
  const std::string notesBytes = Bytes(notes);
  OpenDemo();
  doc->SetModifiedFlag();
  dialogs.answers.push_back(chosen);
  doc->OnCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(Bytes(notes), notesBytes);
  EXPECT_EQ(Bytes(chosen), Bytes(demo));
  EXPECT_EQ(doc->GetPathName(), chosen);
  EXPECT_EQ(frame.captions.back(), "Vesk: Notes");

  const std::string jerry = JoinPath(MethodsFolder(), "Tom\\Jerry.mcf");
  WriteCollection(jerry, "Jerry touch");
  WriteCollection(JoinPath(MethodsFolder(), "Tom/Jerry.mcf"), "Folder touch");
  const std::string folderBytes = Bytes(JoinPath(MethodsFolder(), "Tom/Jerry.mcf"));
  dialogs.answers.push_back(jerry);
  doc->OnCommand(ID_FILE_OPEN);
  EXPECT_EQ(doc->GetPathName(), jerry);
  EXPECT_EQ(Opened(), "Jerry touch");
  EXPECT_EQ(frame.captions.back(), "Vesk: Tom\\Jerry");
  EXPECT_EQ(SaveWithOneMoreComposition(jerry), 2u);
  EXPECT_EQ(Bytes(JoinPath(MethodsFolder(), "Tom/Jerry.mcf")), folderBytes);
  EXPECT_EQ(GetRecentFileList().GetFile(0), jerry);
  NewProgramDocument();
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(doc->GetPathName(), jerry);
  EXPECT_EQ(Opened(), "Jerry touch");
  EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
}

TEST_F(DocFilesTest, SaveAsOfANewCollectionStartsInTheMethodsFolder) {
  doc->OnNewDocument();
  doc->OnCommand(ID_FILE_SAVE_AS);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].strFolder, MethodsFolder());
  EXPECT_EQ(dialogs.requests[0].strFileName, "*.mcf");
  EXPECT_EQ(frame.helpIds, (std::vector<int>{30725, 0}));
  // A folder that cannot be written: reported, and nothing claims it was saved.
  dialogs.answers.push_back(JoinPath(install.Path(), "no such folder/new.mcf"));
  doc->OnCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(doc->GetPathName(), "");
  EXPECT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(frame.captions.back(), "Vesk: unnamed method collection");
}

// Points the documents folder at a temporary home for the striking folder.
class TempDocuments {
 public:
  explicit TempDocuments(const std::string& home) {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
      if (const char* v = std::getenv(name)) m_saved.emplace_back(name, v);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  }
  ~TempDocuments() {
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    for (const auto& [name, value] : m_saved) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> m_saved;
};

class FixedTimeDoc : public CVesk3Doc {
 protected:
  int64_t CurrentTime() override { return 1'800'000'000; }
};

TEST_F(DocFilesTest, LowndesFilesByKeyNeverReplaceOneAnother) {
  TempDir home;
  TempDocuments documents(home.Path());
  FixedTimeDoc fixed;
  prompts.Clear();  // the option file the test home lacks
  uint32_t t = 1000;
  const auto ring = [&](int blows, uint32_t gap) {
    for (int i = 0; i < blows; ++i, t += gap)
      fixed.m_strikingStats.AddBlow(i % 6, (i / 6) % 2, i % 6 == 0, static_cast<float>(i % 6), i % 6, t);
  };
  // Not enough ringing yet: warned, nothing written.
  fixed.WriteStrikingFile();
  ASSERT_EQ(prompts.Texts().size(), 1u) << ::testing::PrintToString(prompts.Texts());
  const std::string folder = home.Path() + "/Documents/Quillop/Striking";
  EXPECT_FALSE(fs::exists(folder) && !fs::is_empty(folder));
  prompts.Clear();
  ring(LOWNDES_MIN_BLOWS + 6, 250);
  fixed.WriteStrikingFile();
  ring(LOWNDES_MIN_BLOWS + 6, 200);
  fixed.WriteStrikingFile();  // in the same second
  const std::string stamp = StrikingStamp(1'800'000'000);
  ASSERT_EQ(prompts.Texts(), (std::vector<std::string>{"Striking file " + stamp + " saved",
                                                       "Striking file " + stamp + "-2 saved"}));
  const std::string first = Bytes(folder + "/" + stamp + ".txt");
  const std::string second = Bytes(folder + "/" + stamp + "-2.txt");
  EXPECT_EQ(first.rfind("#. Lowndes: Version 2\r\n#. Creator: Vesk\r\n#. Recording Date: " + stamp, 0),
            0u);
  EXPECT_NE(first, second);  // each holds its own ringing
  // A folder that cannot be made: its message, nothing more.
  prompts.Clear();
  fs::remove_all(home.Path() + "/Documents");
  std::ofstream(home.Path() + "/Documents") << "a file in the way";
  ring(LOWNDES_MIN_BLOWS + 6, 250);
  fixed.WriteStrikingFile();
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(prompts.Texts()[0].rfind("Cannot create directory ", 0), 0u);
}

}  // namespace
