#pragma once
// Ringing heard in virtual time: a fake clock and timer service whose posts queue up for the
// test to hand on, and a captured output, installed for the fixture's lifetime, whose sound is
// kept as one mono track from time 0. The pure-tone bell set and the Bob prompt can be put in
// a folder that is the working folder until the end, as the program finds them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../sound/pure_tones.h"
#include "platform/audio_device.h"
#include "platform/capture_output.h"
#include "platform/fake_timer_service.h"
#include "platform/ui_poster.h"
#include "stroke_clock_fixture.h"

class HeardRinging {
 protected:
  HeardRinging() {
    auto out = std::make_unique<CaptureOutput>();
    capture = out.get();
    device = std::make_unique<AudioDevice>(std::move(out));
    InstallAudioDevice(device.get());
  }
  ~HeardRinging() {
    InstallAudioDevice(nullptr);
    if (!m_savedDir.empty()) std::filesystem::current_path(m_savedDir);
  }

  void WorkInToneSetFolder(const std::string& folder) {
    std::filesystem::create_directories(folder + "/prompts");
    pure_tones::WriteBellsAndBob(folder);
    m_savedDir = std::filesystem::current_path();
    std::filesystem::current_path(folder);
  }

  // Rings on to `until` in 20 ms steps, rendering the output as it goes (the UI thread
  // handles each tick 5 ms after it is posted).
  void Run(uint32_t until) {
    for (uint32_t t = clock.Now() + 20; static_cast<int32_t>(until - t) >= 0; t += 20) {
      RunTicks(timers, queue, clock, t, [] { return 5u; });
      if (static_cast<int32_t>(t - clock.Now()) > 0) clock.Set(t);
      const int64_t target = int64_t{t} * pure_tones::kRate / 1000;
      if (target > device->FramesDone())
        capture->RenderFrames(static_cast<uint32_t>(target - device->FramesDone()));
      const auto& s = capture->Samples();
      for (std::size_t f = 0; f < capture->FrameCount(); ++f) heard.push_back(s[2 * f] + s[2 * f + 1]);
      capture->Clear();
    }
  }
  // The sound from `ms` for `length` ms; empty where it has not been rendered yet.
  std::vector<float> Heard(uint32_t ms, uint32_t length) const {
    const std::size_t from = std::size_t{ms} * pure_tones::kRate / 1000;
    const std::size_t to = std::size_t{ms + length} * pure_tones::kRate / 1000;
    if (to > heard.size()) return {};
    return {heard.begin() + static_cast<long>(from), heard.begin() + static_cast<long>(to)};
  }

  VirtualClock clock{2000};
  CFakeTimerService timers{clock};
  QueuedUiPoster queue;
  CaptureOutput* capture = nullptr;
  std::unique_ptr<AudioDevice> device;
  std::vector<float> heard;

 private:
  std::filesystem::path m_savedDir;
};
