// Opens the default sound device through PortAudio and prints the latency it obtained.

#include <cstdio>
#include <string>

#include "platform/portaudio_output.h"

int main() {
  std::string why;
  auto out = PortAudioOutput::OpenDefault(&why);
  if (!out) {
    std::printf("PortAudio: no output device (%s); the Null output would take over.\n", why.c_str());
    return 0;
  }
  std::printf("PortAudio device \"%s\": %u Hz, %u frames per buffer (%.2f ms)\n", out->Name().c_str(),
              out->SampleRate(), out->FramesPerBuffer(),
              1000.0 * out->FramesPerBuffer() / out->SampleRate());
  std::printf("device output latency %.2f ms; plays scheduled %.2f ms after their stamp\n",
              out->DeviceLatency() * 1000.0,
              std::chrono::duration<double, std::milli>(out->ScheduleLatency()).count());
  return 0;
}
