// A sound front end that sounds nothing, for tests that ring through the real windows but only
// look at what the ringing records.
#pragma once

#include "ringing/ringing_sound.h"

class SilentSound : public IRingingSound {
 public:
  SilentSound() { SetRingingSound(this); }
  ~SilentSound() override { SetRingingSound(nullptr); }
  void RingBell(int, bool, bool, bool) override {}
  void PlayBellNumber(int, bool) override {}
  void PlayPrompt(SoundPrompt) override {}
  void SpeakCallChange(int, int) override {}
  bool IsSpeaking() override { return false; }
  void SetPan(int) override {}
};
