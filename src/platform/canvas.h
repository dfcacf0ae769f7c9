#pragma once
// What the views draw on: filled rectangles, lines, text and pictures, in device pixels with y
// growing downwards. Colours are 0x00BBGGRR (red in the low byte). Text is Windows-1252 bytes,
// drawn with a transparent background, its top left corner at the point given, in the font the
// window chose for the view. The window side adapts a toolkit's device context; tests record.

#include <cstdint>
#include <string>

#include "platform/canvas_bitmap.h"

class CPictureCache;

// A rectangle in device pixels; right and bottom lie just outside it.
struct CanvasRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Intersects(const CanvasRect& o) const {
    return !IsEmpty() && !o.IsEmpty() && left < o.right && o.left < right && top < o.bottom &&
           o.top < bottom;
  }
  bool operator==(const CanvasRect&) const = default;
};

struct CanvasSize {
  int cx = 0, cy = 0;
  bool operator==(const CanvasSize&) const = default;
};

inline constexpr uint32_t kColourBlack = 0x000000;
inline constexpr uint32_t kColourWhite = 0xFFFFFF;

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Fills without an outline; the pen stays as it was.
  virtual void FillRect(const CanvasRect& rc, uint32_t colour) = 0;
  // The pen of every line drawn until the next SetPen.
  virtual void SetPen(uint32_t colour, int width) = 0;
  // A dotted pen one device pixel wide, whatever the mapping.
  virtual void SetDottedPen(uint32_t colour) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // Returns the colour text was drawn in before.
  virtual uint32_t SetTextColour(uint32_t colour) = 0;
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual CanvasSize GetTextExtent(const std::string& text) = 0;
  // The whole picture stretched to the rectangle.
  virtual void StretchBitmap(const CanvasBitmap& picture, const CanvasRect& dest) = 0;
  // A picture already scaled to its size, copied with its top left corner at (x, y). Nothing
  // when the cache has no picture under the key.
  virtual void CopyCachedBitmap(const CPictureCache& cache, int key, int x, int y) = 0;
  // Some of the rectangle lies in the area being painted.
  virtual bool RectVisible(const CanvasRect& rc) const = 0;
};
