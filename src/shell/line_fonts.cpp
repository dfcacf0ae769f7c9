#include "shell/line_fonts.h"

// No face: the window side asks the desktop for its fixed-pitch font.
const LineFont g_fontSmall{"", 9, false};
const LineFont g_fontMedium{"", 11, false};
const LineFont g_fontLargeBold{"", 18, true};
