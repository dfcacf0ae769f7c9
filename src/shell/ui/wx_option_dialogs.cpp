/*
 * Each Run method builds the matching window on the stack over the application's top window and
 * the caller's dialog object, passing the options where the method takes them. It runs the window
 * modally and returns true only when the window ended with wxID_OK. The window is destroyed as the
 * method returns.
 */
#include "shell/ui/wx_option_dialogs.h"

#include <wx/app.h>

#include "external/ui/ext_bells_window.h"
#include "external/ui/ext_switches_window.h"
#include "external/ui/key_map_window.h"
#include "shell/ui/ringing_options_window.h"
#include "shell/ui/screen_options_window.h"
#include "shell/ui/sound_options_window.h"

namespace {
// Null when there is no application object or no top window yet; the option windows are then made
// with no parent.
wxWindow* MainWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }
}  // namespace

bool WxOptionDialogs::RunRingingOptions(CRingingOptionsDialog& dialog) {
  CRingingOptionsWindow window(MainWindow(), dialog);
  return window.ShowModal() == wxID_OK;
}

bool WxOptionDialogs::RunScreenOptions(CScreenOptionsDialog& dialog) {
  CScreenOptionsWindow window(MainWindow(), dialog);
  return window.ShowModal() == wxID_OK;
}

bool WxOptionDialogs::RunSoundOptions(CSoundOptionsDialog& dialog) {
  CSoundOptionsWindow window(MainWindow(), dialog);
  return window.ShowModal() == wxID_OK;
}

bool WxOptionDialogs::RunKeyMap(CKeyMapDialog& dialog) {
  CKeyMapWindow window(MainWindow(), dialog);
  return window.ShowModal() == wxID_OK;
}

bool WxOptionDialogs::RunExternalBells(CExtConnectionsDialog& dialog, const COptions& options) {
  CExtBellsWindow window(MainWindow(), dialog, options);
  return window.ShowModal() == wxID_OK;
}

bool WxOptionDialogs::RunExternalSwitches(CExtSwitchesDialog& dialog, const COptions& options) {
  CExtSwitchesWindow window(MainWindow(), dialog, options);
  return window.ShowModal() == wxID_OK;
}
