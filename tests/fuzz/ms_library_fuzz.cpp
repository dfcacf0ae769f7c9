// Method libraries and their index: any bytes give rows and method lines (never a crash), and
// every line read fills the Add Method fields and builds a method or is refused with messages.

#include <cstdint>
#include <string>
#include <string_view>

#include "methods/method_dialog_model.h"
#include "methods/ms_library.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScriptedPrompts prompts(data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LibraryIndex index = ParseLibraryIndex(text);
  for (const std::string& file : index.files) KindOfLibraryFile(file);
  const std::vector<std::string> lines = ParseLibraryLines(text);
  CGetMSLineModel names(&lines);
  int caret = 1;
  for (std::size_t i = 0; i < lines.size() && i < 8; ++i) {
    names.OnNameChange(lines[i], caret++);
    CAddMethodModel model(nullptr, 8);
    model.FillFromLibraryMethod(lines[i], names.m_strName, 6 + static_cast<int>(i % 4), i % 2 == 0);
    model.AddMethod();
  }
  return 0;
}
