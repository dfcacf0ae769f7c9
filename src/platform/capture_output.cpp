#include "platform/capture_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Back-to-back callbacks of one burst follow each other this closely.
constexpr std::chrono::microseconds kBurstStep{20};
}  // namespace

CaptureOutput::CaptureOutput(const Options& options) : m_options(options), m_start(options.start) {
  if (m_options.framesPerBuffer == 0) m_options.framesPerBuffer = kDefaultFramesPerBuffer;
  if (m_options.sampleRate == 0) m_options.sampleRate = kDefaultOutputRate;
  if (m_options.periodFrames != 0)
    m_options.periodFrames = std::max(m_options.periodFrames, m_options.framesPerBuffer);
  m_seed = m_options.jitterSeed;
  // A real-time capture renders on its own thread, which must not allocate as it goes.
  if (m_options.keep && m_options.realTime) m_samples.reserve(2 * m_options.maxFrames);
  m_block.resize(2 * static_cast<size_t>(m_options.framesPerBuffer));
}

CaptureOutput::~CaptureOutput() { Stop(); }

SteadyTime CaptureOutput::FrameTime(int64_t frame) const {
  return m_start + std::chrono::nanoseconds(frame * 1'000'000'000LL / m_options.sampleRate);
}

uint32_t CaptureOutput::FramesThisWake() const {
  if (m_options.periodFrames == 0) return m_options.framesPerBuffer;
  return m_options.periodFrames - static_cast<uint32_t>(m_frame % m_options.periodFrames);
}

std::chrono::nanoseconds CaptureOutput::NextJitter() {
  if (m_options.wakeJitter.count() <= 0) return std::chrono::nanoseconds(0);
  m_seed = m_seed * 1103515245u + 12345u;
  const double unit = (m_seed >> 8) / static_cast<double>(1u << 24);
  return std::chrono::nanoseconds(static_cast<int64_t>(unit * m_options.wakeJitter.count()));
}

bool CaptureOutput::Start(SoftwareMixer* mixer) {
  Stop();
  m_mixer = mixer;
  m_frame = 0;
  m_wakeEnd = 0;
  if (!m_options.realTime) return true;
  m_start = std::chrono::steady_clock::now();
  m_thread = std::jthread([this](std::stop_token stop) {
    while (!stop.stop_requested()) {
      // Like a sound card's callbacks: each block is stamped with the time it was asked for,
      // wake-up jitter included; a burst asks for the whole period at once, its callbacks
      // following each other closely. The stamps are those instants, as rendering on demand
      // gives them, not the moments this thread got to run: the system wakes a sleeping thread
      // some tens of microseconds late, which is this stand-in's own lateness and no part of the
      // card it plays (it showed as blows that early).
      SteadyTime asked = FrameTime(m_frame) + NextJitter();
      std::this_thread::sleep_until(asked);
      for (uint32_t left = FramesThisWake(); left > 0;) {
        const uint32_t n = std::min(left, m_options.framesPerBuffer);
        RenderBlock(n, asked);
        asked += kBurstStep;
        left -= n;
      }
    }
  });
  return true;
}

void CaptureOutput::Stop() {
  if (m_thread.joinable()) {
    m_thread.request_stop();
    m_thread.join();
  }
}

void CaptureOutput::RenderFrames(uint32_t frames) {
  if (!m_mixer || m_options.realTime) return;
  while (frames > 0) {
    if (m_options.periodFrames == 0 || m_frame >= m_wakeEnd) {
      m_wake = FrameTime(m_frame) + NextJitter();
      m_wakeEnd = m_frame + FramesThisWake();
    } else {
      m_wake += kBurstStep;
    }
    const uint32_t n = static_cast<uint32_t>(
        std::min<int64_t>({frames, m_options.framesPerBuffer, m_wakeEnd - m_frame}));
    RenderBlock(n, m_wake);
    frames -= n;
  }
}

void CaptureOutput::RenderBlock(uint32_t frames, SteadyTime callbackTime) {
  if (m_options.reportDacTime)
    m_mixer->Render(m_block.data(), frames, callbackTime, FrameTime(m_frame));
  else
    m_mixer->Render(m_block.data(), frames, callbackTime);
  m_frame += frames;
  if (!m_options.keep) return;
  const size_t room = 2 * m_options.maxFrames - std::min(m_samples.size(), 2 * m_options.maxFrames);
  const size_t take = std::min<size_t>(room, 2 * static_cast<size_t>(frames));
  m_samples.insert(m_samples.end(), m_block.begin(), m_block.begin() + static_cast<long>(take));
}

bool CaptureOutput::WriteWaveFile(const std::string& path) const {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto put32 = [&](uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto put16 = [&](uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  const uint32_t dataBytes = static_cast<uint32_t>(m_samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  put32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put32(16);
  put16(1);
  put16(2);
  put32(m_options.sampleRate);
  put32(m_options.sampleRate * 4);
  put16(4);
  put16(16);
  std::fwrite("data", 1, 4, f);
  put32(dataBytes);
  for (float s : m_samples) put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
  const bool ok = std::ferror(f) == 0;
  return std::fclose(f) == 0 && ok;
}
