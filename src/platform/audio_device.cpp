#include "platform/audio_device.h"

#include <atomic>
#include <cstdlib>

#include "platform/capture_file_output.h"
#include "platform/null_output.h"
#include "platform/portaudio_output.h"

namespace {
std::atomic<AudioDevice*> g_installed{nullptr};
}

AudioDevice::AudioDevice(std::unique_ptr<IAudioOutput> output, bool deviceFailed)
    : SoftwareMixer(output->SampleRate(), output->ScheduleLatency(), output->OutputLatency()),
      m_output(std::move(output)),
      m_deviceFailed(deviceFailed) {
  if (!m_output->Start(this) && !m_deviceFailed) {
    // A device that opened but will not run is no better than none.
    m_output = std::make_unique<NullOutput>(OutputRate());
    m_deviceFailed = true;
    m_output->Start(this);
  }
}

AudioDevice::~AudioDevice() { m_output->Stop(); }

bool AudioDevice::CheckOutput() {
  if (!m_output->RealTime()) return false;
  const auto now = std::chrono::steady_clock::now();
  const int64_t frames = FramesDone();
  if (frames != m_lastFrames) {
    m_lastFrames = frames;
    m_lastProgress = now;
    return false;
  }
  if (now - m_lastProgress < m_stallLimit) return false;
  // Once stopped the old output renders no more, so the new one may take over the mixer.
  m_output->Stop();
  m_output = std::make_unique<NullOutput>(OutputRate());
  m_deviceFailed = true;
  m_output->Start(this);
  m_lastProgress = now;
  return true;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
  // Tests and benchmarks of the whole program hear it through a file.
  if (const char* path = std::getenv(kAudioCaptureVariable); path && *path)
    return std::make_unique<AudioDevice>(std::make_unique<CaptureFileOutput>(path));
  if (auto pa = PortAudioOutput::OpenDefault()) return std::make_unique<AudioDevice>(std::move(pa));
  return std::make_unique<AudioDevice>(std::make_unique<NullOutput>(), true);
}

void InstallAudioDevice(AudioDevice* device) { g_installed.store(device, std::memory_order_release); }
AudioDevice* InstalledAudioDevice() { return g_installed.load(std::memory_order_acquire); }
