// Bell-definition files: the tokenizer, the reader (with a real sample beside the file) and
// the folder scan take any bytes.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/capture_output.h"
#include "sound/bell_definition.h"
#include "support/fuzz_support.h"

namespace {

// A short PCM sample written by the program's own capture device.
void WriteSample(const std::string& folder) {
  static bool written = false;
  if (written) return;
  written = true;
  CaptureOutput capture;
  capture.WriteWaveFile(folder + "/s.wav");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScriptedPrompts prompts(data, size);
  const std::string folder = fuzz::ScratchDir() + "/install";
  std::filesystem::create_directories(folder + "/Bells");
  WriteSample(folder + "/Bells");
  const std::string path =
      fuzz::WriteInput("install/Bells/set.bdf", {reinterpret_cast<const char*>(data), size});
  BS_SAMPLE* set = nullptr;
  ReadBdf(path.c_str(), &set);
  EmptyBdfSamples();
  BS_BDF_ENTRY* list = nullptr;
  bs_list_bdfs((folder + "/Bells").c_str(), &list);
  return 0;
}
