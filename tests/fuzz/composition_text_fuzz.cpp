// Composition text: the first byte chooses the kind of composition and the calling convention,
// the rest is the typed text, compiled and checked as call changes.

#include <cstdint>
#include <string>

#include "methods/comp.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::ScriptedPrompts prompts(data, size);
  const uint8_t kind = data[0];
  const std::string typed(reinterpret_cast<const char*>(data + 1), size - 1);

  CComp comp;
  comp.m_bCallPlace = kind & 1;
  comp.m_bRandom = kind & 2;
  comp.m_bLoading = kind & 4;
  if (kind & 8) comp.m_nMethodIDs[0] = 0;
  std::string text = typed;
  if (comp.Compile(text) && text.size() > 1000000) fuzz::Fail("a touch past the length cap");

  std::string calls = typed;
  const auto mode = static_cast<CallChangeMode>((kind >> 4) % 3);
  comp.CheckCallChanges(calls, 3 + (kind >> 6) * 7, true, mode);
  return 0;
}
