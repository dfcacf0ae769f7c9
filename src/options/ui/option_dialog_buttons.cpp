/*
 * Builds the right-aligned OK, optional Apply, and Cancel row for an option dialog, and makes
 * Enter press OK.
 */
#include "options/ui/option_dialog_buttons.h"

OptionDialogButtons MakeOptionDialogButtons(wxDialog* dialog, bool withApply) {
  OptionDialogButtons buttons{new wxBoxSizer(wxHORIZONTAL), nullptr, nullptr};
  buttons.ok = new wxButton(dialog, wxID_ANY, "OK");
  auto* cancel = new wxButton(dialog, wxID_ANY, "Cancel");
  buttons.ok->SetDefault();
  // These ids let the dialog close with OK and let Escape act as Cancel, since the buttons have
  // their own ids.
  dialog->SetAffirmativeId(buttons.ok->GetId());
  dialog->SetEscapeId(cancel->GetId());
  buttons.sizer->AddStretchSpacer();
  buttons.sizer->Add(buttons.ok, 0, wxLEFT, 6);
  if (withApply) {
    buttons.apply = new wxButton(dialog, wxID_ANY, "Apply");
    buttons.sizer->Add(buttons.apply, 0, wxLEFT, 6);
  }
  buttons.sizer->Add(cancel, 0, wxLEFT, 6);
  // Enter presses OK from any box or spin, as in every dialog of the program; on a button it
  // presses that button.
  wxButton* ok = buttons.ok;
  dialog->Bind(wxEVT_CHAR_HOOK, [ok](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
        !dynamic_cast<wxAnyButton*>(wxWindow::FindFocus()) && ok->IsEnabled()) {
      wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
      click.SetEventObject(ok);
      // Processed directly, so OK's own handlers run as if it had been clicked.
      ok->GetEventHandler()->ProcessEvent(click);
      // Returning without Skip consumes the Enter key.
      return;
    }
    event.Skip();
  });
  return buttons;
}
