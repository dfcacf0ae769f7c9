/*
 * The peeker lives in a function-local static, and an empty one is never called.
 */
#include "platform/message_peek.h"

namespace {
std::function<void(WindowHandle)>& Peeker() {
  static std::function<void(WindowHandle)> peeker;
  return peeker;
}
}  // namespace

void PeekWindowMessages(WindowHandle window) {
  if (Peeker()) Peeker()(window);
}

void SetMessagePeeker(std::function<void(WindowHandle)> peeker) { Peeker() = std::move(peeker); }
