#pragma once
// The fixed spoken prompts and the files of the spoken bell numbers, as stored paths relative
// to the install folder (backslashes and case as in old data: "prompts" and "Prompts" are one
// folder, found by the path conversion).

#include <string>

enum SoundPrompt {
  PROMPT_GO,
  PROMPT_ROUNDS,
  PROMPT_RESTART,       // back to a start row that is not rounds
  PROMPT_THATSALL,
  PROMPT_STAND,
  PROMPT_NEXTTIME,      // a method without a voice, next time
  PROMPT_CHANGEMETHOD,  // a method without a voice
  PROMPT_BOB,
  PROMPT_SINGLE,
  PROMPT_CALLX,
  PROMPT_CALLY,
  PROMPT_TO,    // between the two bells of a call change
  PROMPT_LEAD,  // a call change to the lead
  PROMPT_QUIET,  // played once when the sound starts
  PROMPT_COUNT
};

constexpr int kSpokenBellNumbers = 24;
constexpr int kShortSpokenBellNumbers = 8;

// "prompts\go.wav" and so on, indexed by SoundPrompt.
extern const char* const g_szPromptFiles[PROMPT_COUNT];

// "Prompts\12.wav"; the short form "Prompts\3short.wav".
std::string BellNumberFile(int bell);
std::string ShortBellNumberFile(int bell);
