#include "platform/software_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr size_t kQueueCapacity = 4096;
// Samples are kept as floats with one silent frame before and three after, so the four-point
// interpolation never reads outside the block.
constexpr uint32_t kPadBefore = 1, kPadAfter = 3;
// Readings further than this from the mapping for kAwaySeconds of output (and at least
// kAwayReadings of them) mean the output lost or gained time (an underrun, a stall, a new
// output): the mapping starts again from them. A single reading never moves it that far.
constexpr double kAwayNs = 4e6;
constexpr double kAwaySeconds = 0.05;
constexpr int kAwayReadings = 3;

float HundredthsDbToGain(int hundredths) {
  if (hundredths <= SoftwareMixer::kMinVolume) return 0.0f;
  return static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}

int64_t ToNs(SteadyTime t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

}  // namespace

struct SoftwareMixer::ControlSlot {
  AudioBufferId id = 0;  // 0: free
  std::unique_ptr<float[]> samples;
  uint32_t frames = 0;
  uint8_t channels = 1;
  uint32_t frequency = 0;
  int pan = 0;
  int volume = 0;
  uint32_t lastPlay = 0;
  uint32_t stoppedPlay = 0;
  bool releasing = false;
};

struct SoftwareMixer::Voice {
  // The sound now sounding.
  bool sounding = false;
  const float* data = nullptr;
  uint32_t frames = 0;
  uint8_t channels = 1;
  double pos = 0;
  double step = 1;
  float gainLeft = 1, gainRight = 1;
  // Plays waiting for their start frames, earliest first; each cuts the sound before it.
  static constexpr int kMaxPending = 4;
  struct Pending {
    int64_t startFrame;
    const float* data;
    uint32_t frames;
    uint8_t channels;
  };
  Pending pending[kMaxPending];
  int pendingCount = 0;
  uint32_t lastPlay = 0;  // the latest play command for this buffer
  // The buffer's settings, which the next play starts with.
  double setStep = 1;
  float setLeft = 1, setRight = 1;
  int activeIndex = -1;
};

SoftwareMixer::SoftwareMixer(uint32_t outputRate, std::chrono::nanoseconds latency,
                             std::chrono::nanoseconds outputLatency)
    : m_rate(outputRate),
      m_latency(latency),
      m_outputLatencyNs(static_cast<double>(outputLatency.count())),
      m_slots(new ControlSlot[kMaxBuffers]),
      m_queue(kQueueCapacity),
      m_ended(new std::atomic<uint32_t>[kMaxBuffers]),
      m_voices(new Voice[kMaxBuffers]),
      m_active(new uint16_t[kMaxBuffers]) {
  for (int i = 0; i < kMaxBuffers; ++i) m_ended[i].store(0, std::memory_order_relaxed);
  m_pendingFree.reserve(kMaxBuffers);
}

SoftwareMixer::~SoftwareMixer() = default;

// ---------------------------------------------------------------- control side

SoftwareMixer::ControlSlot* SoftwareMixer::Find(AudioBufferId id) {
  if (id == 0) return nullptr;
  ControlSlot& s = m_slots[(id - 1) % kMaxBuffers];
  return s.id == id && !s.releasing ? &s : nullptr;
}

const SoftwareMixer::ControlSlot* SoftwareMixer::Find(AudioBufferId id) const {
  return const_cast<SoftwareMixer*>(this)->Find(id);
}

bool SoftwareMixer::PushLocked(const Command& c) {
  if (!m_queue.Push(c)) return false;
  ++m_pushed;
  return true;
}

void SoftwareMixer::ReclaimLocked() {
  const uint64_t consumed = m_consumed.load(std::memory_order_acquire);
  auto done = std::remove_if(m_pendingFree.begin(), m_pendingFree.end(), [&](const PendingFree& p) {
    if (p.after > consumed) return false;
    m_slots[p.slot] = ControlSlot{};
    return true;
  });
  m_pendingFree.erase(done, m_pendingFree.end());
}

AudioBufferId SoftwareMixer::CreateBuffer(const PcmFormat& format, const uint8_t* data,
                                          uint32_t bytes) {
  if (format.channels != 1 && format.channels != 2) return 0;
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return 0;
  if (format.samplesPerSec < kMinFrequency || format.samplesPerSec > kMaxFrequency) return 0;
  const uint32_t frameBytes = static_cast<uint32_t>(format.channels * format.bitsPerSample / 8);
  const uint32_t frames = bytes / frameBytes;
  if (frames == 0 || !data) return 0;

  std::lock_guard lock(m_control);
  ReclaimLocked();
  // Ids count up and pick the slot they name, so a stale id never reaches a newer buffer.
  uint16_t slot = 0;
  bool found = false;
  for (int tries = 0; tries < kMaxBuffers && !found; ++tries) {
    const AudioBufferId candidate = m_nextId++;
    if (m_nextId == 0) m_nextId = 1;
    slot = static_cast<uint16_t>((candidate - 1) % kMaxBuffers);
    if (m_slots[slot].id == 0) {
      m_slots[slot].id = candidate;
      found = true;
    }
  }
  if (!found) return 0;

  ControlSlot& s = m_slots[slot];
  const size_t count = (static_cast<size_t>(frames) + kPadBefore + kPadAfter) * format.channels;
  s.samples.reset(new (std::nothrow) float[count]);
  if (!s.samples) {
    s = ControlSlot{};
    return 0;
  }
  float* out = s.samples.get();
  std::fill(out, out + count, 0.0f);
  out += kPadBefore * format.channels;
  const size_t values = static_cast<size_t>(frames) * format.channels;
  if (format.bitsPerSample == 8) {
    for (size_t i = 0; i < values; ++i) out[i] = (static_cast<int>(data[i]) - 128) / 128.0f;
  } else {
    for (size_t i = 0; i < values; ++i) {
      const int16_t v = static_cast<int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
      out[i] = v / 32768.0f;
    }
  }
  s.frames = frames;
  s.channels = static_cast<uint8_t>(format.channels);
  s.frequency = format.samplesPerSec;
  s.pan = 0;
  s.volume = 0;
  if (!SendSettingsLocked(slot)) {
    s = ControlSlot{};
    return 0;
  }
  return s.id;
}

bool SoftwareMixer::SendSettingsLocked(uint16_t slot) {
  const ControlSlot& s = m_slots[slot];
  Command c;
  c.type = CommandType::Settings;
  c.slot = slot;
  c.step = static_cast<double>(s.frequency) / m_rate;
  const int left = s.pan > 0 ? -s.pan : 0;
  const int right = s.pan < 0 ? s.pan : 0;
  c.gainLeft = HundredthsDbToGain(s.volume + left);
  c.gainRight = HundredthsDbToGain(s.volume + right);
  return PushLocked(c);
}

bool SoftwareMixer::ReleaseBuffer(AudioBufferId id) {
  std::lock_guard lock(m_control);
  ControlSlot* s = Find(id);
  if (!s) return false;
  const uint16_t slot = static_cast<uint16_t>(s - m_slots.get());
  Command c;
  c.type = CommandType::Release;
  c.slot = slot;
  if (!PushLocked(c)) return false;
  s->releasing = true;
  m_pendingFree.push_back(PendingFree{slot, m_pushed});
  ReclaimLocked();
  return true;
}

bool SoftwareMixer::SetFrequency(AudioBufferId id, uint32_t hz) {
  std::lock_guard lock(m_control);
  ControlSlot* s = Find(id);
  if (!s || hz < kMinFrequency || hz > kMaxFrequency) return false;
  const uint32_t old = s->frequency;
  s->frequency = hz;
  if (SendSettingsLocked(static_cast<uint16_t>(s - m_slots.get()))) return true;
  s->frequency = old;
  return false;
}

bool SoftwareMixer::SetPan(AudioBufferId id, int pan) {
  std::lock_guard lock(m_control);
  ControlSlot* s = Find(id);
  if (!s || pan < kMinPan || pan > kMaxPan) return false;
  const int old = s->pan;
  s->pan = pan;
  if (SendSettingsLocked(static_cast<uint16_t>(s - m_slots.get()))) return true;
  s->pan = old;
  return false;
}

bool SoftwareMixer::SetVolume(AudioBufferId id, int volume) {
  std::lock_guard lock(m_control);
  ControlSlot* s = Find(id);
  if (!s || volume < kMinVolume || volume > kMaxVolume) return false;
  const int old = s->volume;
  s->volume = volume;
  if (SendSettingsLocked(static_cast<uint16_t>(s - m_slots.get()))) return true;
  s->volume = old;
  return false;
}

bool SoftwareMixer::Play(AudioBufferId id, SteadyTime when) {
  std::lock_guard lock(m_control);
  ControlSlot* s = Find(id);
  if (!s) return false;
  Command c;
  c.type = CommandType::Play;
  c.slot = static_cast<uint16_t>(s - m_slots.get());
  c.play = m_nextPlay++;
  if (m_nextPlay == 0) m_nextPlay = 1;
  c.whenNs = ToNs(when);
  c.data = s->samples.get();
  c.frames = s->frames;
  c.channels = s->channels;
  if (!PushLocked(c)) return false;
  s->lastPlay = c.play;
  return true;
}

bool SoftwareMixer::Stop(AudioBufferId id) {
  std::lock_guard lock(m_control);
  ControlSlot* s = Find(id);
  if (!s) return false;
  Command c;
  c.type = CommandType::Stop;
  c.slot = static_cast<uint16_t>(s - m_slots.get());
  if (!PushLocked(c)) return false;
  s->stoppedPlay = s->lastPlay;
  return true;
}

std::optional<bool> SoftwareMixer::IsPlaying(AudioBufferId id) const {
  std::lock_guard lock(m_control);
  const ControlSlot* s = Find(id);
  if (!s) return std::nullopt;
  const size_t slot = static_cast<size_t>(s - m_slots.get());
  return s->lastPlay != 0 && s->lastPlay != s->stoppedPlay &&
         m_ended[slot].load(std::memory_order_acquire) != s->lastPlay;
}

std::optional<uint32_t> SoftwareMixer::GetFrequency(AudioBufferId id) const {
  std::lock_guard lock(m_control);
  const ControlSlot* s = Find(id);
  if (!s) return std::nullopt;
  return s->frequency;
}

// ---------------------------------------------------------------- output side

void SoftwareMixer::Render(float* stereo, uint32_t frames, SteadyTime callbackTime,
                           std::optional<SteadyTime> heardTime) {
  m_silent = false;
  Process(stereo, frames, callbackTime, heardTime);
}

void SoftwareMixer::Advance(uint32_t frames, SteadyTime callbackTime,
                            std::optional<SteadyTime> heardTime) {
  m_silent = true;
  Process(nullptr, frames, callbackTime, heardTime);
}

void SoftwareMixer::AnchorClock(double reading, bool hostTiming) {
  m_clockSet = true;
  m_hostTiming = hostTiming;
  m_offsetNs = m_minPrevious = m_minCurrent = reading;
  m_sumPrevious = m_sumCurrent = 0;
  m_countPrevious = m_countCurrent = 0;
  m_spanFrames = 0;
  m_awaySince = -1;
}

void SoftwareMixer::UpdateClock(uint32_t frames, SteadyTime callbackTime,
                                std::optional<SteadyTime> heardTime) {
  // The output's own clock (its frame counter) is the master; each callback gives a reading
  // of when frame 0 is heard on steady_clock.
  const int64_t callbackNs = ToNs(callbackTime);
  // Some back-ends ask for a host period as a burst of back-to-back callbacks. Only the first
  // of a burst runs when its frames are wanted; the others ask for theirs ahead of time, so
  // their times say nothing new (and host timing repeated across a burst would mislead).
  const bool inBurst =
      m_clockSet && static_cast<double>(callbackNs - m_lastCallbackNs) <
                        0.5e9 * m_lastBlockFrames / m_rate;
  m_lastCallbackNs = callbackNs;
  m_lastBlockFrames = frames;
  const bool hostTiming = heardTime.has_value();
  if (m_clockSet && hostTiming != m_hostTiming) m_clockSet = false;
  if (!m_clockSet) m_baseNs = hostTiming ? ToNs(*heardTime) : callbackNs;

  const double frameNs = static_cast<double>(m_frame) * 1e9 / m_rate;
  const double reading =
      (hostTiming ? static_cast<double>(ToNs(*heardTime) - m_baseNs)
                  : static_cast<double>(callbackNs - m_baseNs) + m_outputLatencyNs) -
      frameNs;
  if (!m_clockSet) AnchorClock(reading, hostTiming);

  if (!inBurst) {
    // Callback times are late by their wake-up jitter, never early, so the earliest reading
    // of the last half second or so is the truest; host timing is as likely early as late,
    // so it is averaged. Either way a slow drift between the two clocks is followed.
    const double off = reading - m_offsetNs;
    const int side = off > kAwayNs ? 1 : (hostTiming && off < -kAwayNs ? -1 : 0);
    if (side == 0) {
      m_awaySince = -1;
      m_minCurrent = std::min(m_minCurrent, reading);
      m_sumCurrent += reading;
      ++m_countCurrent;
    } else {
      if (m_awaySince < 0 || side != m_awaySide) {
        m_awaySince = m_frame;
        m_awaySide = side;
        m_awayMin = reading;
        m_awaySum = 0;
        m_awayCount = 0;
      }
      m_awayMin = std::min(m_awayMin, reading);
      m_awaySum += reading;
      ++m_awayCount;
      if (m_awayCount >= kAwayReadings && m_frame - m_awaySince >= kAwaySeconds * m_rate) {
        const double sum = m_awaySum, count = m_awayCount;
        AnchorClock(hostTiming ? sum / count : m_awayMin, hostTiming);
        m_sumCurrent = sum;
        m_countCurrent = static_cast<int>(count);
      }
    }
    if (hostTiming) {
      const int count = m_countPrevious + m_countCurrent;
      if (count > 0) m_offsetNs = (m_sumPrevious + m_sumCurrent) / count;
    } else if (const double earliest = std::min(m_minPrevious, m_minCurrent);
               std::isfinite(earliest)) {
      m_offsetNs = earliest;
    }
  }
  m_spanFrames += frames;
  if (m_spanFrames >= m_rate / 2) {
    m_minPrevious = m_minCurrent;
    m_minCurrent = std::numeric_limits<double>::infinity();
    m_sumPrevious = m_sumCurrent;
    m_countPrevious = m_countCurrent;
    m_sumCurrent = 0;
    m_countCurrent = 0;
    m_spanFrames = 0;
  }
}

void SoftwareMixer::Activate(uint16_t slot) {
  Voice& v = m_voices[slot];
  if (v.activeIndex >= 0) return;
  v.activeIndex = m_activeCount;
  m_active[m_activeCount++] = slot;
}

void SoftwareMixer::Deactivate(uint16_t slot) {
  Voice& v = m_voices[slot];
  if (v.activeIndex < 0) return;
  const uint16_t last = m_active[--m_activeCount];
  m_active[v.activeIndex] = last;
  m_voices[last].activeIndex = v.activeIndex;
  v.activeIndex = -1;
}

void SoftwareMixer::Apply(const Command& c) {
  Voice& v = m_voices[c.slot];
  switch (c.type) {
    case CommandType::Settings:
      v.setStep = c.step;
      v.setLeft = c.gainLeft;
      v.setRight = c.gainRight;
      // A sound waiting to start takes the new settings when it starts; until then the old
      // sound keeps its own.
      if (v.sounding && v.pendingCount == 0) {
        v.step = c.step;
        v.gainLeft = c.gainLeft;
        v.gainRight = c.gainRight;
      }
      break;
    case CommandType::Play: {
      const double startNs = static_cast<double>(c.whenNs - m_baseNs) +
                             static_cast<double>(m_latency.count()) - m_offsetNs;
      const int64_t start = static_cast<int64_t>(std::llround(startNs * m_rate / 1e9));
      // A play that comes too late starts at once.
      const Voice::Pending p{std::max(start, m_frame), c.data, c.frames, c.channels};
      v.lastPlay = c.play;
      if (v.pendingCount == Voice::kMaxPending) --v.pendingCount;  // the latest gives way
      int at = v.pendingCount++;
      for (; at > 0 && v.pending[at - 1].startFrame > p.startFrame; --at) v.pending[at] = v.pending[at - 1];
      v.pending[at] = p;
      Activate(c.slot);
      break;
    }
    case CommandType::Stop:
      v.sounding = false;
      v.pendingCount = 0;
      Deactivate(c.slot);
      break;
    case CommandType::Release:
      Deactivate(c.slot);
      v = Voice{};
      break;
  }
}

void SoftwareMixer::Process(float* stereo, uint32_t frames, SteadyTime callbackTime,
                            std::optional<SteadyTime> heardTime) {
  UpdateClock(frames, callbackTime, heardTime);
  Command c;
  uint64_t consumed = 0;
  while (m_queue.Pop(&c)) {
    Apply(c);
    ++consumed;
  }
  if (consumed) m_consumed.fetch_add(consumed, std::memory_order_acq_rel);

  if (stereo) std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.0f);
  for (int i = 0; i < m_activeCount;) {
    const uint16_t slot = m_active[i];
    Voice& v = m_voices[slot];
    MixVoice(v, stereo, frames);
    if (!v.sounding && v.pendingCount == 0)
      Deactivate(slot);  // the last active voice moves into place i
    else
      ++i;
  }
  if (stereo) {
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i)
      stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
  }
  m_frame += frames;
  m_framesDone.store(m_frame, std::memory_order_release);
}

void SoftwareMixer::Finish(Voice& v) {
  v.sounding = false;
  // The buffer is done with every play asked of it once nothing sounds or waits; a play cut
  // by another never counts as the last one.
  if (v.pendingCount == 0) m_ended[&v - m_voices.get()].store(v.lastPlay, std::memory_order_release);
}

void SoftwareMixer::MixVoice(Voice& v, float* stereo, uint32_t frames) {
  uint32_t done = 0;
  while (v.pendingCount > 0 && v.pending[0].startFrame - m_frame < static_cast<int64_t>(frames)) {
    const Voice::Pending p = v.pending[0];
    const int64_t rel = p.startFrame - m_frame;
    const uint32_t at = std::max(done, rel <= 0 ? 0u : static_cast<uint32_t>(rel));
    // Still waiting while the sound before it runs out, so that that one is not taken as the
    // buffer's last.
    MixRange(v, stereo, done, at);
    done = at;
    std::copy(v.pending + 1, v.pending + v.pendingCount, v.pending);
    --v.pendingCount;
    // The play starts here from the beginning, cutting whatever still sounded.
    v.sounding = true;
    v.data = p.data;
    v.frames = p.frames;
    v.channels = p.channels;
    v.pos = 0;
    v.step = v.setStep;
    v.gainLeft = v.setLeft;
    v.gainRight = v.setRight;
  }
  MixRange(v, stereo, done, frames);
}

namespace {

// Four-point (Catmull-Rom) interpolation between x0 and x1 at fraction t.
inline float Interpolate(float xm1, float x0, float x1, float x2, float t) {
  const float c1 = 0.5f * (x1 - xm1);
  const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
  const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
  return ((c3 * t + c2) * t + c1) * t + x0;
}

}  // namespace

void SoftwareMixer::MixRange(Voice& v, float* stereo, uint32_t from, uint32_t to) {
  if (!v.sounding || from >= to) return;
  const double end = static_cast<double>(v.frames);
  const uint32_t count = to - from;
  if (m_silent || !stereo) {
    // Keeping time only: where would the sound be after these frames?
    const double left = (end - v.pos) / v.step;
    if (left <= count) {
      Finish(v);
    } else {
      v.pos += v.step * count;
    }
    return;
  }
  float* out = stereo + 2 * static_cast<size_t>(from);
  double pos = v.pos;
  const double step = v.step;
  const float gl = v.gainLeft, gr = v.gainRight;
  uint32_t i = 0;
  if (v.channels == 1) {
    const float* d = v.data;  // d[k] is frame k-1
    for (; i < count && pos < end; ++i) {
      const auto k = static_cast<uint32_t>(pos);
      const float t = static_cast<float>(pos - k);
      const float s = Interpolate(d[k], d[k + 1], d[k + 2], d[k + 3], t);
      out[2 * i] += s * gl;
      out[2 * i + 1] += s * gr;
      pos += step;
    }
  } else {
    const float* d = v.data;
    for (; i < count && pos < end; ++i) {
      const auto k = static_cast<uint32_t>(pos);
      const float t = static_cast<float>(pos - k);
      const float* p = d + 2 * static_cast<size_t>(k);
      out[2 * i] += Interpolate(p[0], p[2], p[4], p[6], t) * gl;
      out[2 * i + 1] += Interpolate(p[1], p[3], p[5], p[7], t) * gr;
      pos += step;
    }
  }
  v.pos = pos;
  if (pos >= end) Finish(v);
}
