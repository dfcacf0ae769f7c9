#pragma once
// What the bells view's logic asks of the window that shows it: repaint a part of the client
// area (or all of it), place and caption the Start button, and take the keyboard focus. The
// window in ringing/ui answers it; tests write the requests down.

#include <string>

#include "ringing/bells_layout.h"

class IBellsViewWindow {
 public:
  virtual ~IBellsViewWindow() = default;
  // `erase`: the part is painted afresh from the background rather than over what is there.
  virtual void Invalidate(const DeviceRect& rc, bool erase) = 0;
  virtual void InvalidateAll() = 0;
  virtual void PlaceStartButton(const DeviceRect& rc) = 0;
  virtual void SetStartButtonCaption(const std::string& caption) = 0;
  virtual void TakeFocus() = 0;
};
