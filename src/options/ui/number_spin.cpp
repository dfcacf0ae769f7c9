/*
 * Builds an editable number box with a spin button beside it and keeps the two in step. A spin
 * moves the box's text; typing moves the spin only when the text parses as a number within the
 * range.
 */
#include "options/ui/number_spin.h"

#include <string>

#include "options/option_spins.h"
#include "platform/ui/wx_user_prompts.h"

void NumberSpin::Set(int value) {
  spin->SetValue(value);
  // ChangeValue raises no text event, so setting the box does not loop back through the box's
  // handler.
  box->ChangeValue(wxString::Format("%d", value));
}

NumberSpin AddNumberSpin(wxWindow* parent, wxSizer* sizer, int low, int high, int chars) {
  NumberSpin number;
  number.box = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxTE_RIGHT);
  // Wide enough for `chars` zeros in the box's font, plus 24 pixels.
  number.box->SetMinSize(wxSize(number.box->GetTextExtent(wxString('0', chars)).x + 24, -1));
  number.spin = new wxSpinButton(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxSP_VERTICAL | wxSP_ARROW_KEYS);
  number.spin->SetRange(low, high);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(number.box, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(number.spin, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
  sizer->Add(row, 0, wxALIGN_CENTER_VERTICAL);
  // The lambdas capture these pointers, not the returned struct.
  wxTextCtrl* box = number.box;
  wxSpinButton* spin = number.spin;
  spin->Bind(wxEVT_SPIN, [box](wxSpinEvent& event) {
    box->ChangeValue(wxString::Format("%d", event.GetPosition()));
  });
  // The spin goes on from what was typed, when that is a number it can show.
  box->Bind(wxEVT_TEXT, [box, spin, low, high](wxCommandEvent& event) {
    int value = 0;
    std::string unused;
    // Text that is not a number, or is out of range, leaves the spin where it was.
    if (ParseIntInRange(ToCp1252(box->GetValue()), low, high, &value, &unused)) spin->SetValue(value);
    event.Skip();
  });
  return number;
}
