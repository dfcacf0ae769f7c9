#pragma once
// A bell set of short pure tones (each dies long before the next blow), and the measures that
// tell from captured sound when a blow started and at what pitch it sounds.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "wave_bytes.h"

namespace pure_tones {

constexpr int kRate = 48000;
constexpr int kLatencyMs = 10;  // the capture output's fixed scheduling latency
constexpr double kBobHz = 3000.0;

inline std::vector<int16_t> Tone(double hz, double seconds) {
  std::vector<int16_t> v(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < v.size(); ++i)
    v[i] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * hz * i / kRate));
  return v;
}

// Writes into `dir` a bell set "tones.bdf" of one 80 ms tone at A440 (pitch 69), and the Bob
// prompt "prompts/bob.wav" as a 50 ms tone at kBobHz. Paths are as the program finds them
// with `dir` as the working folder.
inline void WriteBellsAndBob(const std::string& dir) {
  wave_bytes::Write(dir + "/prompts/bob.wav",
                    wave_bytes::Pcm(wave_bytes::Samples16(Tone(kBobHz, 0.05))));
  wave_bytes::Write(dir + "/tone.wav", wave_bytes::Pcm(wave_bytes::Samples16(Tone(440.0, 0.08))));
  wave_bytes::Write(dir + "/tones.bdf", "BDF\tPure tones\ntone.wav\t69\t127\t0\n");
}

// The frequency of a MIDI pitch.
inline double PitchHz(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

// Frequency from the upward zero crossings of the first 100 ms, interpolated between frames.
inline double Frequency(const std::vector<float>& mono) {
  double first = -1, last = -1;
  int cycles = -1;
  for (size_t i = 1; i < std::min<size_t>(mono.size(), kRate / 10); ++i) {
    if (mono[i - 1] < 0 && mono[i] >= 0) {
      const double at = (i - 1) + mono[i - 1] / (mono[i - 1] - mono[i]);
      if (first < 0) first = at;
      last = at;
      ++cycles;
    }
  }
  return cycles > 0 ? cycles * kRate / (last - first) : 0;
}

// Strength of one frequency in a stretch of sound (Goertzel), 0..about 0.5 of the peak level.
inline double Strength(const std::vector<float>& mono, double hz) {
  double s1 = 0, s2 = 0;
  const double k = 2 * std::cos(2 * M_PI * hz / kRate);
  for (float x : mono) {
    const double s0 = x + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return std::sqrt(s1 * s1 + s2 * s2 - k * s1 * s2) / mono.size();
}

}  // namespace pure_tones
