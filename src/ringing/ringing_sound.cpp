/*
 * Routes the ringing's sounds through one replaceable object: CFrontEndSound forwards every call
 * unchanged to theSound and is the default, and SetRingingSound swaps another listener in.
 */
#include "ringing/ringing_sound.h"

#include "sound/sound.h"

namespace {

class CFrontEndSound : public IRingingSound {
 public:
  void RingBell(int bell, bool manual, bool handstroke, bool backstroke) override {
    theSound.RingBell(bell, manual, handstroke, backstroke);
  }
  void PlayBellNumber(int number, bool shortForm) override {
    theSound.PlayBellNumber(number, shortForm);
  }
  void PlayPrompt(SoundPrompt prompt) override { theSound.PlayPrompt(prompt); }
  void SpeakCallChange(int a, int b) override { theSound.SpeakCallChange(a, b); }
  bool IsSpeaking() override { return theSound.IsSpeaking(); }
  void SetPan(int listenerBell) override { theSound.SetPan(listenerBell); }
};

CFrontEndSound g_frontEndSound;
IRingingSound* g_pRingingSound = &g_frontEndSound;

}  // namespace

IRingingSound& GetRingingSound() { return *g_pRingingSound; }

void SetRingingSound(IRingingSound* sound) {
  // Only the pointer is kept, so an installed listener must outlive its use; nullptr goes back to
  // the front end.
  g_pRingingSound = sound != nullptr ? sound : &g_frontEndSound;
}
