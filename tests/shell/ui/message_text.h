#pragma once
// What a message box of the program under test says, as the user sees it. The program is started
// with the probe module in GTK_MODULES (MessageTextProbe()); the probe puts each box's text on
// its window, where this reads it.

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

namespace program {

// The environment variable that has the toolkit load the probe into the program.
inline std::pair<std::string, std::string> MessageTextProbe() {
  return {"GTK_MODULES", VESK_MESSAGE_TEXT_PROBE};
}

// The text of the box shown in this window, in UTF-8, once the probe has put it there (waiting
// up to `seconds`); empty when it never came.
inline std::string MessageText(unsigned long window, int seconds = 10) {
  ::Display* d = XOpenDisplay(nullptr);
  if (!d) return {};
  const Atom property = XInternAtom(d, "_VESK_MESSAGE_TEXT", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  std::string text;
  for (int i = 0; i < seconds * 20 && text.empty(); ++i) {
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, window, property, 0, 4096, False, utf8, &actual, &format, &count,
                           &after, &data) == Success &&
        data)
      text.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    if (text.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  XCloseDisplay(d);
  return text;
}

}  // namespace program
