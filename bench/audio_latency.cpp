// Opens the default sound device through PortAudio, prints the latency it obtained, then runs
// the stream for two seconds through the mixer and prints the pace at which it took frames.

#include <cstdio>
#include <string>
#include <thread>

#include "platform/audio_device.h"
#include "platform/portaudio_output.h"

int main() {
  std::string why;
  auto out = PortAudioOutput::OpenDefault(&why);
  if (!out) {
    std::printf("PortAudio: no output device (%s); the Null output would take over.\n", why.c_str());
    return 0;
  }
  PortAudioOutput* pa = out.get();
  std::printf("PortAudio device \"%s\": %u Hz, %u frames per buffer (%.2f ms)\n", pa->Name().c_str(),
              pa->SampleRate(), pa->FramesPerBuffer(), 1000.0 * pa->FramesPerBuffer() / pa->SampleRate());
  std::printf("device output latency %.2f ms; plays scheduled %.2f ms after their stamp\n",
              pa->DeviceLatency() * 1000.0,
              std::chrono::duration<double, std::milli>(pa->ScheduleLatency()).count());

  AudioDevice device(std::move(out));
  const auto start = std::chrono::steady_clock::now();
  const int64_t first = device.FramesDone();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double rate = (device.FramesDone() - first) / seconds;
  std::printf("the stream took %.0f frames a second (%.3f of its rate)%s\n", rate,
              rate / device.OutputRate(), device.DeviceFailed() ? "; it failed to run" : "");
  return 0;
}
