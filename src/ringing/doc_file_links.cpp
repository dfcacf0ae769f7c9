/*
 * Holds the process-wide file dialogs and main window that the document's file commands use. Each
 * setter installs its owner's object, and nullptr brings back a do-nothing default that cancels
 * every dialog, so each getter always yields a usable reference.
 */
#include "ringing/doc_file_links.h"

namespace {

class NullDocFileDialogs : public IDocFileDialogs {
 public:
  std::optional<std::string> Run(const DocFileDialogRequest&) override { return std::nullopt; }
};

class NullDocMainWindow : public IDocMainWindow {
 public:
  void SetCaption(const std::string&) override {}
  int SetHelpId(int) override { return 0; }
};

NullDocFileDialogs g_nullDialogs;
NullDocMainWindow g_nullMainWindow;
IDocFileDialogs* g_pDialogs = &g_nullDialogs;
IDocMainWindow* g_pMainWindow = &g_nullMainWindow;

}  // namespace

IDocFileDialogs& GetDocFileDialogs() { return *g_pDialogs; }
// The pointer is stored as given, so the object must stay alive until it is replaced.
void SetDocFileDialogs(IDocFileDialogs* dialogs) { g_pDialogs = dialogs ? dialogs : &g_nullDialogs; }
IDocMainWindow& GetDocMainWindow() { return *g_pMainWindow; }
void SetDocMainWindow(IDocMainWindow* window) {
  g_pMainWindow = window ? window : &g_nullMainWindow;
}
