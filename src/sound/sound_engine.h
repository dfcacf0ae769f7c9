#pragma once
// The bell-sound engine calls that the sound front end makes, behind an interface so that the
// front end's rules (volumes, pans, what is spoken in which order, what is reported) can be
// checked against a recording engine. The program uses the bs_ engine itself.

#include <cstdint>

#include "sound/bell_sound.h"

class ISoundEngine {
 public:
  virtual ~ISoundEngine() = default;
  virtual int Init(WindowHandle window, uint32_t mixBufType, bool useMidi) = 0;
  virtual void Exit() = 0;
  virtual int InitBells(const char* bdfPath, int nBells, int tenorPitch, const char* scale) = 0;
  virtual int RingBell(int bell) = 0;
  virtual int ChangeVolume(int bell, int volumePercent) = 0;
  virtual int ChangePan(int bell, int pan) = 0;
  virtual int RegisterVoice(const char* wavPath, BS_VOICE_HANDLE* handle) = 0;
  virtual int PlayVoice(BS_VOICE_HANDLE handle) = 0;
  virtual int FreeVoice(BS_VOICE_HANDLE handle) = 0;
  virtual int ServiceVoices() = 0;
  virtual int OpenMidi(int device, int program, int channel) = 0;
  virtual int CloseMidi() = 0;
  virtual const char* MidiErrorText() = 0;
  virtual bool UsingMidi() = 0;
  virtual int HasHwMixing() = 0;
};

// The engine in use: the bs_ engine unless a test installed another.
ISoundEngine& GetSoundEngine();
void SetSoundEngine(ISoundEngine* engine);  // nullptr restores the bs_ engine
