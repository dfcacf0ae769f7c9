#pragma once
// The three fixed-pitch fonts of the rows views and the striking review, each sized so that
// its text fits the line pitch the view draws it at (15, 18 and 30 pixels).

#include "shell/text_scroll_view.h"

extern const LineFont g_fontSmall;
extern const LineFont g_fontMedium;
extern const LineFont g_fontLargeBold;
