#pragma once
// Every timed event of the program runs on one timer callback that only posts WM_TIMER_EVENT
// to the bells view; the view then does the work on the UI thread. The user value of a timer
// holds event bits in its low word and a bell or a code in its high word.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/timer_service.h"
#include "platform/ui_poster.h"

// wParam: the timer's user value; lParam: the GetTimeMs time the tick was due at (its post
// time, unless the timer thread was held up).
constexpr uint32_t WM_TIMER_EVENT = WM_USER + 20;

enum : uint32_t {
  TE_STROKE = 0x01,          // one stroke of the ringing clock
  TE_START = 0x02,           // the automatic start is due
  TE_PERIODIC = 0x04,        // with TE_STROKE: the stroke timer is periodic
  TE_VOICE = 0x08,           // voice pump of a spoken call change
  TE_SENSOR = 0x10,          // high word bell: a sensor blow whose delay has run out
  TE_REPLAY = 0x20,          // next blow of the striking replay
  TE_MOVIE = 0x40,           // one step of the bell-swing animation
  TE_DELAYED_STRIKE = 0x80,  // high word bell | DS_ flags, or DS_END_OF_ROW
  TE_CLICK = 0x100,          // high word bell: the double-click wait has run out
};

enum : uint32_t {
  DS_HANDSTROKE = 0x100,   // the delayed blow belongs to a handstroke row
  DS_PERSON_BELL = 0x200,  // a person's bell has passed its place
  DS_END_OF_ROW = 0xFFFF,  // the end of a row whose sounds are still delayed (arrives as -1)
};

constexpr uintptr_t MakeTimerUser(uint32_t bits, uint32_t high) {
  return static_cast<uintptr_t>((bits & 0xFFFF) | ((high & 0xFFFF) << 16));
}
constexpr uint32_t TimerUserBits(uintptr_t user) { return static_cast<uint32_t>(user & 0xFFFF); }
constexpr int TimerUserHighUnsigned(uintptr_t user) {
  return static_cast<int>((user >> 16) & 0xFFFF);
}
constexpr int TimerUserHighSigned(uintptr_t user) {
  return static_cast<int16_t>(static_cast<uint16_t>((user >> 16) & 0xFFFF));
}

// Shared between the timer thread and the UI thread.
extern std::atomic<int> g_nTicksPosted;           // ticks posted by TimerCallback
extern std::atomic<int> g_nTicksHandled;          // ticks handled by the bells view
extern std::atomic<uint32_t> g_dwLastTickPosted;  // GetTimeMs of the last post (or ringing start)
extern std::atomic<WindowHandle> g_hBellsView;    // target of every post
// The resolution every timer of the program asks for, in ms (UI thread).
extern uint32_t g_nTimerResolution;

// The one timer callback. Voice and animation ticks are dropped (not posted, not counted)
// while the view is behind, so a busy UI thread never gets a growing queue of them; every
// other tick is always posted, stamped with the deadline it was due at, so that a tick the
// timer thread was late with still sounds on time. Allocates nothing and never blocks (the
// poster's PostFromTimer).
void TimerCallback(TimerId id, uintptr_t dwUser, uint32_t dueMs);

// Sets a timer on TimerCallback with g_nTimerResolution; 0 when it could not be set. The
// timers set this way are all the bells view's, and KillAllTickTimers ends them together. A
// periodic timer whose ticks may be dropped (voice pump, animation) may also merge its late
// ticks; any other periodic timer (the stroke clock) is made to fire for every deadline.
TimerId SetTickTimer(uint32_t delayMs, uintptr_t userValue, TimerKind kind);
bool KillTickTimer(TimerId id);
void KillAllTickTimers();

// The resolution to use for a minimum timer period (nothing: it could not be found out), and
// the message to show about it (empty: none).
struct TimerResolutionCheck {
  uint32_t resolution = 2;
  std::string message;
};
TimerResolutionCheck CheckTimerResolution(std::optional<uint32_t> minPeriod);
