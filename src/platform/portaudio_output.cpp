#include "platform/portaudio_output.h"

#include <portaudio.h>

#include <algorithm>
#include <vector>

#include "platform/audio_probes.h"
#include "platform/software_mixer.h"

namespace {

int StreamCallback(const void*, void* output, unsigned long frames,
                   const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags, void* user) {
  static_cast<PortAudioOutput*>(user)->Pull(static_cast<float*>(output),
                                            static_cast<uint32_t>(frames),
                                            time ? time->outputBufferDacTime : 0.0);
  return paContinue;
}

}  // namespace

std::unique_ptr<PortAudioOutput> PortAudioOutput::OpenDefault(std::string* why) {
  auto fail = [&](const std::string& reason) -> std::unique_ptr<PortAudioOutput> {
    if (why) *why = reason;
    return nullptr;
  };
  QuietenAudioProbes();
  if (Pa_Initialize() != paNoError) return fail("PortAudio did not start");

  std::unique_ptr<PortAudioOutput> out(new PortAudioOutput);
  // From here the destructor ends PortAudio again.
  // JACK's output when a JACK server runs (the tightest), else the default host's default.
  std::vector<PaDeviceIndex> candidates;
  const PaHostApiIndex jack = Pa_HostApiTypeIdToHostApiIndex(paJACK);
  if (jack >= 0) {
    if (const PaHostApiInfo* host = Pa_GetHostApiInfo(jack))
      if (host->defaultOutputDevice != paNoDevice) candidates.push_back(host->defaultOutputDevice);
  }
  if (Pa_GetDefaultOutputDevice() != paNoDevice) candidates.push_back(Pa_GetDefaultOutputDevice());
  if (candidates.empty()) return fail("no output device");

  out->m_framesPerBuffer = kDefaultFramesPerBuffer;
  PaStream* stream = nullptr;
  PaError err = paInvalidDevice;
  const PaDeviceInfo* info = nullptr;
  for (PaDeviceIndex device : candidates) {
    info = Pa_GetDeviceInfo(device);
    if (!info || info->maxOutputChannels < 1) continue;
    PaStreamParameters params{};
    params.device = device;
    params.channelCount = 2;
    params.sampleFormat = paFloat32;
    params.suggestedLatency = info->defaultLowOutputLatency;
    // The mixer's rate if the device takes it, else the device's own.
    for (double rate : {static_cast<double>(kDefaultOutputRate), info->defaultSampleRate}) {
      err = Pa_OpenStream(&stream, nullptr, &params, rate, out->m_framesPerBuffer, paClipOff,
                          &StreamCallback, out.get());
      if (err == paNoError) {
        out->m_rate = static_cast<uint32_t>(rate);
        break;
      }
    }
    if (err == paNoError) break;
  }
  if (err != paNoError) return fail(Pa_GetErrorText(err));
  out->m_stream = stream;
  const PaStreamInfo* si = Pa_GetStreamInfo(stream);
  out->m_deviceLatency = si ? si->outputLatency : 0.0;
  // Frames are timed by when they are heard, and the host asks for them up to its own latency
  // ahead; plays are scheduled that far ahead and a margin more, so that none has to start
  // before its command arrives even from a UI thread a few milliseconds late.
  out->m_outputLatency =
      std::chrono::nanoseconds(static_cast<int64_t>(std::max(0.0, out->m_deviceLatency) * 1e9));
  out->m_scheduleLatency = out->m_outputLatency + kScheduleMargin;
  out->m_name = info->name ? info->name : "PortAudio";
  return out;
}

PortAudioOutput::~PortAudioOutput() {
  Stop();
  if (m_stream) Pa_CloseStream(static_cast<PaStream*>(m_stream));
  Pa_Terminate();
}

bool PortAudioOutput::Start(SoftwareMixer* mixer) {
  if (!m_stream) return false;
  Stop();
  m_mixer = mixer;
  m_running = Pa_StartStream(static_cast<PaStream*>(m_stream)) == paNoError;
  return m_running;
}

void PortAudioOutput::Stop() {
  if (m_running) Pa_StopStream(static_cast<PaStream*>(m_stream));
  m_running = false;
}

void PortAudioOutput::Pull(float* stereo, uint32_t frames, double dacTime) {
  const auto now = std::chrono::steady_clock::now();
  m_callbacks.fetch_add(1, std::memory_order_relaxed);
  if (dacTime <= 0) {
    // The host API gives no timing of its own: the mixer goes by when the callbacks run.
    m_mixer->Render(stereo, frames, now);
    return;
  }
  // The DAC time is on the stream's clock; read that clock between two readings of
  // steady_clock to relate the two.
  const double streamNow = Pa_GetStreamTime(static_cast<PaStream*>(m_stream));
  const auto after = std::chrono::steady_clock::now();
  if (streamNow <= 0) {
    m_mixer->Render(stereo, frames, now);
    return;
  }
  const auto steadyNow = now + (after - now) / 2;
  const auto ahead = std::chrono::nanoseconds(static_cast<int64_t>((dacTime - streamNow) * 1e9));
  m_timedCallbacks.fetch_add(1, std::memory_order_relaxed);
  const int64_t lead = (steadyNow + ahead - now).count() + int64_t{frames} * 1'000'000'000 / m_rate;
  if (lead > m_longestLeadNs.load(std::memory_order_relaxed))
    m_longestLeadNs.store(lead, std::memory_order_relaxed);
  m_mixer->Render(stereo, frames, now, steadyNow + ahead);
}
