#pragma once
// The audio device: the software mixer of sound buffers over one output (PortAudio, Null or
// Capture). The sound engine reaches it through InstalledAudioDevice() when a test has put one
// there, else it opens the default one.

#include <memory>

#include "platform/audio_output.h"
#include "platform/software_mixer.h"

class AudioDevice : public SoftwareMixer {
 public:
  // Starts the output at once. `deviceFailed` records that a real device was wanted but did not
  // open (the output is then Null).
  explicit AudioDevice(std::unique_ptr<IAudioOutput> output, bool deviceFailed = false);
  ~AudioDevice() override;

  // The sound card, or Null when none opens; for tests, the file that VESK_AUDIO_CAPTURE names
  // (capture_file_output.h).
  static std::unique_ptr<AudioDevice> OpenDefault();

  bool DeviceFailed() const { return m_deviceFailed; }
  IAudioOutput& Output() { return *m_output; }

  // An output that has stopped taking frames for this long has failed (a device unplugged).
  void SetStallLimit(std::chrono::milliseconds limit) { m_stallLimit = limit; }
  std::chrono::milliseconds StallLimit() const { return m_stallLimit; }
  // Called from the control side now and then: a failed output is replaced by Null, which
  // keeps time, so plays still end and spoken voices still follow each other. True when that
  // has just happened.
  bool CheckOutput();

 private:
  std::unique_ptr<IAudioOutput> m_output;
  bool m_deviceFailed;
  std::chrono::milliseconds m_stallLimit{2000};
  int64_t m_lastFrames = -1;
  SteadyTime m_lastProgress;
};

// For tests and benchmarks: the device the sound engine uses instead of opening its own
// (nullptr: none installed). Not owned.
void InstallAudioDevice(AudioDevice* device);
AudioDevice* InstalledAudioDevice();
