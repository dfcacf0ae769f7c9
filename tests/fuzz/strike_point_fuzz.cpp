// Params.txt as Screen Options reads and rewrites it: any bytes give a strike point in range,
// and rewriting either leaves the file as it was or gives a file that reads back the new point.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "shell/strike_point_file.h"
#include "support/fuzz_support.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool made =
      std::filesystem::create_directories(fuzz::ScratchDir() + "/user/Bells/Pictures/Fuzz");
  (void)made;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::WriteInput("user/Bells/Pictures/Fuzz/Params.txt", input);
  const int point = ReadStrikePoint("Fuzz");
  if (point < 0 || point > 100) fuzz::Fail("a strike point out of range");
  WriteStrikePoint("Fuzz", 42);
  const std::string after = Read(path);
  if (after != input && ReadStrikePoint("Fuzz") != 42) fuzz::Fail("a rewrite that does not read back");
  return 0;
}
