/*
 * Holds the fixed prompt paths in the order of the SoundPrompt values that index them, and builds
 * each spoken bell number's path from its decimal number, with no bound checked here.
 */
#include "sound/sound_prompts.h"

const char* const g_szPromptFiles[PROMPT_COUNT] = {
    "prompts\\go.wav",     "prompts\\rounds.wav",       "prompts\\restart.wav",
    "prompts\\thatsall.wav", "prompts\\stand.wav",      "prompts\\nexttime.wav",
    "prompts\\changemethod.wav", "prompts\\bob.wav",    "prompts\\single.wav",
    "prompts\\callx.wav",  "prompts\\cally.wav",        "prompts\\to.wav",
    "prompts\\lead.wav",   "prompts\\quiet.wav",
};

std::string BellNumberFile(int bell) { return "Prompts\\" + std::to_string(bell) + ".wav"; }

std::string ShortBellNumberFile(int bell) {
  return "Prompts\\" + std::to_string(bell) + "short.wav";
}
