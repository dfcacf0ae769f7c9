#pragma once
// The window side of the ringing chamber's pictures: a loaded or scaled picture becomes a wx
// bitmap once, so a paint only copies it to the screen.

#include <map>

#include <wx/bitmap.h>

#include "platform/canvas_bitmap.h"
#include "platform/picture_cache.h"

// The picture as a screen bitmap (invalid when the picture is empty).
wxBitmap ToWxBitmap(const CanvasBitmap& picture);

// Screen bitmaps of a picture cache's entries, made again whenever the cache has changed.
class CWxPictureBitmaps {
 public:
  // The screen bitmap of the cache's entry under `key`, or nullptr when there is none.
  const wxBitmap* Find(const CPictureCache& cache, int key);

 private:
  std::map<int, wxBitmap> m_bitmaps;
  uint32_t m_nGeneration = 0;
  bool m_bHasGeneration = false;
};
