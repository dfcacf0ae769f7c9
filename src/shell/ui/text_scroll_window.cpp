/*
 * Gives a CTextScrollView a vertically scrolling window. It paints the view's lines through a text
 * drawing context, turns scroll-bar events, keys and the wheel into the view's calls, and lets the
 * view set the scroll bar, repaint parts of the window and scroll its pixels. The view is attached
 * with SetView and may be null; then painting draws nothing and key and wheel events pass on. The
 * view's scroll range may start at any minimum, which is shifted to wx positions counted from 0
 * and back again on each scroll event. Line fonts are made once per face, size and weight and
 * cached.
 */
#include "shell/ui/text_scroll_window.h"

#include <wx/dcclient.h>

#include "platform/ui/wx_canvas.h"
#include "platform/ui/wx_user_prompts.h"

namespace {

// Writes a view's lines on a paint context.
class WxTextScrollDC : public ITextScrollDC {
 public:
  // The DC's font at construction is kept so that SelectFont(nullptr) can return to it.
  WxTextScrollDC(wxDC& dc, CTextScrollWindow& window, WxBitmapStore& bitmaps)
      : m_dc(dc), m_window(window), m_canvas(dc, bitmaps) {
    m_defaultFont = dc.GetFont();
  }
  void TextOut(int x, int y, const std::string& text) override {
    m_dc.DrawText(FromCp1252(text), x, y);
  }
  // Draws white text on a solid blue background, then restores the previous colours and background
  // mode so later text is unaffected.
  void TextOutSelected(int x, int y, const std::string& text) override {
    const wxColour fore = m_dc.GetTextForeground(), back = m_dc.GetTextBackground();
    const int mode = m_dc.GetBackgroundMode();
    m_dc.SetTextForeground(*wxWHITE);
    m_dc.SetTextBackground(wxColour(80, 150, 255));
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    m_dc.DrawText(FromCp1252(text), x, y);
    m_dc.SetTextForeground(fore);
    m_dc.SetTextBackground(back);
    m_dc.SetBackgroundMode(mode);
  }
  // Returns the font selected before so the caller can restore it; null selects the DC's original
  // font.
  const LineFont* SelectFont(const LineFont* font) override {
    const LineFont* previous = m_pFont;
    m_pFont = font;
    m_dc.SetFont(font ? m_window.FontFor(*font) : m_defaultFont);
    return previous;
  }
  void SetTransparentBackground() override { m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT); }
  Canvas* GetCanvas() override { return &m_canvas; }

 private:
  wxDC& m_dc;
  CTextScrollWindow& m_window;
  WxCanvas m_canvas;
  wxFont m_defaultFont;
  const LineFont* m_pFont = nullptr;
};

}  // namespace

// Turns wx scroll event types into SB_ scroll codes; thumb release becomes SB_THUMBPOSITION, and
// any other type becomes SB_ENDSCROLL.
int ScrollCodeOf(wxEventType type) {
  if (type == wxEVT_SCROLLWIN_LINEUP) return SB_LINEUP;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) return SB_LINEDOWN;
  if (type == wxEVT_SCROLLWIN_PAGEUP) return SB_PAGEUP;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) return SB_PAGEDOWN;
  if (type == wxEVT_SCROLLWIN_THUMBTRACK) return SB_THUMBTRACK;
  if (type == wxEVT_SCROLLWIN_THUMBRELEASE) return SB_THUMBPOSITION;
  if (type == wxEVT_SCROLLWIN_TOP) return SB_TOP;
  if (type == wxEVT_SCROLLWIN_BOTTOM) return SB_BOTTOM;
  return SB_ENDSCROLL;
}

namespace {

// Only these six navigation keys map to scroll keys; all others give Other.
ScrollKey ScrollKeyOf(int keyCode) {
  switch (keyCode) {
    case WXK_PAGEUP:
      return ScrollKey::PageUp;
    case WXK_PAGEDOWN:
      return ScrollKey::PageDown;
    case WXK_UP:
      return ScrollKey::Up;
    case WXK_DOWN:
      return ScrollKey::Down;
    case WXK_HOME:
      return ScrollKey::Home;
    case WXK_END:
      return ScrollKey::End;
    default:
      return ScrollKey::Other;
  }
}

}  // namespace

CTextScrollWindow::CTextScrollWindow(wxWindow* parent, wxWindowID id, long border)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize,
               wxVSCROLL | wxALWAYS_SHOW_SB | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | border) {
  // The erase style with a white background has wx clear damaged areas before OnPaint, which only
  // draws over them.
  SetBackgroundStyle(wxBG_STYLE_ERASE);
  SetBackgroundColour(*wxWHITE);
  SetScrollRange(0, kScrollRange);
  Bind(wxEVT_PAINT, &CTextScrollWindow::OnPaint, this);
  Bind(wxEVT_KEY_DOWN, &CTextScrollWindow::OnKeyDown, this);
  Bind(wxEVT_MOUSEWHEEL, &CTextScrollWindow::OnMouseWheel, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &CTextScrollWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &CTextScrollWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &CTextScrollWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CTextScrollWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CTextScrollWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CTextScrollWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_TOP, &CTextScrollWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &CTextScrollWindow::OnScroll, this);
}

void CTextScrollWindow::SetView(CTextScrollView* view) {
  m_pView = view;
  Refresh();
}

int CTextScrollWindow::GetClientHeight() { return GetClientSize().GetHeight(); }

// Example: a range of 10 to 50 gives wx 41 positions, 0 to 40, with a thumb of 1, and resets the
// position to 0.
void CTextScrollWindow::SetScrollRange(int minPos, int maxPos) {
  m_nRangeMin = minPos;
  m_nRangeMax = maxPos;
  // wx counts positions from 0 with a thumb of one position.
  SetScrollbar(wxVERTICAL, 0, 1, maxPos - minPos + 1, true);
}

// View positions are shifted by the range minimum: position 25 in a range starting at 10 becomes
// wx position 15.
void CTextScrollWindow::SetScrollPos(int pos) {
  wxWindow::SetScrollPos(wxVERTICAL, pos - m_nRangeMin, true);
}

// A negative bottom repaints the whole window; otherwise only the strip from the top down to
// bottom is erased and repainted, and a zero-height strip is skipped.
void CTextScrollWindow::Invalidate(int bottom) {
  if (bottom < 0) {
    Refresh(true);
    return;
  }
  const wxRect rect(0, 0, GetClientSize().GetWidth(), bottom);
  if (!rect.IsEmpty()) RefreshRect(rect, true);
}

// Only the part of the window below clipTop scrolls by dy pixels; if clipTop reaches the client
// height the clip is empty and nothing moves.
void CTextScrollWindow::ScrollContents(int dy, int clipTop) {
  const wxSize size = GetClientSize();
  const wxRect clip(0, clipTop, size.GetWidth(), size.GetHeight() - clipTop);
  if (!clip.IsEmpty()) ScrollWindow(0, dy, &clip);
}

// Asks for a fixed-pitch family at the given point size and weight, and for the named face when
// one is given.
wxFont MakeLineFont(const LineFont& font) {
  wxFontInfo info(font.nPointSize);
  info.Family(wxFONTFAMILY_TELETYPE).Bold(font.bBold);
  if (!font.strFace.empty()) info.FaceName(FromCp1252(font.strFace));
  return wxFont(info);
}

// Key example: face "X", 10 point bold gives "X/10b"; no face, 9 point plain gives "/9". Map
// elements keep their addresses, so the returned reference stays valid.
const wxFont& CTextScrollWindow::FontFor(const LineFont& font) {
  const std::string key =
      font.strFace + "/" + std::to_string(font.nPointSize) + (font.bBold ? "b" : "");
  auto it = m_fonts.find(key);
  if (it == m_fonts.end()) {
    it = m_fonts.emplace(key, MakeLineFont(font)).first;
  }
  return it->second;
}

void CTextScrollWindow::OnPaint(wxPaintEvent&) {
  // The paint DC is created even with no view, because wx expects a paint handler to make one.
  wxPaintDC dc(this);
  if (!m_pView) return;
  PaintView(dc, GetUpdateRegion().GetBox());
}

// The bitmap store is made fresh for each paint. The update box's bottom is passed plus one, so
// rows 0 to 99 reach the view as 0 and 100.
void CTextScrollWindow::PaintView(wxDC& dc, const wxRect& box) {
  WxBitmapStore bitmaps;
  WxTextScrollDC out(dc, *this, bitmaps);
  m_pView->OnDraw(out, box.GetTop(), box.GetBottom() + 1);
}

void CTextScrollWindow::OnScroll(wxScrollWinEvent& event) {
  if (!m_pView || event.GetOrientation() != wxVERTICAL) return;
  // The range minimum is added back: wx position 15 with a minimum of 10 reaches the view as 25.
  m_pView->OnVScroll(ScrollCodeOf(event.GetEventType()), event.GetPosition() + m_nRangeMin);
}

void CTextScrollWindow::OnKeyDown(wxKeyEvent& event) {
  if (!m_pView || !m_pView->OnKeyDown(ScrollKeyOf(event.GetKeyCode()))) event.Skip();
}

void CTextScrollWindow::OnMouseWheel(wxMouseEvent& event) {
  // Horizontal wheel turns, and any wheel event with no view, are skipped for other handlers.
  if (!m_pView || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
    event.Skip();
    return;
  }
  m_pView->OnMouseWheel(event.GetWheelRotation());
}
