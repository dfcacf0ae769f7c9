#include "shell/ui/about_box.h"

#include <wx/aboutdlg.h>
#include <wx/generic/aboutdlgg.h>

#include "shell/ui/frame_icons.h"

void RunAboutBox(wxWindow* parent) {
  wxAboutDialogInfo info;
  info.SetName("Vesk");
  info.SetVersion("Version 10.4");
  const wxIcon icon = ProgramIcon(64);
  if (icon.IsOk()) info.SetIcon(icon);
  // The toolkit's own About box on this desktop is modeless; its portable one runs modally
  // when asked to.
  wxGenericAboutDialog dialog(info, parent);
  dialog.Bind(wxEVT_HELP, [](wxHelpEvent&) {});
  dialog.ShowModal();
}
