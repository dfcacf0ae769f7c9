#pragma once
// The option-file dialogs through wxWidgets' native file dialog.

#include <optional>
#include <string>

#include "options/options_file_dialogs.h"

// The native dialog as the request describes it, its name box starting with `startName` (a
// pattern there is left out: the file-type list filters already). The method collections'
// dialogs show it too. The chosen path, or nullopt when the user cancelled.
std::optional<std::string> RunWxFileDialog(const OptionsFileDialogRequest& request,
                                           const std::string& startName = "");

class WxOptionsFileDialogs : public IOptionsFileDialogs {
 public:
  std::optional<std::string> Run(const OptionsFileDialogRequest& request) override;
};
