/*
 * Builds the real-time capture that stands in for the sound card. On its first Stop with frames
 * kept, it writes them as a WAVE file, plus a text file holding frame 0's instant.
 */
#include "platform/capture_file_output.h"

#include <cstdio>

namespace {

CaptureOutput::Options FileOptions() {
  CaptureOutput::Options options;
  options.realTime = true;
  // At the default 48000 Hz this keeps 5,760,000 frames.
  options.maxFrames = static_cast<size_t>(options.sampleRate) * kCaptureFileSeconds;
  return options;
}

}  // namespace

CaptureFileOutput::CaptureFileOutput(std::string path)
    : CaptureOutput(FileOptions()), m_path(std::move(path)) {}

CaptureFileOutput::~CaptureFileOutput() { Stop(); }

void CaptureFileOutput::Stop() {
  CaptureOutput::Stop();
  // Stop runs again from the destructor. m_written stops the file being rewritten, and a capture
  // with no frames writes nothing.
  if (m_written || FrameCount() == 0) return;
  m_written = true;
  if (!WriteWaveFile(m_path)) {
    std::fprintf(stderr, "Vesk: cannot write the captured sound to %s\n", m_path.c_str());
    return;
  }
  if (std::FILE* f = std::fopen((m_path + ".start").c_str(), "w")) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(StartTime().time_since_epoch());
    std::fprintf(f, "%lld\n", static_cast<long long>(ns.count()));
    std::fclose(f);
  }
}
