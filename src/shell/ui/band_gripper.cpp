/*
 * Builds a toolbar band: a panel holding a narrow gripper window and, to its right, the bar that
 * the caller's function makes for it. The gripper captures the mouse on a left press. On release,
 * if it still holds the capture, it reports the release point in screen coordinates to the band's
 * drop callback. It draws its own dotted ridges on each paint.
 */
#include "shell/ui/band_gripper.h"

#include <utility>

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace {

// The ridged strip at the head of a band, the handle that drags it.
class CBandGripper : public wxWindow {
 public:
  CBandGripper(wxWindow* parent, std::function<void(const wxPoint&)> onDrop)
      : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE),
        m_onDrop(std::move(onDrop)) {
    // The width is 8 device-independent pixels; -1 leaves the height to the sizer, which stretches
    // the gripper to the band's height.
    SetInitialSize(wxSize(FromDIP(8), -1));
    SetCursor(wxCursor(wxCURSOR_SIZEWE));
    SetToolTip("Drag to move this bar");
    Bind(wxEVT_PAINT, &CBandGripper::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
      if (!HasCapture()) CaptureMouse();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
      if (!HasCapture()) return;
      ReleaseMouse();
      // The band may be moved, and this gripper with it, by the call.
      const wxPoint screen = ClientToScreen(event.GetPosition());
      // The point was turned into screen coordinates before the call was deferred, so it holds
      // however the callback moves the band.
      CallAfter([this, screen] { m_onDrop(screen); });
    });
    // A lost capture ends the drag without a drop: the next left-up finds no capture and returns.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
  }
  // Only the mouse moves a band.
  bool AcceptsFocus() const override { return false; }

 private:
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    const int step = FromDIP(3);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    // Two dot columns, centred. With a width of 8 and a step of 3, x runs 1 then 4, and stops at 7
    // because 7 + 3 > 8.
    for (int x = (size.x - 2 * step) / 2; x + step <= size.x; x += step)
      for (int y = step; y + step <= size.y - step; y += step) {
        dc.SetPen(wxPen(light));
        dc.DrawPoint(x, y);
        dc.SetPen(wxPen(dark));
        dc.DrawPoint(x + 1, y + 1);
      }
  }

  std::function<void(const wxPoint&)> m_onDrop;
};

}  // namespace

wxPanel* NewToolBand(wxWindow* parent, const std::function<wxWindow*(wxWindow* band)>& makeBar,
                     std::function<void(const wxPoint& screen)> onDrop) {
  auto* band = new wxPanel(parent, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(new CBandGripper(band, std::move(onDrop)), 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
  sizer->Add(makeBar(band), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
  band->SetSizer(sizer);
  return band;
}
