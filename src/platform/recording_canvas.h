#pragma once
// A canvas that writes down every call, for tests of what a view draws. Text extents are
// figured from a fixed character size, so a test knows where centred text lands; the area
// being painted is the clip rectangle the test sets (all of it by default).

#include <string>
#include <vector>

#include "platform/canvas.h"

struct CanvasCall {
  enum Kind { Fill, Pen, Line, Text, Stretch, CopyCached } kind = Fill;
  CanvasRect rc;        // Fill and Stretch: the rectangle; Line: the two ends; Text and
                        // CopyCached: left, top the point
  uint32_t colour = 0;  // Fill, Pen; Text: the text colour in force
  std::string text;     // Text
  int key = 0;          // CopyCached: the cache key; Pen: the width
  const CanvasBitmap* picture = nullptr;  // Stretch
  bool dotted = false;  // Pen: dotted (one device pixel wide)
};

class RecordingCanvas : public Canvas {
 public:
  // Each character's width and the height of a line of text.
  explicit RecordingCanvas(int charWidth = 8, int lineHeight = 16)
      : m_nCharWidth(charWidth), m_nLineHeight(lineHeight) {}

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

  void SetClip(const CanvasRect& rc) { m_clip = rc; m_bClipped = true; }

  std::vector<CanvasCall> calls;
  // The texts drawn, in order.
  std::vector<std::string> Texts() const;
  // The calls of one kind, in order.
  std::vector<CanvasCall> Of(CanvasCall::Kind kind) const;
  // The first text call with this text, or nullptr.
  const CanvasCall* FindText(const std::string& text) const;

 private:
  int m_nCharWidth, m_nLineHeight;
  uint32_t m_crText = kColourBlack;
  CanvasRect m_clip;
  bool m_bClipped = false;
};
