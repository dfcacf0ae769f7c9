#pragma once
// The canvas over a wx device context. Colours turn from 0x00BBGGRR into wxColour here, text
// from Windows-1252 into the toolkit's strings, and pictures into screen bitmaps: those are
// kept in a WxBitmapStore that outlives each paint, so a picture is converted once and each
// later paint only copies it.

#include <map>
#include <tuple>

#include <wx/bitmap.h>
#include <wx/dc.h>

#include "platform/canvas.h"
#include "platform/picture_cache.h"

inline wxColour ToWxColour(uint32_t colour) {
  return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// A picture as a screen bitmap (invalid for an empty picture).
wxBitmap CanvasBitmapToWx(const CanvasBitmap& picture);

// Screen bitmaps of a view's pictures. Everything is dropped when the owner's picture
// generation moves on (the pictures were loaded or scaled again), so no bitmap outlives the
// picture it was made from.
class WxBitmapStore {
 public:
  void SetGeneration(uint32_t generation);
  const wxBitmap* Cached(const CPictureCache& cache, int key);
  const wxBitmap* Stretched(const CanvasBitmap& picture, int cx, int cy);

 private:
  uint32_t m_nGeneration = 0;
  std::map<int, wxBitmap> m_cached;
  std::map<std::tuple<const CanvasBitmap*, int, int>, wxBitmap> m_stretched;
};

class WxCanvas : public Canvas {
 public:
  // The device context must have its font set; the store may be shared between paints.
  WxCanvas(wxDC& dc, WxBitmapStore& store) : m_dc(dc), m_store(store) {}

  void FillRect(const CanvasRect& rc, uint32_t colour) override;
  void SetPen(uint32_t colour, int width) override;
  void SetDottedPen(uint32_t colour) override;
  void Line(int x1, int y1, int x2, int y2) override;
  uint32_t SetTextColour(uint32_t colour) override;
  void TextOut(int x, int y, const std::string& text) override;
  CanvasSize GetTextExtent(const std::string& text) override;
  void StretchBitmap(const CanvasBitmap& picture, const CanvasRect& dest) override;
  void CopyCachedBitmap(const CPictureCache& cache, int key, int x, int y) override;
  bool RectVisible(const CanvasRect& rc) const override;

  // The area being painted (empty: all of it).
  void SetUpdateRegion(const wxRegion& region) { m_region = region; }

 private:
  wxDC& m_dc;
  WxBitmapStore& m_store;
  uint32_t m_crText = kColourBlack;
  wxRegion m_region;
};
