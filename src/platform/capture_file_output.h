#pragma once
// For tests and benchmarks of the whole program: the Capture output at real-time pace, written
// to a WAVE file when it stops. Chosen by the environment variable VESK_AUDIO_CAPTURE (the
// file's path) in place of the sound card. Beside the file, "<file>.start" holds the
// steady_clock instant (nanoseconds since its epoch, CLOCK_MONOTONIC) at which frame 0 sounded,
// so that another process can tell when each frame was heard.

#include <string>

#include "platform/capture_output.h"

inline constexpr const char* kAudioCaptureVariable = "VESK_AUDIO_CAPTURE";
inline constexpr uint32_t kCaptureFileSeconds = 120;  // the first two minutes are kept

class CaptureFileOutput : public CaptureOutput {
 public:
  explicit CaptureFileOutput(std::string path);
  ~CaptureFileOutput() override;
  void Stop() override;

 private:
  std::string m_path;
  bool m_written = false;
};
