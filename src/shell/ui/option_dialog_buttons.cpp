/*
 * Builds a row of OK, optional Apply and Cancel buttons at the right of a dialog, with OK as
 * default and affirmative and Cancel as escape.
 */
#include "shell/ui/option_dialog_buttons.h"

OptionDialogButtons MakeOptionDialogButtons(wxDialog* dialog, bool withApply) {
  OptionDialogButtons buttons{new wxBoxSizer(wxHORIZONTAL), nullptr, nullptr};
  buttons.ok = new wxButton(dialog, wxID_ANY, "OK");
  auto* cancel = new wxButton(dialog, wxID_ANY, "Cancel");
  buttons.ok->SetDefault();
  // With these ids Enter and Esc end the dialog through the new buttons.
  dialog->SetAffirmativeId(buttons.ok->GetId());
  dialog->SetEscapeId(cancel->GetId());
  buttons.sizer->AddStretchSpacer();
  buttons.sizer->Add(buttons.ok, 0, wxLEFT, 6);
  if (withApply) {
    buttons.apply = new wxButton(dialog, wxID_ANY, "Apply");
    buttons.sizer->Add(buttons.apply, 0, wxLEFT, 6);
  }
  buttons.sizer->Add(cancel, 0, wxLEFT, 6);
  return buttons;
}
