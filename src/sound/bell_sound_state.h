#pragma once
// The engine's static state, shared by its source files (bells, voices, MIDI).

#include <memory>

#include "platform/audio_device.h"
#include "platform/midi_out.h"
#include "sound/bell_sound.h"

struct BS_BELL {
  uint32_t dwFrequency = 0;  // the playback frequency last set
  int nPan = 0;              // the pan set when the bell was built
  WaveDataPtr pData;         // the sample block the buffer was made from
  uint32_t dwDataLength = 0;
  AudioBufferId buffer = 0;
};

struct BS_VOICE {
  BS_BELL bell;
  BS_VOICE* pNext = nullptr;
};

extern bool g_bsInitialised;
extern bool g_bsBusy;
extern bool g_bsBellsReady;
extern int g_bsNumBells;
extern WindowHandle g_bsHwnd;
extern bool g_bsUseMidi;
extern uint32_t g_bsMixBufType;
extern char g_bsLastBdfPath[256];
extern AudioDevice* g_bsDirectSound;  // the audio device in use while started
extern BS_BELL g_bsBells[BS_MAX_BELLS];  // slot 0 is the tenor: bell b is slot n-1-b
extern BS_VOICE* g_bsVoiceList;
extern BS_VOICE_HANDLE g_bsVoiceQueue[BS_VOICE_QUEUE_SIZE];
extern int g_bsQueueTail;
extern int g_bsQueueHead;
extern bool g_bsMidiOpen;
extern int g_bsMidiNotes[BS_MAX_BELLS];  // by bell, 0 = treble
extern int g_bsMidiDevice;
extern int g_bsMidiProgram;
extern int g_bsMidiChannel;
extern int g_bsMidiVelocity;
extern MMRESULT g_bsLastMidiError;
extern char g_bsMidiErrorText[128];
extern char g_bsMidiDeviceNames[BS_MAX_MIDI_DEVICES][32];

// Shared steps.
int MakeSoundBuffer(uint32_t dataLength, const WaveFormatBlock* format, const WaveDataPtr& data,
                    BS_BELL* record);
void ReleaseSoundBuffer(BS_BELL* record);
int PlayBuffer(AudioBufferId buffer);
// A sound device that failed (at the start or later) is reported once while the engine runs.
void ReportDeviceFailureOnce();
void CheckSoundDevice();
int MidiNoteOn(int bell, int velocity);
// Voices and MIDI, undone by bs_exit.
void FreeAllVoices();
void ResetVoiceQueue();
void ResetMidiState();
