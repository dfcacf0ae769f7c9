/*
 * Passes each method voice call straight to the sound front end it was made with, held by
 * reference, so that front end must outlive it.
 */
#include "sound/sound_method_voices.h"

#include "sound/sound.h"

void CSoundMethodVoices::LoadNamedVoice(CMethod& method) { m_sound.LoadNamedVoice(method); }

void CSoundMethodVoices::FreeNamedVoice(CMethod& method) { m_sound.FreeNamedVoice(method); }

void CSoundMethodVoices::LoadBellNumberPrompts(int nBells) {
  m_sound.LoadBellNumberPrompts(nBells);
}

void CSoundMethodVoices::FreeBellNumberPrompts(bool all) { m_sound.FreeBellNumberPrompts(all); }
