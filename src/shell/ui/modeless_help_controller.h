#pragma once
// The help viewer beside a modal dialog. The toolkit's viewer, opened while a dialog is modal,
// takes the input grab and runs an event loop of its own until it is closed, so the dialog
// under it takes no key or click meanwhile and its F1 handler stays on the stack. This viewer
// neither grabs nor waits: it lives in a window group of its own, out of reach of the dialog's
// grab, and the two take their input side by side.

#include <wx/html/helpctrl.h>

class CModelessHelpController : public wxHtmlHelpController {
 public:
  explicit CModelessHelpController(wxWindow* parent)
      : wxHtmlHelpController(wxHF_DEFAULT_STYLE, parent) {}

 protected:
  wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;
};
