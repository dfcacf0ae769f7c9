#pragma once
// The program's option dialogs, each shown modally over the main window.

#include "shell/options_commands.h"

class WxOptionDialogs : public IOptionDialogs {
 public:
  bool RunRingingOptions(CRingingOptionsDialog& dialog) override;
  bool RunScreenOptions(CScreenOptionsDialog& dialog) override;
  bool RunSoundOptions(CSoundOptionsDialog& dialog) override;
  bool RunKeyMap(CKeyMapDialog& dialog) override;
  bool RunExternalBells(CExtConnectionsDialog& dialog, const COptions& options) override;
  bool RunExternalSwitches(CExtSwitchesDialog& dialog, const COptions& options) override;
};
