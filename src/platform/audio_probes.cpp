#include "platform/audio_probes.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>

namespace {

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
void DropJackMessage(const char*) {}

// JACK comes in with PortAudio, when at all; its message hooks are looked up at run time so
// that building needs no JACK headers.
void QuietenJack() {
  using SetFunction = void (*)(void (*)(const char*));
  for (const char* name : {"jack_set_error_function", "jack_set_info_function"}) {
    if (auto set = reinterpret_cast<SetFunction>(::dlsym(RTLD_DEFAULT, name))) set(&DropJackMessage);
  }
}

}  // namespace

void QuietenAudioProbes() {
  // Never start a JACK server just to find that there is none.
  ::setenv("JACK_NO_START_SERVER", "1", 0);
  snd_lib_error_set_handler(&DropAlsaMessage);
  QuietenJack();
}
