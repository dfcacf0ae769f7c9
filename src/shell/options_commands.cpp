/*
 * Carries out the Options menu commands: a dialog command copies the document's options into a
 * local dialog, runs it through the installed IOptionDialogs, writes the values back on OK and
 * sends update hints. The option file commands call the options store directly, swapping the main
 * window's help context around its file dialog. RunOptionsCommand dispatches by command ID and
 * answers whether the ID is one of these.
 */
#include "shell/options_commands.h"

#include "external/ext_bells_dialog.h"
#include "external/ext_switches_dialog.h"
#include "external/key_map_dialog.h"
#include "platform/user_prompts.h"
#include "resources/command_ids.h"
#include "ringing/doc_file_links.h"
#include "ringing/doc_links.h"
#include "ringing/hints.h"
#include "ringing/ringing_sound.h"
#include "ringing/vesk3_doc.h"
#include "shell/ringing_options_dialog.h"
#include "shell/screen_options_dialog.h"
#include "shell/sound_options_dialog.h"

namespace {

IOptionDialogs* g_pOptionDialogs = nullptr;

// The help context of the option file dialogs.
constexpr int kOptionFileHelpId = 28678;

// Tenor Behind Doubles decides between five and six bells for a Doubles selection, which is
// applied at once unless the bells are ringing.
void FitDoublesToTenorBehind(CVesk3Doc& doc) {
  // A composition whose most bells is 5 counts as Doubles; with Tenor Behind Doubles on it gets 6
  // bells, off 5. While ringing the number is left alone.
  if (doc.m_changer.MaxBellsInComp() == 5 && !doc.m_actions.m_bRinging)
    doc.SetNumberOfBells(doc.m_options.GetTenorBehindDoubles() ? 6 : 5);
}

}  // namespace

IOptionDialogs* GetOptionDialogs() { return g_pOptionDialogs; }
void SetOptionDialogs(IOptionDialogs* dialogs) { g_pOptionDialogs = dialogs; }

void OnRingingOptions(CVesk3Doc& doc, IOptionDialogs& dialogs) {
  COptions& options = doc.m_options;
  CRingingOptionsDialog dlg;
  dlg.CopyFrom(options, doc.m_nBells);
  // Kept before the dialog runs so the bells are refitted only when the user toggled this setting.
  const bool oldTenorBehind = dlg.m_bTenorBehindDoubles;
  if (!dialogs.RunRingingOptions(dlg)) return;
  options.SetManualCallChanges(dlg.m_nManualCallChanges == 1);
  options.SetCallChangeMode(dlg.m_nCallChangeMode);
  options.SetNonConducted(dlg.m_bNonConducted);
  options.SetTenorBehindDoubles(dlg.m_bTenorBehindDoubles);
  if (dlg.m_bTenorBehindDoubles != oldTenorBehind) FitDoublesToTenorBehind(doc);
  // The handstroke gap is stored only when the dialog reports it edited, so an untouched gap keeps
  // its stored value.
  if (dlg.GapEdited()) options.SetHandstrokeGap(dlg.HandstrokeGap());
  options.SetAutoGoRows(dlg.m_nAutoGoRows);
  options.SetAutoStartInSync(dlg.m_bAutoStartInSync);
  options.SetKeyUpDownAction(dlg.m_bKeyUpDownAction);
  options.SetBellKeysWithStart(dlg.m_bWithStart);
  // The dialog holds one peal time for each number of bells, index 0 for 3 bells through index 21
  // for 24.
  for (int n = 3; n <= 24; ++n) options.SetPealTime(n, dlg.m_nPealTime[static_cast<std::size_t>(n - 3)]);
  doc.UpdateAllViews(nullptr, HINT_OPTIONS_CHANGED);
}

void OnScreenOptions(CVesk3Doc& doc, IOptionDialogs& dialogs) {
  CScreenOptionsDialog dlg;
  dlg.CopyFrom(doc.m_options);
  if (!dialogs.RunScreenOptions(dlg)) return;
  dlg.WriteStrikePoint();
  dlg.CopyTo(doc.m_options);
  // The hint's extra value is 1 when the pictures changed, else 0.
  doc.UpdateAllViews(nullptr, HINT_OPTIONS_CHANGED, dlg.m_bPicturesChanged ? 1 : 0);
  // The circle may now run the other way round.
  GetRingingSound().SetPan(doc.GetLeadManualBell());
}

void OnSoundOptions(CVesk3Doc& doc, IOptionDialogs& dialogs) {
  CSoundOptionsDialog dlg;
  dlg.CopyFrom(doc.m_options, doc.m_nBells);
  do {
    // Cleared before each run so only an Apply in this run shows the dialog again; OK or Apply
    // stores the values and sends the sound hint, Cancel stores nothing, and OK or Cancel ends the
    // loop.
    dlg.m_bApply = false;
    if (!dialogs.RunSoundOptions(dlg)) break;
    dlg.CopyTo(doc.m_options);
    doc.UpdateAllViews(nullptr, HINT_SOUND_CHANGED);
  } while (dlg.m_bApply);
}

void OnKeyboardMappings(CVesk3Doc& doc, IOptionDialogs& dialogs) {
  CKeyMapDialog dlg;
  dlg.CopyFrom(doc.m_options);
  // The keyboard dispatch reads the map at every key: nobody needs telling.
  if (dialogs.RunKeyMap(dlg)) dlg.CopyTo(doc.m_options);
}

void OnExternalBells(CVesk3Doc& doc, IOptionDialogs& dialogs) {
  CExtConnectionsDialog dlg;
  dlg.CopyFrom(doc.m_options);
  // Each OK stores the values; the dialog runs again only when m_bReopenDelays is set, and Cancel
  // stores nothing and ends the loop.
  while (dialogs.RunExternalBells(dlg, doc.m_options)) {
    const bool delaysChanged = dlg.CopyTo(doc.m_options);
    // Data ports restart when a delay changed, so that an interface is sent the new delays.
    GetDocConnections().ApplyConfiguration(delaysChanged);
    if (!doc.AllBellsAtHandstroke(false)) {
      ShowPrompt("Warning: If bells are up, set them and then \npress 'Reset' button or F4 "
                 "before continuing.",
                 PromptIcon::Warning, PromptButtons::Ok, "Warning");
    }
    // The sensors may now ring other bells: every bell goes back to the computer.
    doc.ClearPersonBells(false);
    doc.UpdateAllViews(nullptr, HINT_PERSON_BELLS_CHANGED);
    doc.UpdateAllViews(nullptr, HINT_OPTIONS_CHANGED);
    if (!dlg.m_bReopenDelays) break;
  }
}

void OnExternalSwitches(CVesk3Doc& doc, IOptionDialogs& dialogs) {
  CExtSwitchesDialog dlg;
  dlg.CopyFrom(doc.m_options);
  if (!dialogs.RunExternalSwitches(dlg, doc.m_options)) return;
  dlg.CopyTo(doc.m_options);
  GetDocConnections().ApplyConfiguration(false);
  doc.UpdateAllViews(nullptr, HINT_OPTIONS_CHANGED);
}

void OnOpenOptionFile(CVesk3Doc& doc) {
  IDocMainWindow& frame = GetDocMainWindow();
  // The option file dialog gets its own help context; the previous one is put back afterwards.
  const int old = frame.SetHelpId(kOptionFileHelpId);
  doc.m_options.OpenOptionFile();
  frame.SetHelpId(old);
  // Whether or not a file was opened, everything follows the options as they now are.
  FitDoublesToTenorBehind(doc);
  doc.UpdateAllViews(nullptr, HINT_OPTIONS_CHANGED, 1);
  doc.UpdateAllViews(nullptr, HINT_SOUND_CHANGED);
  // Passing true makes the data ports restart as for changed delays, whatever the file held.
  GetDocConnections().ApplyConfiguration(true);
}

void OnSaveOptions(CVesk3Doc& doc) { doc.m_options.Save(); }

void OnSaveOptionsAs(CVesk3Doc& doc) {
  IDocMainWindow& frame = GetDocMainWindow();
  const int old = frame.SetHelpId(kOptionFileHelpId);
  doc.m_options.SaveOptionsAs();
  frame.SetHelpId(old);
}

bool RunOptionsCommand(int id, CVesk3Doc& doc) {
  IOptionDialogs* dialogs = GetOptionDialogs();
  switch (id) {
    case ID_OPTIONS_RINGING:
      // A dialog command with no dialogs installed still answers true: it is one of these
      // commands, only nothing runs.
      if (dialogs) OnRingingOptions(doc, *dialogs);
      return true;
    case ID_OPTIONS_SCREEN:
      if (dialogs) OnScreenOptions(doc, *dialogs);
      return true;
    case ID_OPTIONS_SOUND:
      if (dialogs) OnSoundOptions(doc, *dialogs);
      return true;
    case ID_OPTIONS_KEYBOARD:
      if (dialogs) OnKeyboardMappings(doc, *dialogs);
      return true;
    case ID_OPTIONS_EXTERNAL_BELLS:
      if (dialogs) OnExternalBells(doc, *dialogs);
      return true;
    case ID_OPTIONS_EXTERNAL_SWITCHES:
      if (dialogs) OnExternalSwitches(doc, *dialogs);
      return true;
    case ID_OPTIONS_OPEN: OnOpenOptionFile(doc); return true;
    case ID_OPTIONS_SAVE: OnSaveOptions(doc); return true;
    case ID_OPTIONS_SAVE_AS: OnSaveOptionsAs(doc); return true;
    default: return false;
  }
}
