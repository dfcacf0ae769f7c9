// The cost of the software mixer: 32 voices sounding at once, each a 3-second recording
// retuned by its own ratio and panned, rendered offline in 128-frame blocks for 60 seconds of
// sound (every voice restarted as it ends). Prints the real-time factor on one core.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/audio_device.h"
#include "platform/capture_output.h"

int main() {
  constexpr int kVoices = 32;
  constexpr uint32_t kSampleRate = 44100;
  constexpr int kSeconds = 60;
  CaptureOutput::Options options;
  options.keep = false;
  auto out = std::make_unique<CaptureOutput>(options);
  CaptureOutput* capture = out.get();
  AudioDevice device(std::move(out));

  // A bell-like tone: a few decaying partials.
  std::vector<uint8_t> bytes;
  for (uint32_t i = 0; i < 3 * kSampleRate; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double v = 0;
    for (double f : {220.0, 440.0, 528.0, 660.0, 880.0}) v += std::sin(2 * M_PI * f * t) * std::exp(-t * f / 400);
    const auto s = static_cast<int16_t>(v / 5 * 32000);
    bytes.push_back(static_cast<uint8_t>(s & 0xFF));
    bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
  }
  std::vector<AudioBufferId> voices;
  for (int v = 0; v < kVoices; ++v) {
    const AudioBufferId b = device.CreateBuffer(PcmFormat{1, 16, kSampleRate}, bytes.data(),
                                                static_cast<uint32_t>(bytes.size()));
    device.SetFrequency(b, static_cast<uint32_t>(kSampleRate * std::pow(2.0, (v - 12) / 12.0)));
    device.SetPan(b, -2000 + 125 * v);
    device.SetVolume(b, -300);
    voices.push_back(b);
  }

  const uint32_t totalFrames = kSeconds * device.OutputRate();
  const auto start = std::chrono::steady_clock::now();
  for (uint32_t done = 0; done < totalFrames; done += 4800) {
    for (AudioBufferId b : voices)
      if (device.IsPlaying(b) != true) device.Play(b, capture->StartTime());  // due at once
    capture->RenderFrames(4800);
  }
  const double cpu = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d voices, %d s of 48 kHz stereo rendered in %.3f s: %.0f times real time\n", kVoices,
              kSeconds, cpu, kSeconds / cpu);
  return 0;
}
