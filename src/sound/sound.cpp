// Starting the engine, building the bells, ringing them and spreading them across the stereo
// field. Speaking is in sound_speech.cpp, the failure texts in sound_errors.cpp.

#include "sound/sound.h"

#include <algorithm>
#include <cmath>

#include "sound/sound_engine.h"
#include "sound/sound_options.h"
#include "sound/sound_windows.h"

CSound theSound;
int g_nRingBellFailures = 0;

namespace {

// Blows reported before further failures go unreported.
constexpr int kReportedBlowFailures = 3;
// Longest scale string handed to the engine.
constexpr size_t kMaxScaleLength = 250;

// Codes meaning the tenor pitch or bell count can't be reached with the current sound files; they
// are reported under the bare title Error.
bool IsPitchFailure(int code) {
  return code == BS_E_PITCH_NOT_COVERED || code == BS_E_DIRECTSOUND_FREQUENCY ||
         code == BS_E_PITCH_SHIFT_RANGE;
}

}  // namespace

CSound::~CSound() {
  // Withdraws the method voice set only if it is still this object's own, so a set installed by
  // another object stays, and this is done before the engine ends.
  if (&GetMethodVoices() == &m_methodVoices) SetMethodVoices(nullptr);
  Exit();
}

void CSound::Exit() {
  if (!m_bEngineStarted) return;
  GetSoundEngine().Exit();
  m_bEngineStarted = false;
  m_bBellsLoaded = false;
  // The handles die with the engine; zeroing them keeps later frees, which skip 0, from passing
  // handles of the ended engine.
  m_hPrompts.fill(0);
  m_hBellNumbers.fill(0);
  m_hShortBellNumbers.fill(0);
}

void CSound::Init(WindowHandle window, bool blendInSoftware) {
  ISoundEngine& engine = GetSoundEngine();
  m_bBlendSoftware = blendInSoftware;
  m_bMono = sound_options::MonoSound();
  const bool midi = sound_options::UseMidi();
  const int r = engine.Init(window, blendInSoftware ? BS_MIXBUF_SOFTWARE : BS_MIXBUF_STATIC, midi);
  if (r != 0) {
    ReportError("Sound is not working! (bs_init failed)", r);
    return;
  }
  for (int p = 0; p < PROMPT_COUNT; ++p) {
    const std::string stored = g_szPromptFiles[p];
    // A prompt that fails is reported by its file name alone, the part after the last backslash,
    // and left at 0, so playing it queues an empty entry that speaks nothing.
    if (const int rv = engine.RegisterVoice(stored.c_str(), &m_hPrompts[p])) {
      ReportError("bs_register_voice " + stored.substr(stored.rfind('\\') + 1) + " failed", rv);
      m_hPrompts[p] = 0;
    }
  }
  // The engine counts as started even when some prompts failed to load.
  m_bEngineStarted = true;
  SetMethodVoices(&m_methodVoices);
  if (m_hPrompts[PROMPT_QUIET]) PlayPrompt(PROMPT_QUIET);
}

void CSound::InitBells(int nBells, const std::string& bdfPath, int tenorPitch) {
  ISoundWindows& windows = GetSoundWindows();
  if (!m_bEngineStarted) {
    windows.FocusBellsView();
    return;
  }
  ISoundEngine& engine = GetSoundEngine();
  windows.BeginWaitCursor();
  bool dialog = false;
  // The load dialog is shown only for the first build with hardware mixing reported as 1, and
  // given 200 ms before the build begins.
  if (!m_bBellsLoaded && !m_bBlendSoftware && engine.HasHwMixing() == 1) {
    dialog = windows.OpenLoadDialog();
    windows.Pause(200);
  }
  // MIDI is reopened only when both the options and the engine use it, so a changed device, patch
  // or channel takes effect; a failed MIDI call reports the engine's own MIDI text.
  if (sound_options::UseMidi() && engine.UsingMidi()) {
    engine.CloseMidi();
    const int r = engine.OpenMidi(sound_options::MidiDevice(), sound_options::MidiPatch(),
                                  sound_options::MidiChannel());
    if (r == BS_E_MIDI_CALL_FAILED) ReportError(engine.MidiErrorText(), r);
    else if (r != 0) ReportError("bs_open_midi failed", r);
  }
  // The scale option is cut to 250 characters before it reaches the engine.
  const std::string scale = sound_options::Scale().substr(0, kMaxScaleLength);
  const int r = engine.InitBells(bdfPath.c_str(), nBells, tenorPitch, scale.c_str());
  if (r == 0) {
    m_nBells = nBells;
    m_bBellsLoaded = true;
    // Newly built bells carry the pans they were built with, so the listener's spread is applied
    // again.
    SetPan(m_nPanListener);
  } else {
    m_bBellsLoaded = false;
    ReportError(IsPitchFailure(r) ? "Error" : "bs_init_bells failed", r);
  }
  if (dialog) windows.CloseLoadDialog();
  windows.EndWaitCursor();
  windows.FocusBellsView();
}

void CSound::RingBell(int bell, bool manual, bool handstroke, bool backstroke) {
  if (!m_bEngineStarted || !m_bBellsLoaded) return;
  int volume = 100;
  // Example: a program's muffled handstroke with both reductions on is 93 - 7 - 2 = 84; without
  // program reduction, reduced bell volume alone takes 7, giving 100 - 7 = 93 for an open blow.
  if ((handstroke && sound_options::MuffledHandstroke()) ||
      (backstroke && sound_options::MuffledBackstroke()))
    volume = 93;
  if (sound_options::ReduceProgramBells()) {
    if (!manual) volume -= 7;
    if (sound_options::ReduceBellVolume()) volume -= 2;
  } else if (sound_options::ReduceBellVolume()) {
    volume -= 7;
  }
  ISoundEngine& engine = GetSoundEngine();
  engine.ChangeVolume(bell, volume);
  if (const int r = engine.RingBell(bell)) {
    // The count is global and not reset here, so after three failed blows no more are reported for
    // the rest of the run.
    if (++g_nRingBellFailures <= kReportedBlowFailures) ReportError("bs_ring_bell failed", r);
  }
}

void CSound::SetPan(int listener) {
  if (!m_bEngineStarted || !m_bBellsLoaded) return;
  const int n = m_nBells;
  const bool anticlockwise = sound_options::Anticlockwise();
  // Circle pans scale a sine by 150 per bell up to 1500, stepping a full turn over n bells from
  // half a step in; line pans run evenly from -750 to 750. Example n = 6: spread 900, first angle
  // 0.524 so the first pan is 450; line step 300 gives -750, -450, ... 750.
  const double spread = std::min(150.0 * n, 1500.0);
  const double step = 6.283185307 / n;
  double angle = 0.5 * step;
  int lineStart = -750;
  int lineStep = n > 1 ? 1500 / (n - 1) : 0;
  if (anticlockwise) {
    lineStart = 750;
    lineStep = -lineStep;
  }
  // A bell counted on from the listener, whatever listener is stored.
  const auto around = [n](int from, int i) { return ((from + i) % n + n) % n; };
  ISoundEngine& engine = GetSoundEngine();
  for (int i = 0; i < n; ++i) {
    int bell = i;
    int pan = 0;
    if (m_bMono) {
      // every bell in the middle
    } else if (m_nPanMode == PAN_CIRCLE) {
      // The circle starts at the listener's own bell; the crescent below starts one past it, and
      // the line always starts at bell 0.
      bell = around(listener, i);
      pan = static_cast<int>(spread * std::sin(angle));
    } else if (m_nPanMode == PAN_LINE) {
      pan = lineStart + i * lineStep;
    } else {
      bell = around(listener + 1, i);
      pan = lineStart + i * lineStep;
    }
    angle += anticlockwise ? step : -step;
    if (const int r = engine.ChangePan(bell, pan)) {
      ReportError("bs_change_pan failed", r);
      // Stops at the first failure so a broken engine gives one message, not one per bell.
      break;
    }
  }
  // Stored even after a failure, so SetPanMode and SetMono respread around the same bell; with no
  // bells built the listener is not stored.
  m_nPanListener = listener;
}

void CSound::SetPanMode(int mode) {
  if (mode == m_nPanMode) return;
  m_nPanMode = mode;
  SetPan(m_nPanListener);
}

void CSound::SetMono(bool mono) {
  m_bMono = mono;
  SetPan(m_nPanListener);
}
