/*
 * Turns canvas pictures into wx bitmaps and keeps them per key until the picture cache's
 * generation changes. Then all are dropped and made again as they are asked for.
 */
#include "ringing/ui/wx_picture_bitmaps.h"

#include <cstdlib>
#include <cstring>

#include <wx/image.h>

wxBitmap ToWxBitmap(const CanvasBitmap& picture) {
  if (picture.IsEmpty()) return wxBitmap();
  const size_t count = static_cast<size_t>(picture.width) * picture.height;
  // wxImage takes ownership of memory from malloc.
  auto* rgb = static_cast<unsigned char*>(std::malloc(count * 3));
  if (!rgb) return wxBitmap();
  // The low byte goes to red, the next to green, the third to blue, and the top byte is dropped:
  // 0x00332211 gives 0x11, 0x22, 0x33.
  for (size_t i = 0; i < count; ++i) {
    const uint32_t c = picture.pixels[i];
    rgb[3 * i] = static_cast<unsigned char>(c & 0xFF);
    rgb[3 * i + 1] = static_cast<unsigned char>((c >> 8) & 0xFF);
    rgb[3 * i + 2] = static_cast<unsigned char>((c >> 16) & 0xFF);
  }
  wxImage image(picture.width, picture.height, rgb);
  return wxBitmap(image);
}

const wxBitmap* CWxPictureBitmaps::Find(const CPictureCache& cache, int key) {
  if (!m_bHasGeneration || m_nGeneration != cache.Generation()) {
    m_bitmaps.clear();
    m_nGeneration = cache.Generation();
    m_bHasGeneration = true;
  }
  auto it = m_bitmaps.find(key);
  if (it != m_bitmaps.end()) return &it->second;
  const CanvasBitmap* picture = cache.Find(key);
  // A missing or empty picture is not stored, so it is looked up in the cache again next time.
  if (!picture || picture->IsEmpty()) return nullptr;
  return &m_bitmaps.emplace(key, ToWxBitmap(*picture)).first->second;
}
