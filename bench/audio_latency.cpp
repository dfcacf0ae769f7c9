// Opens the default sound device through PortAudio, prints the latency it obtained, then runs
// the stream for two seconds through the mixer and prints the pace at which it took frames,
// whether the host said when they are heard, and how far ahead it asked for them.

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
  if (device.DeviceFailed()) return 0;  // the PortAudio output has been replaced
  std::printf("the host told when the frames are heard on %lld of %lld callbacks",
              static_cast<long long>(pa->TimedCallbacks()), static_cast<long long>(pa->Callbacks()));
  if (pa->TimedCallbacks() > 0)
    std::printf("; frames were asked for up to %.2f ms before they were heard",
                std::chrono::duration<double, std::milli>(pa->LongestLead()).count());
  std::printf("\n");
  return 0;
}
