#pragma once
// The method collections' Open and Save As dialogs through wxWidgets' native file dialog.

#include "ringing/doc_file_links.h"

class WxDocFileDialogs : public IDocFileDialogs {
 public:
  std::optional<std::string> Run(const DocFileDialogRequest& request) override;
};
