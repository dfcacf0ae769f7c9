// WAVE files: any bytes load in full, load as "no data", or give a code, with nothing kept.

#include <cstdint>
#include <string>

#include "sound/wav_file.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("sample.wav", {reinterpret_cast<const char*>(data), size});
  uint32_t length = 0;
  WaveFormatPtr format;
  WaveDataPtr wave;
  const int result = wav_load_file(path, &length, &format, &wave);
  if (result != 0 && (length != 0 || format || wave)) fuzz::Fail("a failed load kept something");
  if (result == 0 && format && (!wave || length > size)) fuzz::Fail("data that the file cannot hold");
  return 0;
}
