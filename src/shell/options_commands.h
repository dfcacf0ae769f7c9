#pragma once
// The Options menu's commands. Each option dialog is a plain modal dialog that knows nothing of
// the options store: a command copies the document's options into its dialog, runs it, copies
// the values back through the store's setters on OK (a setter marks the options changed only
// when a value really changes) and then tells the rest of the program what changed (update
// hints) and applies what a setter alone does not: the number of bells after Tenor Behind
// Doubles, the pan of the sound, the ports after an option file. Cancel stores nothing.
//
// The dialogs run through IOptionDialogs, which the program installs (shell/ui) and tests fake.

class CVesk3Doc;
class CRingingOptionsDialog;
class CScreenOptionsDialog;
class CSoundOptionsDialog;
class CKeyMapDialog;
class CExtConnectionsDialog;
class CExtSwitchesDialog;
class COptions;

class IOptionDialogs {
 public:
  virtual ~IOptionDialogs() = default;
  // Each runs its dialog modally over the main window and answers true for OK (for Sound
  // Options also Apply, which sets the dialog's m_bApply).
  virtual bool RunRingingOptions(CRingingOptionsDialog& dialog) = 0;
  virtual bool RunScreenOptions(CScreenOptionsDialog& dialog) = 0;
  virtual bool RunSoundOptions(CSoundOptionsDialog& dialog) = 0;
  virtual bool RunKeyMap(CKeyMapDialog& dialog) = 0;
  // The options are those the bells are checked against (the stored external switches).
  virtual bool RunExternalBells(CExtConnectionsDialog& dialog, const COptions& options) = 0;
  // The options are those the switches are checked against (the stored external bells).
  virtual bool RunExternalSwitches(CExtSwitchesDialog& dialog, const COptions& options) = 0;
};

// nullptr while none is installed; the dialog commands are greyed then.
IOptionDialogs* GetOptionDialogs();
void SetOptionDialogs(IOptionDialogs* dialogs);

void OnRingingOptions(CVesk3Doc& doc, IOptionDialogs& dialogs);
void OnScreenOptions(CVesk3Doc& doc, IOptionDialogs& dialogs);
void OnSoundOptions(CVesk3Doc& doc, IOptionDialogs& dialogs);
void OnKeyboardMappings(CVesk3Doc& doc, IOptionDialogs& dialogs);
// Shown again, with what was just stored, while an Apply of its Sensor Delays ended it.
void OnExternalBells(CVesk3Doc& doc, IOptionDialogs& dialogs);
void OnExternalSwitches(CVesk3Doc& doc, IOptionDialogs& dialogs);
void OnOpenOptionFile(CVesk3Doc& doc);
void OnSaveOptions(CVesk3Doc& doc);
void OnSaveOptionsAs(CVesk3Doc& doc);

// Runs an Options menu command (its dialog through the installed dialogs); false when `id` is
// not one this file carries out.
bool RunOptionsCommand(int id, CVesk3Doc& doc);
