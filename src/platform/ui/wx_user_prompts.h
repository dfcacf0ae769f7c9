#pragma once
// Message boxes through wx. A call from a worker thread is shown by the UI thread while the
// worker waits for the answer.

#include "platform/user_prompts.h"

class WxUserPrompts : public IUserPrompts {
 public:
  int Show(const PromptRequest& request) override;
  // From a worker: the UI thread shows the box while the worker waits; a stop request ends the
  // wait with IDCANCEL, and the box is then not shown if it has not come up yet (one already
  // up stays until the user closes it; its answer is dropped).
  int ShowUnlessStopped(const PromptRequest& request, std::stop_token stop) override;

 protected:
  // Shows the box on the UI thread and returns the button (a test puts its own box here).
  virtual int ShowBox(const PromptRequest& request);
};

// Text of the program is Windows-1252 bytes; wx wants Unicode.
#include <wx/string.h>
wxString FromCp1252(const std::string& bytes);
// The text of a message box: its file names as the file system spells them, the rest as the
// program's text.
wxString PromptMessage(const PromptRequest& request);
// The title of a message box: the request's caption, or wx's own default for kDefaultCaption.
wxString PromptCaption(const PromptRequest& request);
std::string ToCp1252(const wxString& text);
