#pragma once
// Delivers posted messages on the wx event loop, in the order they were posted.

#include "platform/ui_poster.h"

class WxUiPoster : public IUiPoster {
 public:
  void Post(WindowHandle target, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
};
