/*
 * Fakes key presses through the X test extension on a display connection of its own. It also maps
 * a server event stamp onto the GetTimeMs() scale.
 */
#include "server_key_presser.h"

#include <time.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "platform/clock.h"

ServerKeyPresser::ServerKeyPresser(char key) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  m_display = display;
  int event = 0, error = 0, major = 0, minor = 0;
  // Without the extension, m_code stays 0, so Ok() is false.
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) return;
  const char name[2] = {key, 0};
  m_code = XKeysymToKeycode(display, XStringToKeysym(name));
}

ServerKeyPresser::~ServerKeyPresser() {
  if (m_display) XCloseDisplay(static_cast<Display*>(m_display));
}

void ServerKeyPresser::Tap() {
  auto* display = static_cast<Display*>(m_display);
  XTestFakeKeyEvent(display, m_code, True, CurrentTime);
  XTestFakeKeyEvent(display, m_code, False, CurrentTime);
  XSync(display, False);
}

uint32_t ServerStampToTimeMs(uint32_t stamp) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto nowMs = static_cast<uint32_t>(now.tv_sec * 1000LL + now.tv_nsec / 1'000'000);
  // The unsigned subtraction gives the stamp's age across 32-bit wrap: now 5000 and stamp 4880
  // give 120 ms ago.
  return GetTimeMs() - (nowMs - stamp);
}
