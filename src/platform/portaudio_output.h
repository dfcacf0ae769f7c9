#pragma once
// The sound card, through a PortAudio output stream on the default output device (JACK's when
// a JACK server runs, else the default of the default host API, ALSA on Linux).

#include <atomic>
#include <memory>

#include "platform/audio_output.h"

class PortAudioOutput : public IAudioOutput {
 public:
  // Opens the stream (not yet running); nullptr with a reason when no output device opens.
  static std::unique_ptr<PortAudioOutput> OpenDefault(std::string* why = nullptr);
  ~PortAudioOutput() override;

  uint32_t SampleRate() const override { return m_rate; }
  std::chrono::nanoseconds ScheduleLatency() const override { return m_scheduleLatency; }
  std::chrono::nanoseconds OutputLatency() const override { return m_outputLatency; }
  bool Start(SoftwareMixer* mixer) override;
  void Stop() override;
  std::string Name() const override { return m_name; }
  // The output latency the device reported for the open stream, in seconds.
  double DeviceLatency() const { return m_deviceLatency; }
  uint32_t FramesPerBuffer() const { return m_framesPerBuffer; }
  // For the latency benchmark: callbacks so far, how many of them the host told when their
  // frames are heard, and the longest it was from such a callback to its last frame heard.
  int64_t Callbacks() const { return m_callbacks.load(std::memory_order_relaxed); }
  int64_t TimedCallbacks() const { return m_timedCallbacks.load(std::memory_order_relaxed); }
  std::chrono::nanoseconds LongestLead() const {
    return std::chrono::nanoseconds(m_longestLeadNs.load(std::memory_order_relaxed));
  }
  // The stream's callback: mixes the next frames, whose first is heard at `dacTime` on the
  // stream's clock (0 when the host API does not say).
  void Pull(float* stereo, uint32_t frames, double dacTime);

 private:
  PortAudioOutput() = default;

  void* m_stream = nullptr;
  SoftwareMixer* m_mixer = nullptr;
  uint32_t m_rate = 0;
  uint32_t m_framesPerBuffer = 0;
  double m_deviceLatency = 0;
  std::chrono::nanoseconds m_outputLatency{0};
  std::chrono::nanoseconds m_scheduleLatency{0};
  std::string m_name;
  bool m_running = false;
  std::atomic<int64_t> m_callbacks{0}, m_timedCallbacks{0}, m_longestLeadNs{0};
};
