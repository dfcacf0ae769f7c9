// Method-collection files: any bytes either load or are refused with the collection's message,
// and what loads saves back byte for byte from the second save on.

#include <cstdint>
#include <string>

#include "methods/meth_comp.h"
#include "platform/byte_archive.h"
#include "support/fuzz_support.h"

namespace {

bool Load(CMethComp& mc, const std::string& bytes) {
  CArchive ar(bytes);
  try {
    mc.Serialize(ar);
    return true;
  } catch (const CArchiveException&) {
    return false;
  }
}

std::string Store(CMethComp& mc) {
  CArchive ar;
  mc.Serialize(ar);
  return ar.GetBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScriptedPrompts prompts(data, size);
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // By path, as the document opens it.
  const std::string path = fuzz::WriteInput("touches.mcf", bytes);
  CMethComp::IsValidMethodsFile(path);
  CMethComp byPath;
  LoadMethodsFile(path, byPath);

  CMethComp once;
  if (!Load(once, bytes)) return 0;
  const std::string second = Store(once);
  CMethComp twice;
  if (!Load(twice, second)) fuzz::Fail("a saved collection does not load");
  if (Store(twice) != second) fuzz::Fail("save, load, save changed the bytes");
  return 0;
}
