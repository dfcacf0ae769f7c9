#include "external/ui/ext_dialog_parts.h"

#include "platform/ui/wx_user_prompts.h"
#include "platform/user_prompts.h"

void ShowRefusal(const std::string& message) {
  const bool range = message.rfind("Please", 0) == 0;
  ShowPrompt(message, range ? PromptIcon::Warning : PromptIcon::Error, PromptButtons::Ok,
             range ? kDefaultCaption : "Vesk", false);
}
