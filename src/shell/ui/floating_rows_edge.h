#pragma once
// The sizing edge of the floating rows window: a bar along the window's top, in the bells
// view, that the user drags up or down to make the window taller or lower. The window has no
// caption and stays in the bells view's bottom right corner, so its top is the only side that
// moves; the edge follows the window wherever it is placed and shows while it shows.

#include <functional>

#include <wx/window.h>

class CFloatingRowsEdge : public wxWindow {
 public:
  static constexpr int kHeight = 6;  // pixels

  // moveTop: asked for the window's new top (the parent's client y) as the edge is dragged.
  CFloatingRowsEdge(wxWindow* parent, std::function<void(int top)> moveTop);

  // Along the top of this rectangle (the rows window's, in the parent's client area), shown
  // when it is.
  void Follow(const wxRect& rows, bool shown);

  // Only the mouse uses the edge: a click on it leaves the keyboard with the bells.
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);

  std::function<void(int)> m_moveTop;
  int m_nGrabY = -1;  // where in the edge the mouse took it, -1 while not dragged
};
