/*
 * A thread advances the mixer in 10 ms blocks on the steady clock and sounds nothing.
 */
#include "platform/null_output.h"

#include <algorithm>

#include "platform/software_mixer.h"

NullOutput::~NullOutput() { Stop(); }

bool NullOutput::Start(SoftwareMixer* mixer) {
  Stop();
  const uint32_t blockFrames = std::max<uint32_t>(m_rate / 100, 1);  // 10 ms blocks
  const uint32_t rate = m_rate;
  m_thread = std::jthread([mixer, blockFrames, rate](std::stop_token stop) {
    const auto start = std::chrono::steady_clock::now();
    for (int64_t block = 0; !stop.stop_requested(); ++block) {
      // Block times are counted from the start, so late wakes do not add up: at 44100 Hz a block
      // is 441 frames, and block 3 falls 30 ms in.
      const auto at = start + std::chrono::nanoseconds(block * blockFrames * 1'000'000'000LL / rate);
      std::this_thread::sleep_until(at);
      mixer->Advance(blockFrames, at);
    }
  });
  return true;
}

void NullOutput::Stop() {
  if (m_thread.joinable()) {
    m_thread.request_stop();
    m_thread.join();
  }
}
