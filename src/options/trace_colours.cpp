/*
 * Defines the zero-filled trace colour table that the header declares.
 */
#include "options/trace_colours.h"

std::array<uint32_t, kTraceColourCount> g_TraceColours{};
