#pragma once
// The methods' voice calls served by a sound front end: the front end installs this when
// its engine starts, in place of the silent voice set the methods start with.

#include "methods/method_voices.h"

class CSound;

class CSoundMethodVoices : public IMethodVoices {
 public:
  explicit CSoundMethodVoices(CSound& sound) : m_sound(sound) {}
  void LoadNamedVoice(CMethod& method) override;
  void FreeNamedVoice(CMethod& method) override;
  void LoadBellNumberPrompts(int nBells) override;
  void FreeBellNumberPrompts(bool all) override;

 private:
  CSound& m_sound;
};
