#pragma once
// The Open and Save As dialogs of option files. The store describes the dialog it wants; the
// window system's side (options/ui) shows it. Tests install a scripted stand-in.

#include <optional>
#include <string>
#include <vector>

struct OptionsFileDialogRequest {
  bool bSave = false;           // Save As rather than Open
  std::string strTitle;         // window title
  std::string strFolder;        // folder the dialog starts in
  std::string strFilter;        // "Description|pattern|...||", as the menus show it
  std::string strDefaultExt;    // added to a typed name that has no extension
  bool bOverwritePrompt = false;
};

class IOptionsFileDialogs {
 public:
  virtual ~IOptionsFileDialogs() = default;
  // The chosen path, or nullopt when the user cancelled.
  virtual std::optional<std::string> Run(const OptionsFileDialogRequest& request) = 0;
};

// With no window system nothing can be chosen: the default answers every dialog with Cancel.
IOptionsFileDialogs& GetOptionsFileDialogs();
void SetOptionsFileDialogs(IOptionsFileDialogs* dialogs);  // nullptr restores the default

// One entry of a dialog's file-type list.
struct FileTypeFilter {
  std::string strDescription;
  std::string strPattern;
  bool operator==(const FileTypeFilter&) const = default;
};

// Splits "Option Files (*.opf)|*.opf|All Files (*.*)|*.*||" into its pairs; an entry without
// a pattern is dropped.
std::vector<FileTypeFilter> ParseFileTypeFilter(const std::string& filter);

// A file-type pattern that matches whatever the case of its letters ("*.mcf" becomes
// "*.[mM][cC][fF]"), for the dialogs of a file system that tells cases apart: files copied from
// other systems are often named "DEMO.MCF".
std::string CaseBlindPattern(const std::string& pattern);

// The path with "." + ext added when its file name has no extension (as a typed name gets).
std::string AddDefaultExtension(const std::string& path, const std::string& ext);
