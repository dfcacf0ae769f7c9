#pragma once
// The bell-sound engine: one sound buffer per bell made from a recorded sample and retuned by
// its playback frequency, or a MIDI note per bell; a queue of spoken voices; pan and volume.
// Plain functions over static state, all called from the UI thread, each returning 0 or a
// BS_E_ code.

#include <cstdint>

#include "platform/software_mixer.h"
#include "platform/ui_poster.h"
#include "sound/bell_definition.h"
#include "sound/bell_sound_codes.h"

constexpr int BS_MAX_BELLS = 24;
constexpr int BS_VOICE_QUEUE_SIZE = 8;
constexpr int BS_MAX_MIDI_DEVICES = 10;
// Mix-buffer types given to bs_init: software mixing or static buffers.
constexpr uint32_t BS_MIXBUF_SOFTWARE = 8;
constexpr uint32_t BS_MIXBUF_STATIC = 2;

// A voice handle is the voice's sound buffer; 0 means no voice.
using BS_VOICE_HANDLE = AudioBufferId;

int bs_init(WindowHandle window, uint32_t mixBufType, bool useMidi);
void bs_exit();
int bs_init_bells(const char* bdfPath, int nBells, int tenorPitch, const char* scale);
int bs_ring_bell(int bell);
int bs_change_volume(int bell, int volumePercent);
int bs_change_pan(int bell, int pan);

int bs_register_voice(const char* wavPath, BS_VOICE_HANDLE* handle);
int bs_play_voice(BS_VOICE_HANDLE handle);
int bs_free_voice(BS_VOICE_HANDLE handle);
int bs_service_voices();

int bs_list_midi_devices(char (**names)[32]);
int bs_open_midi(int device, int program, int channel);
int bs_close_midi();
const char* bs_midi_error_text();
bool bs_using_midi();
int bs_has_hw_mixing();

// 2^(k/12) for k = -24..24 at index k+24.
extern const double g_bsSemitoneRatio[49];
