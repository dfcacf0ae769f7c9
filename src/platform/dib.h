#pragma once
// One Windows bitmap (.bmp) read from a picture set: the 40-byte information header, its colour
// table and its bits, kept as they stand in the file, and the same picture as a CanvasBitmap for
// drawing. Every field of the headers is checked before it is used, so a damaged or hostile
// file is refused without reading outside its bytes and in time linear in its size.
//
// Read: 1, 4 and 8 bits per pixel with a colour table, 16 (5-5-5, or bit fields), 24 and 32
// (bit fields allowed), rows bottom-up (positive height) or top-down (negative height).
// Compressed bits (run-length) and other information headers are refused.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas_bitmap.h"

// Shown once when a file has an information header of another size, as an OS/2 bitmap has.
inline constexpr const char* kNotWindowsBitmapText =
    "Not a valid Windows bitmap -- probably an OS/2 bitmap";

// The largest picture taken, in pixels and along either side (a picture of a set is 256 x 256).
inline constexpr int64_t kMaxDibPixels = int64_t{4096} * 4096;
inline constexpr int32_t kMaxDibSide = 16384;
// The largest .bmp file read.
inline constexpr size_t kMaxDibFileBytes = size_t{64} << 20;

class CDib {
 public:
  // Reads a whole .bmp file held in memory. On failure the picture is empty and false is
  // returned; only an information header of another size shows a message.
  bool ReadBmp(const uint8_t* data, size_t size);
  bool ReadBmp(const std::string& bytes) {
    return ReadBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }

  // (width, height) from the header; (0, 0) when empty.
  int GetWidth() const { return m_bitmap.width; }
  int GetHeight() const { return m_bitmap.height; }
  bool IsEmpty() const { return m_bitmap.IsEmpty(); }

  // The colour table as 0x00BBGGRR; empty when the file has none (16, 24, 32 bits as a rule).
  const std::vector<uint32_t>& GetPalette() const { return m_palette; }
  bool HasPalette() const { return !m_palette.empty(); }
  int GetBitCount() const { return m_nBitCount; }
  // The size of the image bits in bytes (rows padded to 4 bytes).
  size_t GetImageBytes() const { return m_nImageBytes; }

  // The picture for drawing: rows from the top.
  const CanvasBitmap& GetBitmap() const { return m_bitmap; }

  void Clear();

 private:
  std::vector<uint32_t> m_palette;
  int m_nBitCount = 0;
  size_t m_nImageBytes = 0;
  CanvasBitmap m_bitmap;
};
