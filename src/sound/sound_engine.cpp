/*
 * Routes every ISoundEngine call straight to the matching bs_ function, and chooses the engine the
 * front end talks to. A test can install its own engine through SetSoundEngine; otherwise the
 * single forwarding object is used, which holds no state, so all real engine state lives in the
 * bs_ statics.
 */
#include "sound/sound_engine.h"

namespace {

class BsEngine : public ISoundEngine {
 public:
  int Init(WindowHandle window, uint32_t mixBufType, bool useMidi) override {
    return bs_init(window, mixBufType, useMidi);
  }
  void Exit() override { bs_exit(); }
  int InitBells(const char* bdfPath, int nBells, int tenorPitch, const char* scale) override {
    return bs_init_bells(bdfPath, nBells, tenorPitch, scale);
  }
  int RingBell(int bell) override { return bs_ring_bell(bell); }
  int ChangeVolume(int bell, int volumePercent) override {
    return bs_change_volume(bell, volumePercent);
  }
  int ChangePan(int bell, int pan) override { return bs_change_pan(bell, pan); }
  int RegisterVoice(const char* wavPath, BS_VOICE_HANDLE* handle) override {
    return bs_register_voice(wavPath, handle);
  }
  int PlayVoice(BS_VOICE_HANDLE handle) override { return bs_play_voice(handle); }
  int FreeVoice(BS_VOICE_HANDLE handle) override { return bs_free_voice(handle); }
  int ServiceVoices() override { return bs_service_voices(); }
  int OpenMidi(int device, int program, int channel) override {
    return bs_open_midi(device, program, channel);
  }
  int CloseMidi() override { return bs_close_midi(); }
  const char* MidiErrorText() override { return bs_midi_error_text(); }
  bool UsingMidi() override { return bs_using_midi(); }
  int HasHwMixing() override { return bs_has_hw_mixing(); }
};

BsEngine g_bsEngine;                  // no state of its own
ISoundEngine* g_engine = nullptr;  // UI thread only

}  // namespace

// Read at each call, so an engine installed or removed takes effect on the next call, though a
// caller still holding the old reference keeps using it.
ISoundEngine& GetSoundEngine() { return g_engine ? *g_engine : g_bsEngine; }

void SetSoundEngine(ISoundEngine* engine) { g_engine = engine; }
