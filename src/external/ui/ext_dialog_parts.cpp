/*
 * Builds the parts the external-input dialogs share: a captioned row of two number spins that each
 * run from 1 to 8, and the message box a dialog shows when its model refuses OK.
 */
#include "external/ui/ext_dialog_parts.h"

#include <wx/stattext.h>

#include "platform/ui/wx_user_prompts.h"
#include "platform/user_prompts.h"

void AddPulseRatio(wxWindow* parent, wxSizer* sizer, const wxString& caption, NumberSpin* on,
                   NumberSpin* of) {
  auto* ratio = new wxBoxSizer(wxHORIZONTAL);
  ratio->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  *on = AddNumberSpin(parent, ratio, 1, 8, 1);
  ratio->Add(new wxStaticText(parent, wxID_ANY, "of"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
  *of = AddNumberSpin(parent, ratio, 1, 8, 1);
  sizer->Add(ratio, 0, wxALL, 6);
}

void ShowRefusal(const std::string& message) {
  // A message that starts with "Please" is treated as a range message and gets a warning icon with
  // the default caption; any other message gets an error icon with the program's own caption.
  const bool range = message.rfind("Please", 0) == 0;
  ShowPrompt(message, range ? PromptIcon::Warning : PromptIcon::Error, PromptButtons::Ok,
             range ? kDefaultCaption : "Vesk", false);
}
