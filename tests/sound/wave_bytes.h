/*
 * Builds RIFF/WAVE files as byte strings for tests. Little-endian integer writers feed a PCM fmt
 * body and 16-bit sample data, Chunk wraps each body with its id and size, and Riff wraps the
 * joined chunks in a form. Write saves the result for a loader to read.
 */
#pragma once
// Tiny WAVE files built in the test.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace wave_bytes {

// Low byte first, as RIFF stores integers; Put32 writes the low half, then the high half.
inline void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xFFFF));
  Put16(s, static_cast<uint16_t>(v >> 16));
}
// The size field counts the body only, not the pad byte: a three-byte body gives size 3 and twelve
// bytes in all.
inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string s = id;
  Put32(s, static_cast<uint32_t>(body.size()));
  s += body;
  if (body.size() % 2) s += '\0';  // pad byte
  return s;
}
// Byte rate and block align follow from the arguments: 22050 Hz, 2 channels and 16 bits give 88200
// and 4.
inline std::string FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::string s;
  Put16(s, tag);
  Put16(s, channels);
  Put32(s, rate);
  Put32(s, rate * channels * bits / 8);
  Put16(s, static_cast<uint16_t>(channels * bits / 8));
  Put16(s, bits);
  return s;
}
// The RIFF size counts the four-byte form id plus the chunks; the form argument lets a test build
// a non-WAVE RIFF.
inline std::string Riff(const std::string& chunks, const std::string& form = "WAVE") {
  std::string s = "RIFF";
  Put32(s, static_cast<uint32_t>(4 + chunks.size()));
  return s + form + chunks;
}
// A PCM file with the given sample bytes.
inline std::string Pcm(const std::string& data, uint16_t channels = 1, uint32_t rate = 48000,
                       uint16_t bits = 16) {
  return Riff(Chunk("fmt ", FmtBody(1, channels, rate, bits)) + Chunk("data", data));
}
// 16-bit mono samples.
inline std::string Samples16(const std::vector<int16_t>& values) {
  std::string s;
  for (int16_t v : values) Put16(s, static_cast<uint16_t>(v));
  return s;
}
// The temporary stream closes at the end of the statement, so the file is complete before any
// load.
inline void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace wave_bytes
