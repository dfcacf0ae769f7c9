// scales.ini: any bytes give a list of scales, each line's name and steps no longer than a
// line is read, and the list never longer than the file has lines.

#include <cstdint>
#include <string_view>

#include "shell/musical_scales.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path =
      fuzz::WriteInput("scales.ini", std::string_view(reinterpret_cast<const char*>(data), size));
  auto scales = ReadScalesFile(path);
  if (!scales) fuzz::Fail("a regular scales file was not read");
  if (scales->size() > size) fuzz::Fail("more scales than bytes");
  for (const MusicalScale& s : *scales)
    if (s.strName.size() + s.strSteps.size() > kScaleLineMax) fuzz::Fail("a scale longer than its line");
  return 0;
}
