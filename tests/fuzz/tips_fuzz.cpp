// Tips.txt: any bytes give a tip in range, shown lines no longer than the box takes, a place in
// the tip sequence that the next start can use, and Next tip that comes back with another tip.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/profile.h"
#include "platform/random15.h"
#include "shell/tip_of_the_day.h"
#include "support/fuzz_support.h"

namespace {

// Each line of the tip box, unless it holds one of the error texts.
void CheckLines(const std::string& text) {
  if (text.rfind("Error: ", 0) == 0) return;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find("\r\n", start), text.size());
    if (end - start > kTipLineMax) fuzz::Fail("a tip line longer than the box takes");
    start = end + 2;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("Tips.txt", {reinterpret_cast<const char*>(data), size});
  // The stored places a profile may hold: a fresh one, the end of the first-use run, random
  // ones within and beyond the file, and a damaged one.
  for (const int stored : {kNextTipDefault, 0, 1, 3, 2147483647, -2147483647 - 1}) {
    CProfile profile;
    profile.WriteProfileInt("Settings", "NextTipOfTheDay", stored);
    CRandom15 random(static_cast<uint32_t>(size) + static_cast<uint32_t>(stored));
    CTipOfTheDay tip(profile, random, path);
    tip.OnInitDialog();
    if (size <= kTipsFileMaxBytes && tip.m_strTip == kTipCannotOpen) fuzz::Fail("a regular tips file was not read");
    const int nTips = tip.m_nTips;
    if (tip.m_nTip < 1 || tip.m_nTip > std::max(nTips, 1)) fuzz::Fail("a tip out of range");
    CheckLines(tip.m_strTip);
    const int next = profile.GetProfileInt("Settings", "NextTipOfTheDay", kNextTipDefault);
    if (stored > 0 && (next < 0 || next > std::max(nTips - 1, 0))) fuzz::Fail("a random place out of range");
    if (stored <= 0 && next > 1) fuzz::Fail("a first-use place out of range");
    for (int i = 0; i < 3; ++i) {
      const int before = tip.m_nTip;
      tip.OnNextTip();
      if (nTips >= 2 && tip.m_nTip == before) fuzz::Fail("Next tip showed the tip on show");
      if (tip.m_nTip < 1 || tip.m_nTip > std::max(nTips, 1)) fuzz::Fail("a next tip out of range");
      CheckLines(tip.m_strTip);
    }
  }
  return 0;
}
