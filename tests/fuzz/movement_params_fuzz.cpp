// Params.txt of a picture set: any bytes give a strike point and settle frames in range, for a
// set of bells and a set of ropes alike.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "ringing/movement_params.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool made =
      std::filesystem::create_directories(fuzz::ScratchDir() + "/user/Bells/Pictures/Fuzz");
  (void)made;
  fuzz::WriteInput("user/Bells/Pictures/Fuzz/Params.txt",
                   std::string_view(reinterpret_cast<const char*>(data), size));
  for (bool ropes : {false, true}) {
    const MovementParams p = ReadMovementParams("Fuzz", ropes);
    if (p.nSoundDelayPercent < 0 || p.nSoundDelayPercent > (ropes ? 95 : 100))
      fuzz::Fail("a strike point out of range");
    if (p.nSettleFrames < (ropes ? 5 : 0) || p.nSettleFrames > 20) fuzz::Fail("settle frames out of range");
  }
  return 0;
}
