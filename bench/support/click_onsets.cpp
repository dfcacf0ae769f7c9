/*
 * Writes a one-click bell set, starts the sound engine on it, and finds where each click begins in
 * captured stereo sound, so blows can be timed at the output.
 */
#include "support/click_onsets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "sound/bell_sound.h"

void WriteClickSet(const std::string& folder, uint32_t rate) {
  std::string data;
  // 240 frames: 5 ms at 48 kHz.
  for (int i = 0; i < 240; ++i) data += std::string("\x00\x40", 2);
  auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  std::string fmt = std::string("\x01\x00\x01\x00", 4) + le32(rate) + le32(rate * 2) +
                    std::string("\x02\x00\x10\x00", 4);
  // The RIFF size counts what follows it: the WAVE tag, both chunk headers, the 16-byte fmt body
  // and the samples.
  std::string wav = "RIFF" + le32(static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size())) +
                    "WAVEfmt " + le32(16) + fmt + "data" + le32(static_cast<uint32_t>(data.size())) + data;
  std::ofstream(folder + "/click.wav", std::ios::binary) << wav;
  std::ofstream(folder + "/click.bdf", std::ios::binary) << "BDF\tClicks\nclick.wav\t60\t127\t0\n";
}

void StartClickBells(const std::string& bdf, int bells) {
  bs_init(1, BS_MIXBUF_SOFTWARE, false);
  if (int r = bs_init_bells(bdf.c_str(), bells, 48, "2212221")) {
    std::printf("bs_init_bells failed: %d\n", r);
    std::exit(1);
  }
}

std::vector<std::size_t> FindOnsets(const std::vector<float>& stereo) {
  std::vector<std::size_t> onsets;
  // Starting at 1000 lets a sound at frame 0 count as an onset; a gap of under 96 silent frames
  // does not start another.
  std::size_t silent = 1000;
  for (std::size_t f = 0; f < stereo.size() / 2; ++f) {
    const bool sounding = std::fabs(stereo[2 * f]) > 1e-4f || std::fabs(stereo[2 * f + 1]) > 1e-4f;
    if (sounding && silent >= 96) onsets.push_back(f);
    silent = sounding ? 0 : silent + 1;
  }
  return onsets;
}
