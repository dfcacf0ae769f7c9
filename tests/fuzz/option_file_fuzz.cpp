// Option files: any bytes either load or are refused with the store's message, and the store
// then saves and loads again.

#include <cstdint>
#include <string>

#include "options/options.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScriptedPrompts prompts(data, size);
  const std::string path =
      fuzz::WriteInput("user/Options/fuzz.opf", {reinterpret_cast<const char*>(data), size});
  COptions options;
  options.Load(path);
  const std::string saved = fuzz::ScratchDir() + "/user/Options/saved.opf";
  if (options.SaveAs(saved)) {
    COptions again;
    again.Load(saved);
  }
  return 0;
}
