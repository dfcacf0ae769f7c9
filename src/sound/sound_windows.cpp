/*
 * Holds the installed window hooks; while none is set, calls go to a default that shows nothing.
 */
#include "sound/sound_windows.h"

namespace {

ISoundWindows g_nothingShown;
ISoundWindows* g_windows = nullptr;  // UI thread only

}  // namespace

ISoundWindows& GetSoundWindows() { return g_windows ? *g_windows : g_nothingShown; }

void SetSoundWindows(ISoundWindows* windows) { g_windows = windows; }
