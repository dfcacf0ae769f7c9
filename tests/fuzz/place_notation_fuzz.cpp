// Place notation: the first byte gives the number of bells, the rest is typed notation, which
// expands (or is refused) and, as every call of a method, is rung to its lead heads.

#include <cstdint>
#include <string>

#include "methods/lead_changer.h"
#include "methods/method.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size - 1 > kMaxStoredNotation) return 0;
  fuzz::ScriptedPrompts prompts(data, size);
  CMethod method;
  method.m_nBells = 3 + data[0] % 22;
  const std::string typed(reinterpret_cast<const char*>(data + 1), size - 1);
  method.m_strNotation = typed;
  method.m_strBob = typed;
  method.m_nBobStart = 1 + data[0] % 7;
  method.m_nBobEvery = data[0] % 3;
  for (auto [from, to] : {std::pair{&method.m_strNotation, &method.m_strNotationExp},
                          std::pair{&method.m_strBob, &method.m_strBobExp}}) {
    *to = *from;
    method.ExpandNotation(*to);
  }
  method.CountChanges(method.m_strNotationExp);
  WorkOutLeadHeads(method);
  if (prompts.shown > 24) fuzz::Fail("a flood of message boxes");
  return 0;
}
