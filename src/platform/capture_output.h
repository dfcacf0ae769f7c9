#pragma once
// An output that renders into memory (and can save it as a WAVE file), for tests and
// benchmarks: either on demand, as fast as asked, or on a thread of its own at the pace of a
// real sound card. Frame f sounds at StartTime() + f / rate. It can behave like the awkward
// back-ends too: late wake-ups, a host period delivered as a burst of back-to-back callbacks,
// and host timing (the instant each block sounds) given or not.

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
    // A host period of this many frames is asked for at its start as back-to-back callbacks
    // of framesPerBuffer each (0: each callback comes when its own frames are due).
    uint32_t periodFrames = 0;
    // Each wake-up comes late by a random amount below this.
    std::chrono::nanoseconds wakeJitter{0};
    uint32_t jitterSeed = 1;
    // Each callback is told when its first frame sounds, as a host that gives DAC times does.
    bool reportDacTime = false;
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
  SteadyTime FrameTime(int64_t frame) const;
  // The frames asked for at one wake-up: the rest of the period, or one callback's worth.
  uint32_t FramesThisWake() const;
  std::chrono::nanoseconds NextJitter();
  void RenderBlock(uint32_t frames, SteadyTime callbackTime);

  Options m_options;
  SoftwareMixer* m_mixer = nullptr;
  SteadyTime m_start;
  int64_t m_frame = 0;
  uint32_t m_seed = 1;
  SteadyTime m_wake;         // on demand: when the callbacks now under way were asked for
  int64_t m_wakeEnd = 0;     // on demand: the frame at which the next wake-up comes
  std::vector<float> m_block;
  std::vector<float> m_samples;
  std::jthread m_thread;
};
