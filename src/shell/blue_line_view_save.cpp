// Save Rows As: the rows of the touch, one rounds row before and after, under a title line.

#include <cstdlib>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "platform/write_protected.h"
#include "ringing/doc_file_links.h"
#include "ringing/vesk3_doc.h"
#include "shell/blue_line_view.h"
#include "shell/rows_file.h"

namespace {

constexpr int kHelpIdSaveRows = 28677;
constexpr const char* kFilesSection = "Files";
constexpr const char* kSaveDirKey = "SaveRowsDirName";

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

// Where the dialog opens when the user has saved nowhere yet: the documents folder, else home.
std::string DefaultSaveDir() {
  const std::string documents = GetDocumentsDir();
  if (IsFolder(documents)) return documents + "/";
  const char* home = std::getenv("HOME");
  return home && IsFolder(home) ? std::string(home) + "/" : std::string();
}

}  // namespace

void CBlueLineView::SaveRows() {
  CVesk3Doc* doc = Doc();
  if (!doc) return;
  const RowsRange range = RowsToPrint(doc->m_rows, doc->m_nRows, doc->m_nBells);
  if (range.nCount < 1 ||
      (range.nCount == 1 &&
       IsRoundsLine(doc->m_rows[static_cast<std::size_t>(range.nFirst)], doc->m_nBells))) {
    ShowPrompt("No non-rounds rows to save!", PromptIcon::Warning, PromptButtons::Ok, "Warning");
    return;
  }
  const std::string title = RowsTitle(*doc, " of ");
  if (m_strSaveTitle.empty()) m_strSaveTitle = SafeFileName(title);
  CProfile& profile = GetProfile();
  if (m_strSaveDir.empty()) m_strSaveDir = profile.GetProfileString(kFilesSection, kSaveDirKey, "");
  if (m_strSaveDir.empty()) m_strSaveDir = DefaultSaveDir();

  DocFileDialogRequest request;
  request.bSave = true;
  request.strTitle = "Save Rows As";
  request.strFolder = m_strSaveDir;
  request.strFileName = m_strSaveTitle;
  request.strFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
  request.strDefaultExt = "txt";
  request.bOverwritePrompt = true;
  IDocMainWindow& frame = GetDocMainWindow();
  std::optional<std::string> chosen;
  do {  // a write-protected file is kept, and the dialog comes again
    const int oldHelpId = frame.SetHelpId(kHelpIdSaveRows);
    chosen = GetDocFileDialogs().Run(request);
    frame.SetHelpId(oldHelpId);
    if (!chosen || chosen->empty()) return;
  } while (RefuseWriteProtected(*chosen));

  const std::size_t slash = chosen->find_last_of('/');
  m_strSaveTitle = slash == std::string::npos ? *chosen : chosen->substr(slash + 1);
  const std::string folder = slash == std::string::npos ? std::string() : chosen->substr(0, slash + 1);
  if (folder != m_strSaveDir) {
    m_strSaveDir = folder;
    profile.WriteProfileString(kFilesSection, kSaveDirKey, folder);
  }
  // The old file stays as it was unless the new one was written whole.
  if (!AtomicReplaceFile(*chosen, FormatRowsFile(title, doc->m_rows, range)))
    ShowPrompt("Cannot create/open that file", PromptIcon::Error, PromptButtons::Ok,
               kDefaultCaption);
}
