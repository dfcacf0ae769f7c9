#include "platform/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The source samples that make one target sample, and their weights (summing to 1).
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

// Shrinking: each source sample weighs by how much of it the target sample covers. Growing:
// a tent one source sample wide (the nearest two, blended).
std::vector<Taps> MakeTaps(int srcSize, int dstSize) {
  std::vector<Taps> taps(dstSize);
  const double scale = static_cast<double>(srcSize) / dstSize;
  for (int i = 0; i < dstSize; ++i) {
    Taps& t = taps[i];
    if (scale > 1) {
      const double from = i * scale, to = (i + 1) * scale;
      const int lo = std::clamp(static_cast<int>(std::floor(from)), 0, srcSize - 1);
      const int hi = std::clamp(static_cast<int>(std::ceil(to)) - 1, lo, srcSize - 1);
      t.first = lo;
      for (int s = lo; s <= hi; ++s)
        t.weights.push_back(static_cast<float>((std::min<double>(to, s + 1) - std::max<double>(from, s)) / scale));
    } else {
      const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, srcSize - 1.0);
      const int lo = static_cast<int>(std::floor(centre));
      const int hi = std::min(lo + 1, srcSize - 1);
      t.first = lo;
      const double frac = centre - lo;
      t.weights.push_back(static_cast<float>(1 - frac));
      if (hi != lo) t.weights.push_back(static_cast<float>(frac));
    }
  }
  return taps;
}

}  // namespace

namespace {

uint32_t Channel(float v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); }

// One pass of the scaling: along the rows (across) or along the columns.
CanvasBitmap ScaleOneWay(const CanvasBitmap& src, int size, bool across) {
  const auto taps = MakeTaps(across ? src.width : src.height, size);
  CanvasBitmap out;
  out.width = across ? size : src.width;
  out.height = across ? src.height : size;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const Taps& t = taps[across ? x : y];
      float r = 0, g = 0, b = 0;
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const int s = t.first + static_cast<int>(k);
        const uint32_t c = across ? src.At(s, y) : src.At(x, s);
        r += t.weights[k] * (c & 0xFF);
        g += t.weights[k] * ((c >> 8) & 0xFF);
        b += t.weights[k] * ((c >> 16) & 0xFF);
      }
      out.pixels[static_cast<size_t>(y) * out.width + x] = Channel(r) | Channel(g) << 8 | Channel(b) << 16;
    }
  }
  return out;
}

}  // namespace

CanvasBitmap ScaleBitmap(const CanvasBitmap& src, int cx, int cy) {
  if (src.IsEmpty() || cx < 1 || cy < 1) return CanvasBitmap{};
  // The pass that leaves the smaller picture in between goes first, so a long thin picture
  // never makes a large one on the way.
  if (int64_t{src.height} * cx <= int64_t{src.width} * cy)
    return ScaleOneWay(ScaleOneWay(src, cx, true), cy, false);
  return ScaleOneWay(ScaleOneWay(src, cy, false), cx, true);
}

int PictureDrawWidth(const CanvasBitmap& src, int boxWidth, int boxHeight) {
  if (src.IsEmpty() || src.width >= 60) return boxWidth;
  return static_cast<int>(static_cast<int64_t>(boxHeight) * src.width / src.height);
}

void CPictureCache::Clear() {
  m_entries.clear();
  ++m_nGeneration;
}

const CanvasBitmap& CPictureCache::Add(int key, const CanvasBitmap& src, int cx, int cy) {
  ++m_nGeneration;
  return m_entries[key] = ScaleBitmap(src, cx, cy);
}

const CanvasBitmap* CPictureCache::Find(int key) const {
  auto it = m_entries.find(key);
  return it == m_entries.end() ? nullptr : &it->second;
}
