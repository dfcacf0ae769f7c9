#pragma once
// An output that renders into memory (and can save it as a WAVE file), for tests and
// benchmarks: either on demand, as fast as asked, or on a thread of its own at the pace of a
// real sound card.

#include <string>
#include <thread>
#include <vector>

#include "platform/audio_output.h"
#include "platform/clock.h"
#include "platform/software_mixer.h"

class CaptureOutput : public IAudioOutput {
 public:
  struct Options {
    uint32_t sampleRate = kDefaultOutputRate;
    uint32_t framesPerBuffer = kDefaultFramesPerBuffer;
    std::chrono::nanoseconds latency = kDefaultScheduleLatency;
    bool realTime = false;  // render on a thread at real-time pace
    // When not real time: the instant at which frame 0 sounds (default: GetTimeMs() 0).
    SteadyTime start = GetTimeBase();
    size_t maxFrames = 48000 * 60;  // frames kept; later ones are rendered and dropped
    bool keep = true;                // keep the frames at all
  };

  CaptureOutput() : CaptureOutput(Options{}) {}
  explicit CaptureOutput(const Options& options);
  ~CaptureOutput() override;

  uint32_t SampleRate() const override { return m_options.sampleRate; }
  std::chrono::nanoseconds ScheduleLatency() const override { return m_options.latency; }
  bool Start(SoftwareMixer* mixer) override;
  void Stop() override;
  std::string Name() const override { return "Capture"; }
  bool RealTime() const override { return m_options.realTime; }

  // On demand only: renders the next `frames` frames.
  void RenderFrames(uint32_t frames);
  // The instant at which frame 0 is produced.
  SteadyTime StartTime() const { return m_start; }
  // Interleaved stereo frames kept so far (read once a real-time capture has stopped).
  const std::vector<float>& Samples() const { return m_samples; }
  size_t FrameCount() const { return m_samples.size() / 2; }
  void Clear() { m_samples.clear(); }
  // Writes the kept frames as a 16-bit stereo PCM WAVE file.
  bool WriteWaveFile(const std::string& path) const;

 private:
  void RenderBlock(uint32_t frames, SteadyTime at);

  Options m_options;
  SoftwareMixer* m_mixer = nullptr;
  SteadyTime m_start;
  int64_t m_frame = 0;
  std::vector<float> m_block;
  std::vector<float> m_samples;
  std::jthread m_thread;
};
