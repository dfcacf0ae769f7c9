// Method-collection files: any bytes either load or are refused with the collection's message,
// and what loads saves back byte for byte from the second save on.

#include <cstdint>
#include <string>

#include "../methods/collection_bytes.h"
#include "methods/meth_comp.h"
#include "platform/byte_archive.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScriptedPrompts prompts(data, size);
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // By path, as the document opens it.
  const std::string path = fuzz::WriteInput("touches.mcf", bytes);
  CMethComp::IsValidMethodsFile(path);
  CMethComp byPath;
  LoadMethodsFile(path, byPath);

  CMethComp once;
  if (!LoadCollection(once, bytes)) return 0;
  const std::string second = StoreCollection(once);
  CMethComp twice;
  if (!LoadCollection(twice, second)) fuzz::Fail("a saved collection does not load");
  if (StoreCollection(twice) != second) fuzz::Fail("save, load, save changed the bytes");
  return 0;
}
