#pragma once
// Letting messages for a window be handled in the middle of a long piece of work on the UI
// thread (the sound engine does this while it builds the bells). The program installs the
// peeker that serves such messages; by default nothing is peeked.

#include <functional>

#include "platform/ui_poster.h"

void PeekWindowMessages(WindowHandle window);
void SetMessagePeeker(std::function<void(WindowHandle)> peeker);  // empty: peek nothing
