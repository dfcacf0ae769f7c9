/*
 * Plays bells through a sound device or as MIDI notes. bs_init chooses the device: one a test
 * installed, or else the default it opens and owns. bs_init_bells builds one tuned, panned sound
 * buffer per bell from a bell-definition file's samples, or only MIDI note numbers, and
 * bs_ring_bell, bs_change_volume and bs_change_pan then act on a bell. bs_exit releases everything
 * and resets the globals shared with bell_midi and bell_definition, so bs_init can run again. Bell
 * 0 is the highest and bell n-1 the tenor, while slot 0 of g_bsBells holds the tenor, hence the n
 * - 1 - bell lookups.
 */
#include "sound/bell_sound.h"

#include <algorithm>
#include <cstring>

#include "platform/event_time.h"
#include "platform/message_peek.h"
#include "platform/user_prompts.h"
#include "sound/bell_sound_state.h"

// Pitch-shift ratios indexed by shift + 24, for shifts of -24..24 semitones: entry 24 is 1.0 and
// entry 36 is 2.0.
const double g_bsSemitoneRatio[49] = {
    0.250000000, 0.264865774, 0.280615512, 0.297301779, 0.314980262, 0.333709964, 0.353553391,
    0.374576769, 0.396850263, 0.420448208, 0.445449359, 0.471937156, 0.500000000, 0.529731547,
    0.561231024, 0.594603558, 0.629960525, 0.667419927, 0.707106781, 0.749153538, 0.793700526,
    0.840896415, 0.890898718, 0.943874313, 1.000000000, 1.059463094, 1.122462048, 1.189207115,
    1.259921050, 1.334839854, 1.414213562, 1.498307077, 1.587401052, 1.681792831, 1.781797436,
    1.887748625, 2.000000000, 2.118926189, 2.244924097, 2.378414230, 2.519842100, 2.669679708,
    2.828427125, 2.996614154, 3.174802104, 3.363585661, 3.563594873, 3.775497251, 4.000000000,
};

bool g_bsInitialised = false;
// Set while BuildBells runs, which peeks window messages between steps. While it is set,
// bs_ring_bell returns 0 without sounding.
bool g_bsBusy = false;
bool g_bsBellsReady = false;
int g_bsNumBells = 0;
WindowHandle g_bsHwnd = 0;
bool g_bsUseMidi = false;
uint32_t g_bsMixBufType = BS_MIXBUF_SOFTWARE;
// The bell-definition file read last, so rebuilding from the same file skips ReadBdf.
char g_bsLastBdfPath[256] = "";
AudioDevice* g_bsDirectSound = nullptr;
BS_BELL g_bsBells[BS_MAX_BELLS];

namespace {

// The device the engine opened itself (none while a test's device is installed).
std::unique_ptr<AudioDevice> g_ownedDevice;
// A failed sound device is reported once while the engine runs, not at every blow.
bool g_deviceFailureShown = false;

void Peek() { PeekWindowMessages(g_bsHwnd); }

}  // namespace

// Only bs_exit clears the flag, so each run reports at most once.
void ReportDeviceFailureOnce() {
  if (g_deviceFailureShown) return;
  // No sound card, or it went away: the engine runs on, keeping time in silence, and says so
  // once.
  g_deviceFailureShown = true;
  ShowPrompt("Sound is not working! (bs_init failed): Internal error (1007). Please restart "
             "Vesk.\nCode: BS_E_DIRECTSOUND_CREATE.");
}

void CheckSoundDevice() {
  if (g_bsDirectSound && g_bsDirectSound->CheckOutput()) ReportDeviceFailureOnce();
}

namespace {

// Whole-number pan step of the bell build: 2000 / (n / 2), none for one bell.
int PanStep(int n) { return n / 2 > 0 ? 2000 / (n / 2) : 0; }

// Each digit is the semitone step from one bell to the next higher one. The scale must not be
// empty, because BuildBells cycles through it with s % length.
bool ScaleIsValid(const char* scale) {
  if (!scale || !*scale) return false;
  for (const char* p = scale; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  return true;
}

int MakeBellBuffer(const BS_SAMPLE& sample, int slot, double ratio, int pan) {
  BS_BELL& bell = g_bsBells[slot];
  if (MakeSoundBuffer(sample.dwDataLength, sample.pFormat.get(), sample.pData, &bell) != 0)
    return BS_E_DIRECTSOUND_BUFFER;
  Peek();
  // The sample rate times the ratio: a 44100 sample with a shift of 12 plays at 88200.
  const auto frequency = static_cast<uint32_t>(sample.pFormat->wfx.nSamplesPerSec * ratio);
  if (!g_bsDirectSound->SetFrequency(bell.buffer, frequency)) return BS_E_DIRECTSOUND_FREQUENCY;
  bell.dwFrequency = frequency;
  Peek();
  if (!g_bsDirectSound->SetPan(bell.buffer, pan)) return BS_E_DIRECTSOUND_PAN;
  bell.nPan = pan;
  Peek();
  return 0;
}

int BuildBells(const char* path, int n, int tenorPitch, const char* scale) {
  int pan = -2000;
  const int panStep = PanStep(n);
  const size_t scaleLength = std::strlen(scale);

  // MIDI needs only note numbers. Tenor 60, 3 bells and scale "21" give notes[2] = 60, notes[1] =
  // 62 and notes[0] = 63.
  if (g_bsUseMidi) {
    int pitch = tenorPitch;
    for (int s = 0; s < n; ++s) {
      g_bsMidiNotes[n - 1 - s] = pitch;
      pitch += scale[s % scaleLength] - '0';
    }
    return 0;
  }

  // A null path never matches, and ReadBdf refuses it; a failed read forgets the remembered path.
  if (g_bsLastBdfPath[0] == '\0' || !path || std::strcmp(path, g_bsLastBdfPath) != 0) {
    const int r = ReadBdf(path, &g_bsSampleSet);
    if (r != 0) {
      g_bsLastBdfPath[0] = '\0';
      return r;
    }
    // A path too long to keep is not remembered (a cut one could match another path).
    if (std::strlen(path) < sizeof(g_bsLastBdfPath)) std::strcpy(g_bsLastBdfPath, path);
    else g_bsLastBdfPath[0] = '\0';
  }

  int pitch = tenorPitch;
  for (int s = 0; s < n; ++s) {
    Peek();
    const BS_SAMPLE* chosen = nullptr;
    // The first sample whose range holds the pitch is used, and a sample with no data ends the
    // set.
    for (const BS_SAMPLE& sample : g_bsSamples) {
      if (!sample.pData) break;  // the end of the set
      if (sample.nLowest <= pitch && pitch <= sample.nHighest) {
        chosen = &sample;
        break;
      }
    }
    if (!chosen) return BS_E_PITCH_NOT_COVERED;
    const long long shift = static_cast<long long>(pitch) - chosen->nPitch;
    // Only shifts the ratio table holds are allowed.
    if (shift < -24 || shift > 24) return BS_E_PITCH_SHIFT_RANGE;
    // A failure leaves the slots built so far in place.
    if (int r = MakeBellBuffer(*chosen, s, g_bsSemitoneRatio[shift + 24], pan)) return r;
    pitch += scale[s % scaleLength] - '0';
    pan += panStep;
  }
  return 0;
}

}  // namespace

int MakeSoundBuffer(uint32_t dataLength, const WaveFormatBlock* format, const WaveDataPtr& data,
                    BS_BELL* record) {
  // With the same data and length the buffer is reused, and MakeBellBuffer then sets its frequency
  // and pan again.
  if (record->buffer && record->pData == data && record->dwDataLength == dataLength) return 0;
  ReleaseSoundBuffer(record);
  Peek();
  if (!format || !data || format->wfx.wFormatTag != WAVE_FORMAT_PCM) return BS_E_DIRECTSOUND_BUFFER;
  const PcmFormat pcm{format->wfx.nChannels, format->wfx.wBitsPerSample,
                      format->wfx.nSamplesPerSec};
  const AudioBufferId buffer = g_bsDirectSound->CreateBuffer(pcm, data.get(), dataLength);
  if (!buffer) return BS_E_DIRECTSOUND_BUFFER;
  Peek();
  // Every buffer starts at volume 0. If that fails the buffer is released, so the record, already
  // cleared above, holds none.
  if (!g_bsDirectSound->SetVolume(buffer, 0)) {
    g_bsDirectSound->ReleaseBuffer(buffer);
    return BS_E_DIRECTSOUND_VOLUME;
  }
  Peek();
  record->buffer = buffer;
  record->pData = data;
  record->dwDataLength = dataLength;
  record->dwFrequency = pcm.samplesPerSec;
  return 0;
}

void ReleaseSoundBuffer(BS_BELL* record) {
  // Without a device the record is only cleared.
  if (record->buffer && g_bsDirectSound) {
    g_bsDirectSound->Stop(record->buffer);
    g_bsDirectSound->ReleaseBuffer(record->buffer);
  }
  *record = BS_BELL{};
}

int PlayBuffer(AudioBufferId buffer) {
  if (!buffer) return BS_E_DIRECTSOUND_NULL;
  CheckSoundDevice();
  const std::optional<bool> playing = g_bsDirectSound->IsPlaying(buffer);
  if (!playing) return BS_E_DIRECTSOUND_GET_STATUS;
  // A sound still playing starts again from the beginning: one buffer never sounds twice.
  const bool ok = g_bsDirectSound->Play(buffer, StampToSteady(SoundStampMs()));
  // A failed Play is told apart by whether the buffer was playing before.
  if (!ok) return *playing ? BS_E_DIRECTSOUND_RESTART : BS_E_DIRECTSOUND_PLAY;
  return 0;
}

int bs_init(WindowHandle window, uint32_t mixBufType, bool useMidi) {
  if (g_bsInitialised) return BS_E_ALREADY_INITIALISED;
  if (mixBufType != BS_MIXBUF_SOFTWARE && mixBufType != BS_MIXBUF_STATIC) return BS_E_INV_MIXBUFTYPE;
  g_bsMixBufType = mixBufType;
  g_bsHwnd = window;

  if (AudioDevice* installed = InstalledAudioDevice()) {
    g_bsDirectSound = installed;
  } else {
    g_ownedDevice = AudioDevice::OpenDefault();
    g_bsDirectSound = g_ownedDevice.get();
  }
  // A failed device is reported, yet bs_init still returns 0.
  if (g_bsDirectSound->DeviceFailed()) ReportDeviceFailureOnce();

  g_bsUseMidi = useMidi;
  g_bsInitialised = true;
  return 0;
}

int bs_init_bells(const char* bdfPath, int nBells, int tenorPitch, const char* scale) {
  if (!g_bsInitialised) return BS_E_NOT_INITIALISED;
  if (!ScaleIsValid(scale)) return BS_E_INV_SCALE;
  if (nBells < 1 || nBells > BS_MAX_BELLS) return BS_E_INV_NBELLS;
  g_bsBusy = true;
  const int r = BuildBells(bdfPath, nBells, tenorPitch, scale);
  g_bsBusy = false;
  // On failure the bell count and the ready flag keep their earlier values.
  if (r != 0) return r;
  g_bsNumBells = nBells;
  g_bsBellsReady = true;
  return 0;
}

int bs_ring_bell(int bell) {
  if (!g_bsInitialised || !g_bsBellsReady) return BS_E_NOT_INITIALISED;
  if (g_bsBusy) return 0;
  if (bell < 0 || bell >= g_bsNumBells) return BS_E_BELL_OUT_OF_RANGE;
  if (g_bsUseMidi) return MidiNoteOn(bell, g_bsMidiVelocity);
  return PlayBuffer(g_bsBells[g_bsNumBells - 1 - bell].buffer);
}

int bs_change_volume(int bell, int volumePercent) {
  if (!g_bsInitialised || !g_bsBellsReady) return BS_E_NOT_INITIALISED;
  const int v = std::clamp(volumePercent, 0, 100);
  if (bell < 0 || bell >= g_bsNumBells) return BS_E_BELL_OUT_OF_RANGE;
  if (g_bsUseMidi) {
    // Velocity from volume: 100 gives 100 * 127 / 100 = 127, 90 gives 50 * 127 / 100 = 63, and 80
    // or below gives 20 * 127 / 100 = 25.
    g_bsMidiVelocity = std::clamp((v - 80) * 5, 20, 100) * 127 / 100;
    return 0;
  }
  const AudioBufferId buffer = g_bsBells[g_bsNumBells - 1 - bell].buffer;
  // 100% gives 0 and 50% gives -5000.
  if (!g_bsDirectSound->SetVolume(buffer, (v - 100) * 100)) return BS_E_DIRECTSOUND_VOLUME;
  return 0;
}

int bs_change_pan(int bell, int pan) {
  if (!g_bsInitialised || !g_bsBellsReady) return BS_E_NOT_INITIALISED;
  if (bell < 0 || bell >= g_bsNumBells) return BS_E_BELL_OUT_OF_RANGE;
  // MIDI bells take no pan, so 0 is returned.
  if (g_bsUseMidi) return 0;
  const AudioBufferId buffer = g_bsBells[g_bsNumBells - 1 - bell].buffer;
  if (!g_bsDirectSound->SetPan(buffer, std::clamp(pan, -10000, 10000))) return BS_E_DIRECTSOUND_PAN;
  return 0;
}

int bs_has_hw_mixing() { return 0; }  // all mixing is our own, in software

bool bs_using_midi() { return g_bsUseMidi; }

void bs_exit() {
  // Buffers are released while g_bsDirectSound is still set. bs_close_midi then runs while the
  // initialised and MIDI flags are still true, since it refuses to act once they are cleared.
  // ResetMidiState afterwards clears the MIDI state even if closing failed.
  for (BS_BELL& bell : g_bsBells) ReleaseSoundBuffer(&bell);
  EmptyBdfSamples();
  g_bsSampleSet = nullptr;
  FreeAllVoices();
  ResetVoiceQueue();
  g_bsLastBdfPath[0] = '\0';
  if (g_bsMidiOpen) bs_close_midi();
  g_bsDirectSound = nullptr;
  g_ownedDevice.reset();
  g_bsInitialised = false;
  g_bsNumBells = 0;
  g_bsUseMidi = false;
  ResetMidiState();
  g_bsBellsReady = false;
  g_bsBusy = false;
  g_deviceFailureShown = false;
}
