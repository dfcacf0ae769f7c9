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
  // The fixed latency from a play's stamp to its first frame being heard: the output's own
  // latency and a margin, so that the output never has to render a frame before the command
  // for it can have arrived.
  virtual std::chrono::nanoseconds ScheduleLatency() const = 0;
  // How long after its callback a block's first frame is heard, for the callbacks that do not
  // say so themselves.
  virtual std::chrono::nanoseconds OutputLatency() const { return std::chrono::nanoseconds(0); }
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
// What a sound card adds to its own output latency to schedule with: how late a UI thread may
// be and still strike exactly.
constexpr std::chrono::milliseconds kScheduleMargin{5};
constexpr uint32_t kDefaultOutputRate = 48000;
constexpr uint32_t kDefaultFramesPerBuffer = 128;
