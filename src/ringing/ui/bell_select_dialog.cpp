/*
 * Asks for a bell number in a modal dialog with a digits-only box and OK and Cancel. ShowModal
 * empties and focuses the box. OK runs TryAccept, which either stores the bell in m_nBell and ends
 * the dialog, or warns and keeps it open.
 */
#include "ringing/ui/bell_select_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/valtext.h>

#include "platform/ui/wx_user_prompts.h"
#include "platform/user_prompts.h"
#include "ringing/bell_select.h"

CBellSelectDialog::CBellSelectDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, kBellSelectCaption) {
  // Digits only as they are typed; pasted text is still checked on OK.
  wxTextValidator digits(wxFILTER_DIGITS);
  m_pNumber = new wxTextCtrl(this, IDC_BELL_NUMBER, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             0, digits);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();  // Enter in the box is OK
  buttons->Add(ok, 0, wxALL, 5);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_pNumber, 0, wxEXPAND | wxALL, 8);
  top->Add(buttons, 0, wxALIGN_CENTER);
  SetSizer(top);
  // The minimum is given in dialog units, so it scales with the dialog font; Fit then sizes the
  // dialog to its sizer.
  SetMinClientSize(ConvertDialogToPixels(wxSize(112, 46)));
  Fit();
  // Bound handlers run before wxDialog's own OK handling, and OnOK does not skip, so the dialog
  // ends only through TryAccept.
  Bind(wxEVT_BUTTON, &CBellSelectDialog::OnOK, this, wxID_OK);
}

int CBellSelectDialog::ShowModal() {
  // The box opens empty, whatever m_nBell holds, and takes the focus.
  m_pNumber->Clear();
  m_pNumber->SetFocus();
  return wxDialog::ShowModal();
}

bool CBellSelectDialog::TryAccept() {
  const BellNumberCheck check = CheckBellNumber(ToCp1252(m_pNumber->GetValue()), m_nMax);
  if (!check.ok) {
    ShowPrompt(check.message, PromptIcon::Warning, PromptButtons::Ok, "Vesk", false);
    m_pNumber->SetFocus();
    // Selecting all the text lets the next typing replace the rejected number.
    m_pNumber->SelectAll();
    return false;
  }
  m_nBell = check.bell;
  return true;
}

void CBellSelectDialog::OnOK(wxCommandEvent&) {
  if (TryAccept()) EndModal(wxID_OK);
}
