#pragma once
// The option-file dialogs through wxWidgets' native file dialog.

#include "options/options_file_dialogs.h"

class WxOptionsFileDialogs : public IOptionsFileDialogs {
 public:
  std::optional<std::string> Run(const OptionsFileDialogRequest& request) override;
};
