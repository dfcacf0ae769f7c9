#include "platform/ui/wx_ui_poster.h"

#include <wx/app.h>

void WxUiPoster::Post(WindowHandle target, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  // CallAfter queues onto the application's pending events, which wx guards itself, so it is
  // safe from any thread; the queue is first in, first out.
  if (!wxTheApp) return;
  PostedMessage m{target, msg, wParam, lParam};
  wxTheApp->CallAfter([m] { DeliverPostedMessage(m); });
}
