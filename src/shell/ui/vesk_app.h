#pragma once
// The application object: installs the platform services that need the window system and
// opens the main window.

#include <memory>

#include <wx/app.h>

#include "platform/ui/wx_ui_poster.h"
#include "platform/ui/wx_user_prompts.h"
#include "options/ui/wx_options_file_dialogs.h"
#include "shell/ui/select_dialog_window.h"

class CVesk3App : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;

 private:
  WxUiPoster m_poster;
  WxUserPrompts m_prompts;
  WxOptionsFileDialogs m_optionsFileDialogs;
  WxSelectDialog m_selectDialog;
};
