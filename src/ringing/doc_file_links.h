#pragma once
// What the document's file commands ask of the windows around them: the collection's Open and
// Save As dialogs, and the main frame's caption and help context. The document describes the
// dialog it wants; the window system's side shows it. Installed by their owners while they
// exist; until then a null one stands in that cancels every dialog and shows nothing.

#include <optional>
#include <string>

struct DocFileDialogRequest {
  bool bSave = false;
  std::string strTitle;        // window title
  std::string strFolder;       // folder the dialog starts in
  std::string strFileName;     // name it starts with: a file, or a pattern such as "*.mcf"
  std::string strFilter;       // "Description|pattern|...||"
  std::string strDefaultExt;   // added to a typed name that has no extension
  bool bOverwritePrompt = false;
};

class IDocFileDialogs {
 public:
  virtual ~IDocFileDialogs() = default;
  // The chosen path, or nullopt when the user cancelled.
  virtual std::optional<std::string> Run(const DocFileDialogRequest& request) = 0;
};

class IDocMainWindow {
 public:
  virtual ~IDocMainWindow() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  // Sets the help context of the main frame; returns the one it replaces.
  virtual int SetHelpId(int helpId) = 0;
};

IDocFileDialogs& GetDocFileDialogs();
void SetDocFileDialogs(IDocFileDialogs* dialogs);  // nullptr restores the null one
IDocMainWindow& GetDocMainWindow();
void SetDocMainWindow(IDocMainWindow* window);
