// What the user is told when the engine fails: a text for every engine code.

#include "platform/user_prompts.h"
#include "sound/sound.h"

namespace {

// Texts are indexed from this code, so the list below must keep one entry per code, in code order,
// from 1001.
constexpr int kFirstCode = BS_E_ALREADY_INITIALISED;

// Codes the user can't act on get a restart text naming the code number and its constant.
std::string Internal(int code, const char* name) {
  return "Internal error (" + std::to_string(code) + "). Please restart Vesk.\nCode: " + name + ".";
}

const char kPitchText[] =
    "Pitch is too high/low for this number of bells\nusing the current bell sound files.";

}  // namespace

// Entries run 1001 to 1032 in order, 32 in all; the three pitch codes 1004, 1014 and 1016 share
// kPitchText.
CSound::CSound()
    : m_strErrors{
          Internal(1001, "BS_E_ALREADY_INITIALISED"),
          "BDF file is missing or corrupt (1002)",
          Internal(1003, "BS_E_BAD_DIR"),
          kPitchText,
          Internal(1005, "BS_E_BELL_OUT_OF_RANGE"),
          Internal(1006, "BS_E_DIRECTSOUND_BUFFER"),
          Internal(1007, "BS_E_DIRECTSOUND_CREATE"),
          Internal(1008, "BS_E_DIRECTSOUND_GET_STATUS"),
          "Another program has exclusive use of sound!",
          Internal(1010, "BS_E_DIRECTSOUND_NULL"),
          Internal(1011, "BS_E_DIRECTSOUND_PAN"),
          Internal(1012, "BS_E_DIRECTSOUND_PLAY"),
          Internal(1013, "BS_E_DIRECTSOUND_RESTART"),
          kPitchText,
          Internal(1015, "BS_E_DIRECTSOUND_VOLUME"),
          kPitchText,
          Internal(1017, "BS_E_INV_NBELLS"),
          Internal(1018, "BS_E_INV_SCALE"),
          Internal(1019, "BS_E_MEMORY_ALLOC_FAIL"),
          Internal(1020, "BS_E_NOT_INITIALISED"),
          Internal(1021, "BS_E_VOICE_NOT_FOUND"),
          Internal(1022, "BS_E_VOICE_QUEUE_FULL"),
          "WAV file is missing or corrupt (1023).",
          Internal(1024, "BS_E_NO_BDF_FOUND"),
          Internal(1025, "BS_E_INV_MIXBUFTYPE"),
          "Could not get information about your MIDI devices.  Please choose the sound card for "
          "bell sounds",
          "Internal MIDI error (1027). Please report this to Vesk support and then choose the "
          "sound card for bell sounds.",
          "There are no MIDI devices in your computer.  Please choose the sound card for bell "
          "sounds.",
          "The specified MIDI device does not exist: please choose a valid MIDI output device "
          "from Options/Sound Options",
          "Internal MIDI error (1030). Please report this to Vesk support and then choose the "
          "sound card for bell sounds.",
          "MIDI channel out of range (1031). Channel number must be between 1 and 16",
          "Internal MIDI error (1032).",
      } {}

const std::string& CSound::ErrorText(int code) const {
  static const std::string unknown = "Unknown error.";
  // Any code outside the list, including 0, gets the unknown text; for example 1033 gives index
  // 32, equal to the list size, so it is out.
  const int index = code - kFirstCode;
  if (index < 0 || index >= static_cast<int>(m_strErrors.size())) return unknown;
  return m_strErrors[index];
}

void CSound::ReportError(const std::string& context, int code) {
  // No caption of the program's own: the toolkit's default.
  ShowPrompt(context + ": " + ErrorText(code), PromptIcon::Error, PromptButtons::Ok,
             kDefaultCaption, true);
}
