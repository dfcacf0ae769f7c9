/*
 * Keeps the registered Save Options menu, or null, for the UI thread.
 */
#include "options/options_menu.h"

namespace {
ISaveOptionsMenu* g_pSaveOptionsMenu = nullptr;  // UI thread only
}

ISaveOptionsMenu* GetSaveOptionsMenu() { return g_pSaveOptionsMenu; }

void SetSaveOptionsMenu(ISaveOptionsMenu* menu) { g_pSaveOptionsMenu = menu; }
