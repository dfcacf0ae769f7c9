#pragma once
// The one object through which the program makes sound: it starts the bell-sound engine,
// loads the spoken prompts, bell numbers and method names, rings bells at the volumes the
// options ask for, spreads them across the stereo field around the listener's bell, speaks
// through the engine's voice queue, and turns every engine failure into a message box.
//
// One instance, theSound, made at start-up and ended at exit. UI thread only; the options are
// read through g_pOptions at each call (their defaults while there is no options store).
// Until Init has started the engine every call but the freeing of bell numbers does nothing;
// while no bell set is built, blows and pans do nothing, so the program rings in silence.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/ui_poster.h"
#include "sound/bell_sound.h"
#include "sound/sound_method_voices.h"
#include "sound/sound_prompts.h"

class CMethod;

// Pan modes, following the bells view's layout.
enum SoundPanMode { PAN_CIRCLE = 0, PAN_CRESCENT = 1, PAN_LINE = 2 };

class CSound {
 public:
  CSound();
  virtual ~CSound();
  CSound(const CSound&) = delete;
  CSound& operator=(const CSound&) = delete;

  // x and y are bells from 1; y below 1 calls x to the lead.
  virtual void SpeakCallChange(int x, int y);
  virtual void PlayBellNumber(int bell, bool shortForm);
  virtual void LoadBellNumberPrompts(int nBells);
  // all: every bell's number; otherwise 9 to 24 (the first eight serve the learner's prompts).
  virtual void FreeBellNumberPrompts(bool all);
  virtual void LoadShortBellNumberPrompts(int nBells);
  virtual void FreeShortBellNumberPrompts();
  // A message box: the context, ": " and the text of the engine code.
  virtual void ReportError(const std::string& context, int code);
  virtual void SetMono(bool mono);
  // Spreads the bells around the listener's bell (from 0).
  virtual void SetPan(int listener);
  virtual void LoadNamedVoice(CMethod& method);
  virtual void FreeNamedVoice(CMethod& method);
  virtual void PlayNamedVoice(const CMethod& method, bool nextTime);
  // Moves the voice queue on; true while something is being spoken.
  virtual bool IsSpeaking();
  virtual void PlayPrompt(SoundPrompt prompt);
  virtual void Init(WindowHandle window, bool blendInSoftware);
  // Ends the engine while the program's other objects still exist (the main window does this
  // as it goes); left to the destructor, it would run after objects it uses were destroyed.
  virtual void Exit();
  // Builds n bells from a bell-definition file with the tenor at a MIDI pitch.
  virtual void InitBells(int nBells, const std::string& bdfPath, int tenorPitch);
  // One blow of a bell (from 0); manual for a person's blow.
  virtual void RingBell(int bell, bool manual, bool handstroke, bool backstroke);
  virtual void SetPanMode(int mode);

  bool EngineStarted() const { return m_bEngineStarted; }
  bool BellsLoaded() const { return m_bBellsLoaded; }
  int Bells() const { return m_nBells; }
  const std::string& ErrorText(int code) const;

 private:
  void QueueVoice(BS_VOICE_HANDLE handle);
  void FreeVoice(BS_VOICE_HANDLE& handle);
  // Loads the spoken numbers 1 to nBells (at most as many as there are handles) that are not
  // loaded yet, number n from file(n); one that fails is reported and stays unloaded.
  void LoadNumberVoices(std::span<BS_VOICE_HANDLE> handles, int nBells, std::string (*file)(int));

  std::vector<std::string> m_strErrors;  // texts of codes 1001.., index code - 1001
  bool m_bBlendSoftware = false;
  bool m_bMono = false;
  bool m_bBellsLoaded = false;
  int m_nBells = 6;
  int m_nPanListener = 0;
  bool m_bEngineStarted = false;
  std::array<BS_VOICE_HANDLE, PROMPT_COUNT> m_hPrompts{};
  std::array<BS_VOICE_HANDLE, kSpokenBellNumbers> m_hBellNumbers{};
  std::array<BS_VOICE_HANDLE, kShortSpokenBellNumbers> m_hShortBellNumbers{};
  int m_nPanMode = PAN_CIRCLE;
  CSoundMethodVoices m_methodVoices{*this};
};

extern CSound theSound;
// Failed blows so far; only the first three are reported.
extern int g_nRingBellFailures;
