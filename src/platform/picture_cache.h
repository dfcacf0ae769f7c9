#pragma once
// Pictures stretched once to the size they are drawn at, so that a paint only copies them.
// Shrinking averages every source pixel a target pixel covers (a 256-pixel picture drawn at 90
// stays smooth); growing blends the nearest four.

#include <cstddef>
#include <cstdint>
#include <map>

#include "platform/canvas_bitmap.h"

// `src` stretched to cx x cy; empty when either is below 1 or the source is empty.
CanvasBitmap ScaleBitmap(const CanvasBitmap& src, int cx, int cy);

// The width a picture is drawn at in a box of boxWidth x boxHeight: the box's, except that a
// picture narrower than 60 pixels keeps its shape (the height fills the box).
int PictureDrawWidth(const CanvasBitmap& src, int boxWidth, int boxHeight);

// Scaled copies of pictures, by a key the owner chooses. Every change moves the generation on,
// so that a window side holding its own converted copies knows to make them again.
class CPictureCache {
 public:
  void Clear();
  // Adds (or replaces) the scaled copy of `src` under `key`; returns it.
  const CanvasBitmap& Add(int key, const CanvasBitmap& src, int cx, int cy);
  // The copy under `key`, or nullptr.
  const CanvasBitmap* Find(int key) const;
  std::size_t Size() const { return m_entries.size(); }
  uint32_t Generation() const { return m_nGeneration; }

 private:
  std::map<int, CanvasBitmap> m_entries;
  uint32_t m_nGeneration = 0;
};
