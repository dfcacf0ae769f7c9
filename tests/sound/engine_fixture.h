#pragma once
// The bell-sound engine started on a device that renders into memory on demand (frame 0 is
// GetTimeMs() 0), with message boxes recorded and samples written to a temporary folder.

#include <gtest/gtest.h>

#include <cmath>

#include "../platform/test_temp_dir.h"
#include "platform/audio_device.h"
#include "platform/capture_output.h"
#include "platform/user_prompts.h"
#include "sound/bell_sound.h"
#include "sound/bell_sound_state.h"
#include "wave_bytes.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto out = std::make_unique<CaptureOutput>();
    capture = out.get();
    device = std::make_unique<AudioDevice>(std::move(out));
    InstallAudioDevice(device.get());
  }
  void TearDown() override {
    bs_exit();
    InstallAudioDevice(nullptr);
  }
  void Start(bool midi = false) { ASSERT_EQ(bs_init(1, BS_MIXBUF_SOFTWARE, midi), 0); }

  // A sample of `frames` frames at a constant level.
  std::string Sample(const std::string& name, uint32_t rate = 48000, size_t frames = 480,
                     int16_t level = 16384) {
    wave_bytes::Write(dir.File(name),
                      wave_bytes::Pcm(wave_bytes::Samples16(std::vector<int16_t>(frames, level)),
                                      1, rate));
    return dir.File(name);
  }
  std::string Bdf(const std::string& name, const std::string& records) {
    wave_bytes::Write(dir.File(name), "BDF\tTest bells\n" + records);
    return dir.File(name);
  }
  // One sample at 48 kHz, pitch 60, good for every pitch 0..127.
  std::string WideBdf() {
    Sample("wide.wav");
    return Bdf("wide.bdf", "wide.wav\t60\t127\t0\n");
  }

  float Left(size_t frame) const { return capture->Samples()[2 * frame]; }
  float Right(size_t frame) const { return capture->Samples()[2 * frame + 1]; }
  size_t Onset(size_t from = 0) const {
    for (size_t f = from; f < capture->FrameCount(); ++f)
      if (std::fabs(Left(f)) > 1e-6f || std::fabs(Right(f)) > 1e-6f) return f;
    return SIZE_MAX;
  }

  TempDir dir;
  RecordingPrompts prompts;
  CaptureOutput* capture = nullptr;
  std::unique_ptr<AudioDevice> device;
};
