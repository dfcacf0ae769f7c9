#pragma once
// Where the mix goes: a sound card through PortAudio, nowhere (Null) or memory (Capture).

#include <chrono>
#include <cstdint>
#include <string>

class SoftwareMixer;

class IAudioOutput {
 public:
  virtual ~IAudioOutput() = default;
  virtual uint32_t SampleRate() const = 0;
  // The fixed latency from a play's stamp to its first frame: long enough that the output
  // never has to render a frame before the command for it can have arrived.
  virtual std::chrono::nanoseconds ScheduleLatency() const = 0;
  // Starts pulling frames from the mixer (which outlives the output's running).
  virtual bool Start(SoftwareMixer* mixer) = 0;
  virtual void Stop() = 0;
  virtual std::string Name() const = 0;
  // Whether the output takes frames on its own at the pace of real time (else its owner asks
  // for them).
  virtual bool RealTime() const { return true; }
};

// The latency every back-end schedules with unless it needs more: a UI thread late by less
// than this, less one buffer, strikes exactly.
constexpr std::chrono::milliseconds kDefaultScheduleLatency{10};
constexpr uint32_t kDefaultOutputRate = 48000;
constexpr uint32_t kDefaultFramesPerBuffer = 128;
