#pragma once
// Our own mixer of "sound buffers": each buffer holds one PCM sample with its own playback
// frequency, pan and volume, and plays from its start when told to. The output thread (an
// audio callback) renders the mix; the control side reaches it only through a lock-free
// command queue, so rendering never locks and never allocates.
//
// Every play is stamped with the time it is meant to sound. The mixer starts it at the frame
// that is heard at exactly that instant plus one fixed latency, so a caller that is late by
// less than the latency still strikes the sound at the right frame. Which frame is heard
// when comes from the host's own timing where the output gives it (the instant each block
// reaches the converter), else from the times the output's callbacks run, filtered so that
// neither late wake-ups nor a period asked for as a burst of callbacks can move a start.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/spsc_queue.h"

using AudioBufferId = uint32_t;  // 0 means no buffer
using SteadyTime = std::chrono::steady_clock::time_point;

struct PcmFormat {
  int channels = 1;        // 1 or 2
  int bitsPerSample = 16;  // 8 (unsigned) or 16 (signed)
  uint32_t samplesPerSec = 44100;
};

class SoftwareMixer {
 public:
  // Playback frequencies accepted, in Hz (the range of the classic sound-buffer model). A buffer
  // can thus be retuned from its recorded rate by any factor that keeps it inside this range.
  static constexpr uint32_t kMinFrequency = 100;
  static constexpr uint32_t kMaxFrequency = 200000;
  // Pan: -10000 (left only) .. 10000 (right only); volume: -10000 (silent) .. 0 (full), both in
  // hundredths of a decibel. The side away from the pan is attenuated by the pan's amount.
  static constexpr int kMinPan = -10000, kMaxPan = 10000;
  static constexpr int kMinVolume = -10000, kMaxVolume = 0;
  static constexpr int kMaxBuffers = 1024;

  // `outputLatency`: how long after its callback a block's first frame is heard, for outputs
  // that do not say when each block is heard.
  SoftwareMixer(uint32_t outputRate, std::chrono::nanoseconds latency,
                std::chrono::nanoseconds outputLatency = std::chrono::nanoseconds(0));
  virtual ~SoftwareMixer();
  SoftwareMixer(const SoftwareMixer&) = delete;
  SoftwareMixer& operator=(const SoftwareMixer&) = delete;

  uint32_t OutputRate() const { return m_rate; }
  std::chrono::nanoseconds Latency() const { return m_latency; }

  // --- Control side (the UI thread; calls from several threads are serialised).
  // Copies the data; 0 when the format is not one the mixer plays or no slot is free.
  AudioBufferId CreateBuffer(const PcmFormat& format, const uint8_t* data, uint32_t bytes);
  bool ReleaseBuffer(AudioBufferId id);
  bool SetFrequency(AudioBufferId id, uint32_t hz);
  bool SetPan(AudioBufferId id, int pan);
  bool SetVolume(AudioBufferId id, int volume);
  // Plays from the start at `when` plus the latency; a buffer still sounding is cut there.
  bool Play(AudioBufferId id, SteadyTime when);
  bool Stop(AudioBufferId id);
  // Whether the buffer plays (a play waiting for its start counts); nullopt for no such buffer.
  std::optional<bool> IsPlaying(AudioBufferId id) const;
  std::optional<uint32_t> GetFrequency(AudioBufferId id) const;

  // --- Output side (one thread at a time; never locks or allocates).
  // Mixes the next `frames` stereo frames (interleaved floats), asked for by a callback that
  // ran at `callbackTime`; `heardTime`, where the host gives it, is when their first frame
  // reaches the converter.
  void Render(float* stereo, uint32_t frames, SteadyTime callbackTime,
              std::optional<SteadyTime> heardTime = std::nullopt);
  // Keeps time without producing sound: plays start and end as they would.
  void Advance(uint32_t frames, SteadyTime callbackTime,
               std::optional<SteadyTime> heardTime = std::nullopt);
  int64_t FramesDone() const { return m_framesDone.load(std::memory_order_acquire); }

 private:
  enum class CommandType : uint8_t { Play, Stop, Release, Settings };
  struct Command {
    CommandType type = CommandType::Stop;
    uint16_t slot = 0;
    uint8_t channels = 1;
    uint32_t play = 0;
    uint32_t frames = 0;
    int64_t whenNs = 0;
    const float* data = nullptr;
    double step = 1.0;
    float gainLeft = 1.0f, gainRight = 1.0f;
  };
  struct ControlSlot;
  struct Voice;

  ControlSlot* Find(AudioBufferId id);
  const ControlSlot* Find(AudioBufferId id) const;
  bool PushLocked(const Command& c);
  bool SendSettingsLocked(uint16_t slot);
  void ReclaimLocked();

  void Process(float* stereo, uint32_t frames, SteadyTime callbackTime,
               std::optional<SteadyTime> heardTime);
  void UpdateClock(uint32_t frames, SteadyTime callbackTime, std::optional<SteadyTime> heardTime);
  void AnchorClock(double reading, bool hostTiming);
  void Apply(const Command& c);
  void Activate(uint16_t slot);
  void Deactivate(uint16_t slot);
  void MixVoice(Voice& v, float* stereo, uint32_t frames);
  void Finish(Voice& v);
  void MixRange(Voice& v, float* stereo, uint32_t from, uint32_t to);

  const uint32_t m_rate;
  const std::chrono::nanoseconds m_latency;
  const double m_outputLatencyNs;

  // Control side.
  mutable std::mutex m_control;
  std::unique_ptr<ControlSlot[]> m_slots;
  uint32_t m_nextId = 1;
  uint32_t m_nextPlay = 1;
  uint64_t m_pushed = 0;
  struct PendingFree {
    uint16_t slot;
    uint64_t after;  // free once this many commands have been consumed
  };
  std::vector<PendingFree> m_pendingFree;

  // Shared.
  SpscQueue<Command> m_queue;
  std::atomic<uint64_t> m_consumed{0};
  std::unique_ptr<std::atomic<uint32_t>[]> m_ended;  // per slot: the last play, once all ran out
  std::atomic<int64_t> m_framesDone{0};

  // Output side.
  std::unique_ptr<Voice[]> m_voices;
  std::unique_ptr<uint16_t[]> m_active;
  int m_activeCount = 0;
  int64_t m_frame = 0;
  // The clock: readings are the steady time (ns, from m_baseNs) at which frame 0 is heard, as
  // one callback's timing gives it. They are gathered in spans of half a second; the mapping
  // follows the last two spans.
  bool m_clockSet = false;
  bool m_hostTiming = false;  // readings from the host's own timing, not from callback times
  int64_t m_baseNs = 0;
  double m_offsetNs = 0;  // the mapping: when frame 0 is heard, from m_baseNs
  double m_minPrevious = 0, m_minCurrent = 0;  // callback times: earliest reading of each span
  double m_sumPrevious = 0, m_sumCurrent = 0;  // host timing: the mean of each span
  int m_countPrevious = 0, m_countCurrent = 0;
  uint32_t m_spanFrames = 0;
  int64_t m_lastCallbackNs = 0;
  uint32_t m_lastBlockFrames = 0;
  // Readings away from the mapping, all to one side, since this frame (-1: none): once they
  // persist the output has lost or gained time and the mapping starts again from them.
  int64_t m_awaySince = -1;
  int m_awaySide = 0;
  double m_awayMin = 0, m_awaySum = 0;
  int m_awayCount = 0;
  bool m_silent = false;
};
