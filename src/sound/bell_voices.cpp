// Spoken voices: recorded prompts in sound buffers of their own, spoken one after another from
// a circular queue of eight that advances only when bs_service_voices runs.

#include <new>

#include "platform/paths.h"
#include "sound/bell_sound_state.h"

// Every registered voice, in order of registration; a handle is found by walking this list and
// matching the voice's buffer id.
BS_VOICE* g_bsVoiceList = nullptr;
BS_VOICE_HANDLE g_bsVoiceQueue[BS_VOICE_QUEUE_SIZE] = {};
// Tail and head are -1 until something is queued after start or reset; tail is the entry last
// written, head the entry being spoken or last spoken.
int g_bsQueueTail = -1;
int g_bsQueueHead = -1;

namespace {

// Plays a queued entry; 1 when it started.
int StartEntry(int entry) {
  // An emptied entry, such as one whose voice was freed, starts nothing and counts as not started.
  const BS_VOICE_HANDLE h = g_bsVoiceQueue[entry];
  if (!h) return 0;
  return PlayBuffer(h) == 0 ? 1 : 0;
}

}  // namespace

int bs_register_voice(const char* wavPath, BS_VOICE_HANDLE* handle) {
  if (!g_bsInitialised) return BS_E_NOT_INITIALISED;
  uint32_t length = 0;
  WaveFormatPtr format;
  WaveDataPtr data;
  // Prompt paths are stored with backslashes and in any case, like every data path.
  if (!wavPath || wav_load_file(NativePath(wavPath), &length, &format, &data) != 0)
    return BS_E_BAD_WAV;
  BS_BELL record;
  if (MakeSoundBuffer(length, format.get(), data, &record) != 0) return BS_E_DIRECTSOUND_BUFFER;
  // The buffer holds its own copy of the sound.
  record.pData.reset();
  format.reset();
  data.reset();
  if (!g_bsDirectSound->SetPan(record.buffer, 0)) {
    ReleaseSoundBuffer(&record);
    return BS_E_DIRECTSOUND_PAN;
  }
  auto* node = new (std::nothrow) BS_VOICE{};
  if (!node) {
    ReleaseSoundBuffer(&record);
    return BS_E_MEMORY_ALLOC_FAIL;
  }
  node->bell = record;
  // Walks to the last link so the new voice goes at the end of the list.
  BS_VOICE** end = &g_bsVoiceList;
  while (*end) end = &(*end)->pNext;
  *end = node;
  *handle = record.buffer;
  return 0;
}

int bs_free_voice(BS_VOICE_HANDLE handle) {
  if (!g_bsInitialised) return BS_E_NOT_INITIALISED;
  for (BS_VOICE** link = &g_bsVoiceList; *link; link = &(*link)->pNext) {
    BS_VOICE* node = *link;
    // A zero handle never matches, so freeing 0 returns BS_E_VOICE_NOT_FOUND.
    if (!handle || node->bell.buffer != handle) continue;
    ReleaseSoundBuffer(&node->bell);
    *link = node->pNext;
    delete node;
    // Queue entries of the freed voice are zeroed, not removed, so the queue keeps its positions
    // and bs_service_voices passes over them.
    for (auto& entry : g_bsVoiceQueue)
      if (entry == handle) entry = 0;
    return 0;
  }
  return BS_E_VOICE_NOT_FOUND;
}

int bs_play_voice(BS_VOICE_HANDLE handle) {
  if (!g_bsInitialised) return BS_E_NOT_INITIALISED;
  int entry = 0;
  // The first entry ever queued goes in slot 0; later ones follow the tail round the eight slots,
  // and the queue is full when the next slot is the head. Example: head 2, tail 1 gives next slot
  // 2, equal to head, so BS_E_VOICE_QUEUE_FULL.
  if (g_bsQueueTail != -1) {
    entry = (g_bsQueueTail + 1) % BS_VOICE_QUEUE_SIZE;
    if (entry == g_bsQueueHead) return BS_E_VOICE_QUEUE_FULL;
  }
  g_bsQueueTail = entry;
  g_bsVoiceQueue[entry] = handle;
  bs_service_voices();
  return 0;
}

int bs_service_voices() {
  if (!g_bsInitialised) return 0;
  // Before anything has been spoken, entry 0 is started; if it is empty, head moves to 0 so the
  // next call advances from there.
  if (g_bsQueueHead == -1) {
    if (g_bsQueueTail == -1) return 0;
    if (!g_bsVoiceQueue[0]) {
      g_bsQueueHead = 0;
      return 0;
    }
    if (!StartEntry(0)) return 0;
    g_bsQueueHead = 0;
    return 1;
  }
  // While the head's voice still plays nothing moves; a failed status query returns 0 without
  // moving on.
  if (const BS_VOICE_HANDLE h = g_bsVoiceQueue[g_bsQueueHead]) {
    CheckSoundDevice();
    const std::optional<bool> playing = g_bsDirectSound->IsPlaying(h);
    if (!playing) return 0;
    if (*playing) return 1;
  }
  // The head entry is done and cleared; head advances only while it is behind tail, so on a
  // drained queue head stays on tail and StartEntry of the cleared entry returns 0.
  g_bsVoiceQueue[g_bsQueueHead] = 0;
  if (g_bsQueueHead != g_bsQueueTail) g_bsQueueHead = (g_bsQueueHead + 1) % BS_VOICE_QUEUE_SIZE;
  return StartEntry(g_bsQueueHead);
}

void FreeAllVoices() {
  while (BS_VOICE* node = g_bsVoiceList) {
    g_bsVoiceList = node->pNext;
    ReleaseSoundBuffer(&node->bell);
    delete node;
  }
}

void ResetVoiceQueue() {
  for (auto& entry : g_bsVoiceQueue) entry = 0;
  g_bsQueueTail = -1;
  g_bsQueueHead = -1;
}
