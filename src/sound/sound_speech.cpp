// Speaking: the fixed prompts, bell numbers and call changes through the engine's voice
// queue, and the loading and freeing of the voices they use.

#include <algorithm>
#include <cstddef>

#include "methods/method.h"
#include "sound/sound.h"
#include "sound/sound_engine.h"
#include "sound/sound_options.h"

namespace {

// The call-change mode in which a call names places, so "to" is not spoken.
constexpr int kCallChangesByPlace = 2;

std::string CannotLoad(const std::string& what) { return "Cannot load .wav file for " + what; }

}  // namespace

void CSound::QueueVoice(BS_VOICE_HANDLE handle) {
  if (const int r = GetSoundEngine().PlayVoice(handle)) ReportError("bs_play_voice failed", r);
}

void CSound::FreeVoice(BS_VOICE_HANDLE& handle) {
  if (!handle) return;
  if (const int r = GetSoundEngine().FreeVoice(handle)) ReportError("bs_free_voice failed", r);
  handle = 0;
}

void CSound::PlayPrompt(SoundPrompt prompt) {
  if (!m_bEngineStarted || prompt < 0 || prompt >= PROMPT_COUNT) return;
  QueueVoice(m_hPrompts[prompt]);
}

void CSound::PlayBellNumber(int bell, bool shortForm) {
  if (!m_bEngineStarted) return;
  // Spoken only into silence: a number that would wait behind another voice is dropped.
  if (GetSoundEngine().ServiceVoices() != 0) return;
  if (shortForm) {
    if (bell >= 1 && bell <= kShortSpokenBellNumbers) QueueVoice(m_hShortBellNumbers[bell - 1]);
  } else if (bell >= 1 && bell <= kSpokenBellNumbers) {
    QueueVoice(m_hBellNumbers[bell - 1]);
  }
}

void CSound::SpeakCallChange(int x, int y) {
  if (!m_bEngineStarted) return;
  if (x >= 1 && x <= kSpokenBellNumbers) QueueVoice(m_hBellNumbers[x - 1]);
  if (y >= 1) {
    if (sound_options::CallChangeMode() != kCallChangesByPlace) QueueVoice(m_hPrompts[PROMPT_TO]);
    if (y <= kSpokenBellNumbers) QueueVoice(m_hBellNumbers[y - 1]);
  } else {
    QueueVoice(m_hPrompts[PROMPT_LEAD]);
  }
}

void CSound::PlayNamedVoice(const CMethod& method, bool nextTime) {
  if (!m_bEngineStarted) return;
  if (method.m_bVoiceLoaded == 0)
    QueueVoice(m_hPrompts[nextTime ? PROMPT_NEXTTIME : PROMPT_CHANGEMETHOD]);
  else
    QueueVoice(static_cast<BS_VOICE_HANDLE>(method.m_bVoiceLoaded));
}

bool CSound::IsSpeaking() { return m_bEngineStarted && GetSoundEngine().ServiceVoices() != 0; }

void CSound::LoadNumberVoices(std::span<BS_VOICE_HANDLE> handles, int nBells,
                              std::string (*file)(int)) {
  if (!m_bEngineStarted) return;
  for (int bell = 1; bell <= std::min(nBells, static_cast<int>(handles.size())); ++bell) {
    BS_VOICE_HANDLE& handle = handles[static_cast<std::size_t>(bell - 1)];
    if (handle) continue;
    const std::string path = file(bell);
    if (const int r = GetSoundEngine().RegisterVoice(path.c_str(), &handle)) {
      ReportError(CannotLoad(path), r);
      handle = 0;
    }
  }
}

void CSound::LoadBellNumberPrompts(int nBells) { LoadNumberVoices(m_hBellNumbers, nBells, BellNumberFile); }

void CSound::LoadShortBellNumberPrompts(int nBells) {
  LoadNumberVoices(m_hShortBellNumbers, nBells, ShortBellNumberFile);
}

void CSound::FreeBellNumberPrompts(bool all) {
  for (int bell = all ? 1 : 9; bell <= kSpokenBellNumbers; ++bell) FreeVoice(m_hBellNumbers[bell - 1]);
}

void CSound::FreeShortBellNumberPrompts() {
  for (BS_VOICE_HANDLE& handle : m_hShortBellNumbers) FreeVoice(handle);
}

void CSound::LoadNamedVoice(CMethod& method) {
  if (!m_bEngineStarted || method.m_bVoiceLoaded != 0 || method.m_strVoiceFile.empty()) return;
  // The voice file comes from a collection file that may have been sent to the user: only a
  // regular file of a voice's size is opened, a relative path only inside the install folder.
  const std::optional<std::string> path = ResolveVoiceFile(method.m_strVoiceFile);
  if (!path) {
    ReportError(CannotLoad(method.m_strName), BS_E_BAD_WAV);
    return;
  }
  BS_VOICE_HANDLE handle = 0;
  if (const int r = GetSoundEngine().RegisterVoice(path->c_str(), &handle)) {
    ReportError(CannotLoad(method.m_strName), r);
    return;
  }
  method.m_bVoiceLoaded = static_cast<int>(handle);
}

void CSound::FreeNamedVoice(CMethod& method) {
  if (m_bEngineStarted && method.m_bVoiceLoaded != 0) {
    BS_VOICE_HANDLE handle = static_cast<BS_VOICE_HANDLE>(method.m_bVoiceLoaded);
    FreeVoice(handle);
  }
  method.m_bVoiceLoaded = 0;
}
