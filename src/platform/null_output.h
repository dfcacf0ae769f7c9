#pragma once
// The output used when no sound device opens: it keeps time, so plays start and end as they
// would, and sounds nothing.

#include <thread>

#include "platform/audio_output.h"

class NullOutput : public IAudioOutput {
 public:
  explicit NullOutput(uint32_t sampleRate = kDefaultOutputRate) : m_rate(sampleRate) {}
  ~NullOutput() override;
  uint32_t SampleRate() const override { return m_rate; }
  std::chrono::nanoseconds ScheduleLatency() const override { return kDefaultScheduleLatency; }
  bool Start(SoftwareMixer* mixer) override;
  void Stop() override;
  std::string Name() const override { return "Null"; }

 private:
  uint32_t m_rate;
  std::jthread m_thread;
};
