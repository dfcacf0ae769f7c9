/*
 * Draws the program's pictures, lines and text through a wx device context. Pictures reach the
 * screen as wx bitmaps made by CanvasBitmapToWx and kept in a WxBitmapStore. That store serves
 * whole pictures from a CPictureCache by key, and stretched copies by picture and size. The owner
 * calls SetGeneration before painting, so both maps are emptied whenever the pictures themselves
 * change. WxCanvas keeps its own text colour and update region and converts each call into the
 * matching wxDC call.
 */
#include "platform/ui/wx_canvas.h"

#include <cstdlib>

#include <wx/image.h>
#include <wx/region.h>

#include "platform/ui/wx_user_prompts.h"

namespace {
// Stretched copies of distinct sizes kept at once; a window resized many times drops the rest.
constexpr std::size_t kMaxStretched = 512;
}  // namespace

wxBitmap CanvasBitmapToWx(const CanvasBitmap& picture) {
  if (picture.IsEmpty()) return wxBitmap();
  // Multiplied in size_t, so a large width times height does not overflow int.
  const size_t count = static_cast<size_t>(picture.width) * picture.height;
  // wxImage takes ownership of memory from malloc.
  auto* rgb = static_cast<unsigned char*>(std::malloc(count * 3));
  if (!rgb) return wxBitmap();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t c = picture.pixels[i];
    // The low byte is red. For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33. The
    // top byte is dropped.
    rgb[3 * i] = static_cast<unsigned char>(c & 0xFF);
    rgb[3 * i + 1] = static_cast<unsigned char>((c >> 8) & 0xFF);
    rgb[3 * i + 2] = static_cast<unsigned char>((c >> 16) & 0xFF);
  }
  // wxImage frees rgb, and a failed malloc above gives an invalid bitmap, as an empty picture
  // does.
  return wxBitmap(wxImage(picture.width, picture.height, rgb));
}

void WxBitmapStore::SetGeneration(uint32_t generation) {
  // The same generation keeps everything; any other value, higher or lower, empties both maps.
  if (generation == m_nGeneration) return;
  m_nGeneration = generation;
  m_cached.clear();
  m_stretched.clear();
}

const wxBitmap* WxBitmapStore::Cached(const CPictureCache& cache, int key) {
  auto it = m_cached.find(key);
  // A key whose conversion failed is kept as an invalid bitmap. It is not converted again and goes
  // on giving nullptr until the generation changes.
  if (it != m_cached.end()) return it->second.IsOk() ? &it->second : nullptr;
  const CanvasBitmap* picture = cache.Find(key);
  // A key the cache does not know is not stored, so a later call asks the cache again.
  if (picture == nullptr) return nullptr;
  const wxBitmap& bitmap = m_cached.emplace(key, CanvasBitmapToWx(*picture)).first->second;
  return bitmap.IsOk() ? &bitmap : nullptr;
}

const wxBitmap* WxBitmapStore::Stretched(const CanvasBitmap& picture, int cx, int cy) {
  if (picture.IsEmpty() || cx < 1 || cy < 1) return nullptr;
  // Keyed by the picture's address and the target size, so each size of each picture is scaled
  // once per generation.
  const auto key = std::make_tuple(&picture, cx, cy);
  auto it = m_stretched.find(key);
  if (it == m_stretched.end()) {
    // When full, the whole map is dropped rather than one entry.
    if (m_stretched.size() >= kMaxStretched) m_stretched.clear();
    it = m_stretched.emplace(key, CanvasBitmapToWx(ScaleBitmap(picture, cx, cy))).first;
  }
  return it->second.IsOk() ? &it->second : nullptr;
}

void WxCanvas::FillRect(const CanvasRect& rc, uint32_t colour) {
  if (rc.IsEmpty()) return;
  // A fill draws no outline and leaves the pen as it was: lines after it use the pen set last.
  const wxPen pen = m_dc.GetPen();
  m_dc.SetPen(*wxTRANSPARENT_PEN);
  // The brush stays set after the fill; only the pen is put back.
  m_dc.SetBrush(wxBrush(ToWxColour(colour)));
  m_dc.DrawRectangle(rc.left, rc.top, rc.Width(), rc.Height());
  m_dc.SetPen(pen);
}

void WxCanvas::SetPen(uint32_t colour, int width) { m_dc.SetPen(wxPen(ToWxColour(colour), width)); }

void WxCanvas::SetDottedPen(uint32_t colour) {
  m_dc.SetPen(wxPen(ToWxColour(colour), 1, wxPENSTYLE_DOT));
}

void WxCanvas::Line(int x1, int y1, int x2, int y2) { m_dc.DrawLine(x1, y1, x2, y2); }

uint32_t WxCanvas::SetTextColour(uint32_t colour) {
  const uint32_t old = m_crText;
  m_crText = colour;
  m_dc.SetTextForeground(ToWxColour(colour));
  return old;
}

void WxCanvas::TextOut(int x, int y, const std::string& text) {
  m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The foreground is set again from m_crText on every call, so the colour given to SetTextColour
  // holds even if other code changed the context's text colour.
  m_dc.SetTextForeground(ToWxColour(m_crText));
  m_dc.DrawText(FromCp1252(text), x, y);
}

CanvasSize WxCanvas::GetTextExtent(const std::string& text) {
  const wxSize size = m_dc.GetTextExtent(FromCp1252(text));
  return {size.GetWidth(), size.GetHeight()};
}

void WxCanvas::StretchBitmap(const CanvasBitmap& picture, const CanvasRect& dest) {
  if (const wxBitmap* bitmap = m_store.Stretched(picture, dest.Width(), dest.Height()))
    m_dc.DrawBitmap(*bitmap, dest.left, dest.top, false);
}

void WxCanvas::CopyCachedBitmap(const CPictureCache& cache, int key, int x, int y) {
  if (const wxBitmap* bitmap = m_store.Cached(cache, key)) m_dc.DrawBitmap(*bitmap, x, y, false);
}

bool WxCanvas::RectVisible(const CanvasRect& rc) const {
  if (rc.IsEmpty()) return false;
  // An empty region means the whole area is being painted.
  if (m_region.IsEmpty()) return true;
  // A rectangle partly inside counts as visible; only one wholly outside is skipped.
  return m_region.Contains(wxRect(rc.left, rc.top, rc.Width(), rc.Height())) != wxOutRegion;
}
