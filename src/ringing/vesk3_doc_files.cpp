// The collection's file and the document's life: the first new document reopening the
// collection used last, File New, Open, Save and Save As, the questions before a collection
// is closed, and the Lowndes striking file written by key.
//
// A collection is read whole into a fresh one before it replaces the document's, so a file
// that fails to open leaves everything as it was; a save goes through the atomic replace, so
// a failed save leaves the old file as it was and the document still modified.
//
// The document's path is the file system's own name of its file: a name stored in the
// program's files (the recent list, the command line's name under the methods root) is looked
// up once, when it opens, and a name chosen in a dialog is used byte for byte, so Save writes
// the file that was opened and Save As the file that was chosen.

#include <sys/stat.h>

#include <memory>
#include <string>

#include "platform/exclusive_file.h"
#include "platform/folders.h"
#include "platform/recent_file_list.h"
#include "platform/user_prompts.h"
#include "platform/write_protected.h"
#include "resources/command_ids.h"
#include "ringing/doc_file_links.h"
#include "ringing/doc_file_paths.h"
#include "ringing/vesk3_doc.h"
#include "striking/striking_files.h"

namespace {

const char kSettings[] = "Settings";
constexpr int kHelpIdFileOpen = 30724;
constexpr int kHelpIdFileSaveAs = 30725;

// Sets a flag for as long as it lives.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  ~FlagScope() { m_flag = m_old; }

 private:
  bool& m_flag;
  bool m_old;
};

// Runs a collection dialog with the frame's help context set to helpId meanwhile.
std::optional<std::string> RunDialog(const DocFileDialogRequest& request, int helpId) {
  const int oldHelpId = GetDocMainWindow().SetHelpId(helpId);
  std::optional<std::string> chosen = GetDocFileDialogs().Run(request);
  GetDocMainWindow().SetHelpId(oldHelpId);
  return chosen;
}

DocFileDialogRequest CollectionDialog(bool save) {
  DocFileDialogRequest request;
  request.bSave = save;
  request.strTitle = kMethodsDialogTitle;
  request.strFolder = MethodsFolder();
  request.strFileName = "*.mcf";
  request.strFilter = kMethodsFileFilter;
  request.strDefaultExt = kMethodsFileExt;
  request.bOverwritePrompt = save;
  return request;
}

// The file's attributes say it cannot be written, or it is gone.
bool IsReadOnlyOrMissing(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) != 0 || IsWriteProtected(path);
}

}  // namespace

void CVesk3Doc::DeleteContents() { m_pMethComp = std::make_unique<CMethComp>(); }

void CVesk3Doc::SetPathName(const std::string& path, const std::string& listedAs) {
  m_strPathName = path;
  GetRecentFileList().Add(listedAs.empty() ? path : listedAs);
  GetDocMainWindow().SetCaption(DocumentCaption(path));
}

bool CVesk3Doc::OnNewDocument() {
  if (m_bFirstNewDocument) {
    m_bFirstNewDocument = false;
    const std::string recent = GetRecentFileList().GetFile(0);
    if (!recent.empty()) {
      const bool stopAtRounds = m_actions.m_bStopAtRounds;
      const bool savedStopAtRounds = m_actions.m_bSavedStopAtRounds;
      const std::string path = RecentFilePath(recent);
      if (OnOpenDocument(path)) {
        SetPathName(path, recent);  // it stays listed as it was
        SetModifiedFlag(false);
        const int compID = m_profile.GetProfileInt(kSettings, "CompID", -1);
        if (m_pMethComp->GetComp(compID)) {
          SelectComposition(compID);
          m_actions.m_bStopAtRounds = stopAtRounds;
          m_actions.m_bSavedStopAtRounds = savedStopAtRounds;
        }
        const int methodID = m_profile.GetProfileInt(kSettings, "MethodID", -1);
        if (m_changer.CompHasNoMethods() && m_pMethComp->GetMethod(methodID))
          SelectMethod(methodID, false);
        RestoreLeadManualBell();
        return true;
      }
      // It said why; it is not tried again at the next start.
      GetRecentFileList().RemoveFile(recent);
    }
  }

  const bool previous = m_changer.m_pComp != nullptr && m_changer.HasRoundsStop();
  DeleteContents();
  m_strPathName.clear();
  SetModifiedFlag(false);
  CComp plainCourse;
  plainCourse.m_strName = "Plain Course";
  plainCourse.m_strText = "p";
  plainCourse.m_strCompiled = "p";
  plainCourse.m_bCallPlace = false;
  m_pMethComp->AddComp(plainCourse);
  SetComposition(m_pMethComp.get(), -1, previous);
  m_nBellsNeeded = 3;
  ResetToRounds();
  m_changer.Reset();
  GetDocMainWindow().SetCaption(DocumentCaption(""));
  return true;
}

bool CVesk3Doc::OnOpenDocument(const std::string& path) {
  if (m_actions.m_bRinging) {
    ShowPrompt("Vesk cannot change files while ringing!", PromptIcon::Error, PromptButtons::Ok,
               "");
    return false;
  }
  const std::string native = CollectionFile(path);
  if (!CMethComp::IsValidMethodsFile(native)) return false;
  const bool previous = m_changer.m_pComp != nullptr && m_changer.HasRoundsStop();
  auto loaded = std::make_unique<CMethComp>();
  if (!LoadMethodsFile(native, *loaded)) return false;  // the old collection stays
  m_pMethComp = std::move(loaded);
  SetModifiedFlag(false);
  SetComposition(m_pMethComp.get(), -1, previous);
  SelectComposition(-1);
  m_bFirstNewDocument = false;
  return true;
}

bool CVesk3Doc::OpenDocumentFile(const std::string& path) {
  return SaveModified() && OpenAndRecord(path);
}

bool CVesk3Doc::OpenAndRecord(const std::string& path) {
  if (!OnOpenDocument(path)) return false;
  SetPathName(CollectionFile(path));
  UpdateAllViews(nullptr, 0);
  return true;
}

bool CVesk3Doc::SaveModified() {
  if (!m_bInFileCommand && !m_options.AskSaveIfModified()) return false;
  if (!IsModified()) return true;
  const PromptText name =
      m_strPathName.empty() ? PromptText("Untitled") : PromptFileName(FileTitle(m_strPathName));
  switch (ShowPrompt("Save changes to " + name + "?", PromptIcon::Warning,
                     PromptButtons::YesNoCancel)) {
    case IDYES:
      return DoFileSave();
    case IDNO:
      return true;
    default:
      return false;
  }
}

bool CVesk3Doc::DoSave(const std::string& path) {
  if (!m_pMethComp) DeleteContents();
  std::string error;
  if (!SaveMethodsFile(path, *m_pMethComp, &error)) {
    // The file that was there is as it was, and the collection still needs saving. The reason
    // is the system's, naming the file as the file system spells it.
    ShowPrompt("Failed to save document " + PromptFileName(path) + ".\n" + PromptFileName(error));
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

bool CVesk3Doc::DoFileSave() {
  if (m_strPathName.empty()) return SaveCollectionAs();
  if (IsReadOnlyOrMissing(m_strPathName)) {
    ShowPrompt(kCannotWriteFile, PromptIcon::Warning, PromptButtons::Ok, "Warning");
    return SaveCollectionAs();
  }
  return DoSave(m_strPathName);
}

bool CVesk3Doc::SaveCollectionAs() {
  DocFileDialogRequest request = CollectionDialog(true);
  if (!m_strPathName.empty()) {
    const auto sep = m_strPathName.rfind('/');
    request.strFolder = sep == std::string::npos ? std::string(".") : m_strPathName.substr(0, sep);
    request.strFileName = m_strPathName.substr(sep == std::string::npos ? 0 : sep + 1);
  }
  for (;;) {
    const std::optional<std::string> chosen = RunDialog(request, kHelpIdFileSaveAs);
    if (!chosen) return false;
    // A file that Save would refuse is not replaced by Save As either: the dialog again.
    if (RefuseWriteProtected(*chosen)) continue;
    if (!DoSave(*chosen)) return false;
    SetPathName(*chosen);
    return true;
  }
}

void CVesk3Doc::OnFileNew() {
  FlagScope inFileCommand(m_bInFileCommand);
  if (!SaveModified()) return;
  OnNewDocument();
  UpdateAllViews(nullptr, 0);
}

void CVesk3Doc::OnFileOpen() {
  FlagScope inFileCommand(m_bInFileCommand);
  const std::optional<std::string> chosen = RunDialog(CollectionDialog(false), kHelpIdFileOpen);
  if (chosen) OpenDocumentFile(*chosen);
}

void CVesk3Doc::OnFileSave() { DoFileSave(); }

void CVesk3Doc::OnFileSaveAs() { SaveCollectionAs(); }

void CVesk3Doc::OnFileMru(int n) {
  const std::string recent = GetRecentFileList().GetFile(n - 1);
  // Unlike File Open, the recent list asks about changed options first.
  if (recent.empty() || !SaveModified()) return;
  // The entry names the file that start-up would reopen from it, and stays listed as it was.
  const std::string path = RecentFilePath(recent);
  if (!OnOpenDocument(path)) {
    // It has said why, and leaves the list: its error would otherwise come back at every start.
    if (!m_actions.m_bRinging) GetRecentFileList().RemoveFile(recent);
    return;
  }
  SetPathName(path, recent);
  UpdateAllViews(nullptr, 0);
}

void CVesk3Doc::WriteStrikingFile() {
  m_strikingBuffer.Flush(kFlushAll);
  if (!m_strikingStats.CanSaveLowndes(true)) return;
  if (!MakeStrikingFolder(PromptIcon::Error)) return;
  const std::string stamp = StrikingStamp(static_cast<std::time_t>(CurrentTime()));
  // Two files in one second: the second gets a name of its own rather than replacing the first.
  const std::optional<std::string> name =
      CreateNewFile(GetStrikingFolder(), stamp, ".txt", LowndesFileText(m_strikingStats, stamp));
  if (!name) {
    ShowPrompt("Sorry, cannot create striking file.");
    return;
  }
  m_strikingStats.MarkLowndesWritten();
  ShowPrompt("Striking file " + PromptFileName(FileTitle(*name)) + " saved", PromptIcon::Information);
}
