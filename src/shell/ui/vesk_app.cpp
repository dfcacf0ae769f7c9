#include "shell/ui/vesk_app.h"

#include "platform/clock.h"
#include "shell/ui/main_frame.h"

bool CVesk3App::OnInit() {
  MarkUiThread();
  GetTimeMs();  // fix the time base before any other thread reads the clock
  SetUiPoster(&m_poster);
  SetUserPrompts(&m_prompts);
  SetOptionsFileDialogs(&m_optionsFileDialogs);
  SetSelectDialog(&m_selectDialog);
  auto* frame = new CMainFrame();
  frame->Show();
  SetTopWindow(frame);
  return true;
}

int CVesk3App::OnExit() {
  SetSelectDialog(nullptr);
  SetOptionsFileDialogs(nullptr);
  SetUserPrompts(nullptr);
  SetUiPoster(nullptr);
  return wxApp::OnExit();
}
