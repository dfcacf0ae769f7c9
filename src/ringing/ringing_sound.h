#pragma once
// The sounds the ringing makes: bells, spoken bell numbers, prompts and call changes. The
// sound front end (theSound) answers unless a test has installed a listener of its own.

#include "sound/sound_prompts.h"

class IRingingSound {
 public:
  virtual ~IRingingSound() = default;
  // manual: a person's blow; handstroke/backstroke: the stroke of the blow.
  virtual void RingBell(int bell, bool manual, bool handstroke, bool backstroke) = 0;
  // Speaks a number 1..24 (a bell or a place), in the short or the long form.
  virtual void PlayBellNumber(int number, bool shortForm) = 0;
  virtual void PlayPrompt(SoundPrompt prompt) = 0;
  virtual void SpeakCallChange(int a, int b) = 0;
  virtual bool IsSpeaking() = 0;  // also moves the queue of spoken words on
  virtual void SetPan(int listenerBell) = 0;
};

// The sound in use: theSound unless another is installed.
IRingingSound& GetRingingSound();
void SetRingingSound(IRingingSound* sound);  // nullptr restores theSound
