#pragma once
// The OK, (Apply,) Cancel row of the option dialogs. The buttons carry plain labels and ids of
// their own: the toolkit's stock OK and Cancel would bring access keys ("_OK", "_Cancel") that
// the dialogs' own boxes use. Enter presses OK (from spins too) and Escape cancels.

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

struct OptionDialogButtons {
  wxSizer* sizer;
  wxButton* ok;
  wxButton* apply;  // null without Apply
};

OptionDialogButtons MakeOptionDialogButtons(wxDialog* dialog, bool withApply = false);
