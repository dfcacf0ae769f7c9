/*
 * Makes a label and puts it just before its control in the tab order.
 */
#include "platform/ui/wx_label_for.h"

wxStaticText* NewLabelFor(wxWindow* parent, const wxString& text, wxWindow* control) {
  auto* label = new wxStaticText(parent, wxID_ANY, text);
  label->MoveBeforeInTabOrder(control);
  return label;
}
