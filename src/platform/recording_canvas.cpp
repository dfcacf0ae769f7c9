/*
 * Each drawing call appends one CanvasCall to calls in call order, and the query helpers filter
 * that list. The text colour is state held here and stamped onto each text call, so setting it
 * records nothing.
 */
#include "platform/recording_canvas.h"

#include "platform/picture_cache.h"

void RecordingCanvas::FillRect(const CanvasRect& rc, uint32_t colour) {
  calls.push_back({CanvasCall::Fill, rc, colour, {}, 0, nullptr, false});
}

void RecordingCanvas::SetPen(uint32_t colour, int width) {
  // The pen width travels in the key field.
  calls.push_back({CanvasCall::Pen, {}, colour, {}, width, nullptr, false});
}

void RecordingCanvas::SetDottedPen(uint32_t colour) {
  // A dotted pen is recorded with width 1.
  calls.push_back({CanvasCall::Pen, {}, colour, {}, 1, nullptr, true});
}

void RecordingCanvas::Line(int x1, int y1, int x2, int y2) {
  // The two ends are packed into rc as left, top and right, bottom.
  calls.push_back({CanvasCall::Line, {x1, y1, x2, y2}, 0, {}, 0, nullptr, false});
}

uint32_t RecordingCanvas::SetTextColour(uint32_t colour) {
  const uint32_t old = m_crText;
  m_crText = colour;
  return old;
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
  // A zero-size rectangle at the point.
  calls.push_back({CanvasCall::Text, {x, y, x, y}, m_crText, text, 0, nullptr, false});
}

CanvasSize RecordingCanvas::GetTextExtent(const std::string& text) {
  // With the defaults, "Bell" measures 32 by 16.
  return {static_cast<int>(text.size()) * m_nCharWidth, m_nLineHeight};
}

void RecordingCanvas::StretchBitmap(const CanvasBitmap& picture, const CanvasRect& dest) {
  // Only the pointer is kept, so the bitmap must outlive any reading of the record.
  calls.push_back({CanvasCall::Stretch, dest, 0, {}, 0, &picture, false});
}

void RecordingCanvas::CopyCachedBitmap(const CPictureCache& cache, int key, int x, int y) {
  const CanvasBitmap* picture = cache.Find(key);
  // A key not in the cache records nothing.
  if (picture == nullptr) return;
  // The rectangle spans the cached picture's own size, and the key is stored.
  calls.push_back({CanvasCall::CopyCached, {x, y, x + picture->width, y + picture->height}, 0, {},
                   key, nullptr, false});
}

bool RecordingCanvas::RectVisible(const CanvasRect& rc) const {
  // Until SetClip is called every rectangle counts as visible.
  return !m_bClipped || m_clip.Intersects(rc);
}

std::vector<std::string> RecordingCanvas::Texts() const {
  std::vector<std::string> texts;
  for (const CanvasCall& c : calls)
    if (c.kind == CanvasCall::Text) texts.push_back(c.text);
  return texts;
}

std::vector<CanvasCall> RecordingCanvas::Of(CanvasCall::Kind kind) const {
  std::vector<CanvasCall> out;
  for (const CanvasCall& c : calls)
    if (c.kind == kind) out.push_back(c);
  return out;
}

const CanvasCall* RecordingCanvas::FindText(const std::string& text) const {
  for (const CanvasCall& c : calls)
    if (c.kind == CanvasCall::Text && c.text == text) return &c;
  return nullptr;
}
