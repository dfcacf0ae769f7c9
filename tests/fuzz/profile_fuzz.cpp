// The profile: any bytes read, and a value written is read back from the rewritten file.

#include <cstdint>
#include <string>

#include "platform/profile.h"
#include "support/fuzz_support.h"

// Reads the file in once to find TipOfTheDayOn before anything is written.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("vesk.ini", {reinterpret_cast<const char*>(data), size});
  CProfile profile(path);
  profile.GetProfileInt("Settings", "FirstEverRun", 1);
  profile.GetProfileString("Files", "OptionFile");
  if (!profile.WriteProfileString("Fuzz", "Key", "value")) return 0;
  // Taken after the write, so the rewritten file must still give the same TipOfTheDayOn, or "none"
  // when the key is absent.
  const std::string first = profile.GetProfileString("Settings", "TipOfTheDayOn", "none");
  // A second instance on the same path sees only what reached the file, not the first one's
  // memory.
  CProfile again(path);
  if (again.GetProfileString("Fuzz", "Key") != "value") fuzz::Fail("a written value was lost");
  if (again.GetProfileString("Settings", "TipOfTheDayOn", "none") != first)
    fuzz::Fail("rewriting the file changed another value");
  return 0;
}
