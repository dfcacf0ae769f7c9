/*
 * Provides a thin bar that sits just above the floating rows window in the same parent and stays
 * hidden until Follow gets a shown, non-empty rectangle. A left press records where in the bar it
 * was taken and captures the mouse. Each motion with the button down maps the pointer into the
 * parent's client area and asks the owner's callback for a new top. Release or a lost capture sets
 * the grab back to -1, which ends the drag.
 */
#include "shell/ui/floating_rows_edge.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <utility>

CFloatingRowsEdge::CFloatingRowsEdge(wxWindow* parent, std::function<void(int top)> moveTop)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(0, kHeight), wxBORDER_NONE),
      m_moveTop(std::move(moveTop)) {
  SetName("BL Float Edge");
  SetCursor(wxCursor(wxCURSOR_SIZENS));
  // The paint handler fills the whole bar, so no background erase is wanted.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Hide();
  Bind(wxEVT_PAINT, &CFloatingRowsEdge::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CFloatingRowsEdge::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CFloatingRowsEdge::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CFloatingRowsEdge::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_nGrabY = -1; });
}

void CFloatingRowsEdge::Follow(const wxRect& rows, bool shown) {
  if (!shown || rows.IsEmpty()) {
    Hide();
    return;
  }
  // The bar has the rows window's x and width and sits kHeight above its top: rows at y 100 put
  // the bar at y 94 to 99.
  SetSize(rows.x, rows.y - kHeight, rows.width, kHeight);
  Show();
  // Raised so it stays above the other children of the bells view.
  Raise();
}

void CFloatingRowsEdge::OnPaint(wxPaintEvent&) {
  // A raised bar in the desktop's colours, as the sashes between the panes are drawn.
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE)));
  dc.DrawRectangle(0, 0, size.x, size.y);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT)));
  dc.DrawLine(0, 0, size.x, 0);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
  dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
  dc.DrawLine(0, 0, 0, size.y);
}

void CFloatingRowsEdge::OnLeftDown(wxMouseEvent& event) {
  m_nGrabY = event.GetY();
  if (!HasCapture()) CaptureMouse();
}

void CFloatingRowsEdge::OnMotion(wxMouseEvent& event) {
  // Motion counts only between a press on the bar and its release.
  if (m_nGrabY < 0 || !event.LeftIsDown()) return;
  // The pointer in the parent's client area: the window's top lies the rest of the edge
  // below where the edge was taken.
  const wxPoint at = GetParent()->ScreenToClient(ClientToScreen(event.GetPosition()));
  // The grab offset keeps the window's top fixed under the pointer. Taken at y 2 with the pointer
  // at parent y 150, the new top is 150 - 2 + 6 = 154.
  m_moveTop(at.y - m_nGrabY + kHeight);
}

void CFloatingRowsEdge::OnLeftUp(wxMouseEvent&) {
  m_nGrabY = -1;
  if (HasCapture()) ReleaseMouse();
}
