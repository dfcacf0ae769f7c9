#pragma once
// Writes small .bmp files in memory for the tests: the headers, an optional colour table or bit
// masks, and rows padded to 4 bytes, each field settable so a test can damage it.

#include <cstdint>
#include <string>
#include <vector>

struct BmpSpec {
  int32_t width = 2;
  int32_t height = 2;  // negative: rows stored top-down
  uint16_t bitCount = 24;
  uint32_t compression = 0;
  uint32_t clrUsed = 0;
  std::vector<uint32_t> palette = {};  // 0x00RRGGBB as stored (blue in the low byte)
  std::vector<uint32_t> masks = {};    // with compression 3
  std::vector<uint8_t> bits = {};      // the rows as stored, padding included
  uint32_t infoSize = 40;
  int64_t bitsOffset = -1;  // -1: straight after the table
  uint32_t sizeImage = 0;
};

inline void PutLE(std::string& s, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline std::string MakeBmp(const BmpSpec& b) {
  std::string info;
  PutLE(info, b.infoSize, 4);
  PutLE(info, static_cast<uint32_t>(b.width), 4);
  PutLE(info, static_cast<uint32_t>(b.height), 4);
  PutLE(info, 1, 2);
  PutLE(info, b.bitCount, 2);
  PutLE(info, b.compression, 4);
  PutLE(info, b.sizeImage, 4);
  PutLE(info, 2835, 4);
  PutLE(info, 2835, 4);
  PutLE(info, b.clrUsed, 4);
  PutLE(info, 0, 4);
  for (uint32_t m : b.masks) PutLE(info, m, 4);
  for (uint32_t c : b.palette) PutLE(info, c, 4);
  const uint64_t offset = b.bitsOffset >= 0 ? static_cast<uint64_t>(b.bitsOffset) : 14 + info.size();
  std::string file = "BM";
  PutLE(file, 14 + info.size() + b.bits.size(), 4);
  PutLE(file, 0, 4);
  PutLE(file, offset, 4);
  file += info;
  file.append(b.bits.begin(), b.bits.end());
  return file;
}
