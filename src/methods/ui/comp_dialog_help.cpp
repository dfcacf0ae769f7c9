/*
 * While editing, sets F1 requests to the Edit Composition topic before passing them on.
 */
#include "methods/ui/comp_dialog_help.h"

void BindCompositionHelp(wxDialog& dialog, bool editing) {
  if (!editing) return;
  dialog.Bind(wxEVT_HELP, [](wxHelpEvent& event) {
    event.SetInt(kEditCompositionHelpTopic);
    event.Skip();
  });
}
