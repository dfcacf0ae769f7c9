#pragma once
// The options the sound front end reads at each call: those of the options store, or their
// defaults while there is none (before the first document, and in tests).

#include <string>

#include "options/options.h"

namespace sound_options {

inline const OptionValues& Defaults() {
  static const OptionValues defaults;
  return defaults;
}

inline bool MonoSound() { return g_pOptions ? g_pOptions->GetMonoSound() : Defaults().bMonoSound; }
inline bool UseMidi() { return g_pOptions ? g_pOptions->GetUseMidi() : Defaults().bUseMidi; }
inline int MidiDevice() { return g_pOptions ? g_pOptions->GetMidiDevice() : Defaults().nMidiDevice; }
inline int MidiPatch() { return g_pOptions ? g_pOptions->GetMidiPatch() : Defaults().nMidiPatch; }
inline int MidiChannel() {
  return g_pOptions ? g_pOptions->GetMidiChannel() : Defaults().nMidiChannel;
}
inline std::string Scale() { return g_pOptions ? g_pOptions->GetScale() : Defaults().strScale; }
inline bool MuffledHandstroke() {
  return g_pOptions ? g_pOptions->GetMuffledHandstroke() : Defaults().bMuffledHandstroke;
}
inline bool MuffledBackstroke() {
  return g_pOptions ? g_pOptions->GetMuffledBackstroke() : Defaults().bMuffledBackstroke;
}
inline bool ReduceProgramBells() {
  return g_pOptions ? g_pOptions->GetReduceProgramBells() : Defaults().bReduceProgramBells;
}
inline bool ReduceBellVolume() {
  return g_pOptions ? g_pOptions->GetReduceBellVolume() : Defaults().bReduceBellVolume;
}
inline bool Anticlockwise() {
  return g_pOptions ? g_pOptions->GetAnticlockwise() : Defaults().bAnticlockwise;
}
inline int CallChangeMode() {
  return g_pOptions ? g_pOptions->GetCallChangeMode() : Defaults().nCallChangeMode;
}

}  // namespace sound_options
