#pragma once
// A text label whose underlined letter reaches the control it names. On GTK a label's access
// key moves the keyboard to the next control after the label in the tab order, so the label
// stands just before that control, whenever either was made.

#include <wx/stattext.h>

// `control` must be a child of `parent`.
wxStaticText* NewLabelFor(wxWindow* parent, const wxString& text, wxWindow* control);
