#pragma once
// A picture as the drawing layer takes it: whole pixels, rows from the top, each pixel a colour
// 0x00BBGGRR (red in the low byte, as every colour of the program). The window side turns it
// into a bitmap of its toolkit once and copies that at every paint.

#include <cstddef>
#include <cstdint>
#include <vector>

struct CanvasBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width x height

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
