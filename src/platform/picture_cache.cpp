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

CanvasBitmap ScaleBitmap(const CanvasBitmap& src, int cx, int cy) {
  CanvasBitmap out;
  if (src.IsEmpty() || cx < 1 || cy < 1) return out;
  const auto across = MakeTaps(src.width, cx);
  const auto down = MakeTaps(src.height, cy);
  // Across first, into three float channels per pixel.
  std::vector<float> rows(static_cast<size_t>(src.height) * cx * 3);
  for (int y = 0; y < src.height; ++y) {
    for (int x = 0; x < cx; ++x) {
      float r = 0, g = 0, b = 0;
      const Taps& t = across[x];
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const uint32_t c = src.At(t.first + static_cast<int>(k), y);
        r += t.weights[k] * (c & 0xFF);
        g += t.weights[k] * ((c >> 8) & 0xFF);
        b += t.weights[k] * ((c >> 16) & 0xFF);
      }
      float* p = &rows[(static_cast<size_t>(y) * cx + x) * 3];
      p[0] = r, p[1] = g, p[2] = b;
    }
  }
  out.width = cx;
  out.height = cy;
  out.pixels.resize(static_cast<size_t>(cx) * cy);
  auto channel = [](float v) {
    return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  for (int y = 0; y < cy; ++y) {
    const Taps& t = down[y];
    for (int x = 0; x < cx; ++x) {
      float r = 0, g = 0, b = 0;
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const float* p = &rows[((t.first + k) * cx + x) * 3];
        r += t.weights[k] * p[0];
        g += t.weights[k] * p[1];
        b += t.weights[k] * p[2];
      }
      out.pixels[static_cast<size_t>(y) * cx + x] = channel(r) | channel(g) << 8 | channel(b) << 16;
    }
  }
  return out;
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
