/*
 * Puts the blue-line view on screen in a scrollable window that owns a CShowBLView and passes it
 * paint, key, mouse, wheel, size and scroll-bar events. The window in turn serves the view's calls
 * back for client size, scroll bars, repaints and leaving the mode. Painting clears to white,
 * shifts the device origin by the view's scroll offset and hands the view a short-lived drawing
 * context, so the view draws in content coordinates. Fonts for that context come from two caches
 * kept here, made once per key and held for the window's life.
 */
#include "shell/ui/show_bl_window.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include "shell/ui/text_scroll_window.h"

namespace {

// The diagram's drawing context over a paint context.
class WxShowBLDC : public IShowBLDC {
 public:
  // Made on the stack for one paint only; it borrows the DC, the window and the bitmap store, so
  // it must not outlive the OnPaint call that builds it.
  WxShowBLDC(wxDC& dc, CShowBLWindow& window, WxBitmapStore& bitmaps)
      : m_dc(dc), m_window(window), m_canvas(dc, bitmaps) {}

  Canvas& GetCanvas() override { return m_canvas; }
  void SelectLineFont(const LineFont& font) override { m_dc.SetFont(m_window.LineFontFor(font)); }
  void SelectPixelFont(int height) override { m_dc.SetFont(m_window.PixelFont(height)); }
  void SetDottedPen(uint32_t colour) override {
    m_dc.SetPen(wxPen(ToWxColour(colour), 1, wxPENSTYLE_DOT));
  }
  // The transparent brush leaves the inside unfilled, so only the outline is drawn in the current
  // pen, inside the rectangle's bounding box.
  void Ellipse(const CanvasRect& rc) override {
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    m_dc.DrawEllipse(rc.left, rc.top, rc.Width(), rc.Height());
  }

 private:
  wxDC& m_dc;
  CShowBLWindow& m_window;
  WxCanvas m_canvas;
};

// Only the four arrow keys have a meaning for the view; every other code becomes Other, which the
// view may decline so the event goes on.
ShowBLKey KeyOf(int code) {
  switch (code) {
    case WXK_UP: return ShowBLKey::Up;
    case WXK_DOWN: return ShowBLKey::Down;
    case WXK_LEFT: return ShowBLKey::Left;
    case WXK_RIGHT: return ShowBLKey::Right;
    default: return ShowBLKey::Other;
  }
}

}  // namespace

CShowBLWindow::CShowBLWindow(wxWindow* parent, CVesk3Doc& doc, std::function<void()> onLeave)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_onLeave(std::move(onLeave)) {
  SetName("Show Blue Line");
  // The paint style stops wx from erasing first; OnPaint clears through the buffered DC instead,
  // so the picture is not wiped between erase and draw.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_pView = std::make_unique<CShowBLView>(*this, doc);
  Bind(wxEVT_PAINT, &CShowBLWindow::OnPaint, this);
  Bind(wxEVT_KEY_DOWN, &CShowBLWindow::OnKeyDown, this);
  Bind(wxEVT_LEFT_DOWN, &CShowBLWindow::OnMouse, this);
  Bind(wxEVT_LEFT_DCLICK, &CShowBLWindow::OnMouse, this);
  Bind(wxEVT_MOTION, &CShowBLWindow::OnMouse, this);
  Bind(wxEVT_MOUSEWHEEL, &CShowBLWindow::OnMouse, this);
  // Skip keeps wx's own size handling; the null check covers size events after the destructor has
  // reset the view.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    if (m_pView) m_pView->OnSize();
  });
  // All eight scroll-bar event types share one handler, which turns the event type into a scroll
  // code.
  for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                           wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                           wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                           wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(type, &CShowBLWindow::OnScroll, this);
}

// The view is destroyed at the start of the destructor, while the window is still whole, and
// m_pView is left null for the checks in OnPaint and the size handler.
CShowBLWindow::~CShowBLWindow() { m_pView.reset(); }

CanvasSize CShowBLWindow::GetClientSize() {
  const wxSize size = wxWindow::GetClientSize();
  return {size.GetWidth(), size.GetHeight()};
}

int CShowBLWindow::GetHScrollBarHeight() {
  // GetMetric can report -1 for a metric it does not know, so the result is clamped to 0.
  return std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this));
}

// Repeated calls with the same position, thumb and range leave the native bar untouched.
void CShowBLWindow::SetScrollBar(bool horizontal, int pos, int page, int range) {
  const int orient = horizontal ? wxHORIZONTAL : wxVERTICAL;
  if (GetScrollPos(orient) == pos && GetScrollThumb(orient) == page &&
      GetScrollRange(orient) == range)
    return;
  SetScrollbar(orient, pos, page, range);
}

void CShowBLWindow::LeaveFullWindow() {
  if (m_onLeave) m_onLeave();
}

// Cached by pixel height; wxSize(0, height) asks for a font of that pixel height. If creation
// fails, the normal font is stored under that height so it is not tried again. std::map keeps
// element addresses on later inserts, so the returned reference lasts as long as the window.
const wxFont& CShowBLWindow::PixelFont(int height) {
  auto it = m_pixelFonts.find(height);
  if (it == m_pixelFonts.end()) {
    wxFont font(wxFontInfo(wxSize(0, height)).Family(wxFONTFAMILY_TELETYPE));
    if (!font.IsOk()) font = *wxNORMAL_FONT;
    it = m_pixelFonts.emplace(height, font).first;
  }
  return it->second;
}

const wxFont& CShowBLWindow::LineFontFor(const LineFont& font) {
  // Packs size and weight into one key, e.g. 10 point bold gives 21 and 10 point plain gives 20;
  // the face name is not part of the key.
  const int key = font.nPointSize * 2 + (font.bBold ? 1 : 0);
  auto it = m_lineFonts.find(key);
  if (it == m_lineFonts.end()) it = m_lineFonts.emplace(key, MakeLineFont(font)).first;
  return it->second;
}

void CShowBLWindow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxRect box = GetUpdateRegion().GetBox();
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (!m_pView) return;
  const int sx = m_pView->ScrollX(), sy = m_pView->ScrollY();
  // The view draws in content coordinates, and the update box is moved the same way: scrolled to
  // (0, 300), a device box of rows 0 to 99 becomes the rectangle 300 to 400, with the +1 making
  // right and bottom exclusive.
  dc.SetDeviceOrigin(-sx, -sy);
  WxShowBLDC showDC(dc, *this, m_bitmaps);
  m_pView->OnDraw(showDC, {box.GetLeft() + sx, box.GetTop() + sy, box.GetRight() + 1 + sx,
                           box.GetBottom() + 1 + sy});
}

// Keys with modifiers, and keys the view returns false for, are skipped so they travel on to other
// handlers.
void CShowBLWindow::OnKeyDown(wxKeyEvent& event) {
  // Escape ends the blue line, as the close box does: the menus are hidden, so it is the one
  // key that leads back. Later, because ending it destroys this window.
  if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
    // The weak reference turns null if the window is destroyed before the queued call runs, so the
    // call then does nothing.
    wxWeakRef<CShowBLWindow> self(this);
    wxTheApp->CallAfter([self] {
      if (self) self->m_pView->ClosePreview();
    });
    return;
  }
  if (event.HasAnyModifiers() || !m_pView->OnKeyDown(KeyOf(event.GetKeyCode()))) event.Skip();
}

void CShowBLWindow::OnMouse(wxMouseEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN) {
    // Clicking gives the window focus so later key events arrive here; Skip keeps wx's default
    // click handling.
    SetFocus();
    event.Skip();
  } else if (type == wxEVT_LEFT_DCLICK) {
    m_pView->OnLButtonDblClk();
  } else if (type == wxEVT_MOUSEWHEEL) {
    // Only vertical wheel turns reach the view; horizontal wheel events are dropped.
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL) m_pView->OnMouseWheel(event.GetWheelRotation());
  } else if (type == wxEVT_MOTION) {
    // Motion counts as dragging with any mouse button held, or with Shift or Ctrl pressed even
    // when no button is down.
    const bool dragging = event.ButtonIsDown(wxMOUSE_BTN_ANY) || event.ShiftDown() ||
                          event.ControlDown();
    m_pView->OnMouseMove(event.GetX(), event.GetY(), dragging);
  }
}

void CShowBLWindow::OnScroll(wxScrollWinEvent& event) {
  m_pView->OnScroll(event.GetOrientation() == wxHORIZONTAL, ScrollCodeOf(event.GetEventType()),
                    event.GetPosition());
}
