#pragma once
// Blows measured at the output: a bell set of clicks, each a 5 ms run of one steady level so that
// its first frame marks the blow's onset exactly, and the finder of those onsets in the sound
// an output captured.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes "click.wav" (mono, 16-bit, at `rate`) and the bell definition "click.bdf" that rings it
// for every bell into `folder`.
void WriteClickSet(const std::string& folder, uint32_t rate);

// Starts the bell-sound engine on the installed audio device with the click set `bdf` for
// `bells` bells; ends the benchmark where the set does not load.
void StartClickBells(const std::string& bdf, int bells);

// The frames of interleaved stereo samples at which a sound starts: a sounding frame after at
// least 96 silent frames (2 ms at 48 kHz).
std::vector<std::size_t> FindOnsets(const std::vector<float>& stereo);
