#pragma once
// What the bells view's logic asks of the window that shows it: repaint a part of the client
// area (or all of it), place and caption the Start button, take the keyboard focus, hold and
// let go of the mouse, show the pressed-bell cursor, ask for a bell number and host the
// Striking Controls dialog. The window in ringing/ui answers it; tests write the requests down.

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

  // The mouse: every press and release comes to the window while it is held.
  virtual void CaptureMouse() {}
  virtual void ReleaseMouse() {}
  // The cursor of a pressed bell (true), or back to the one shown before (false).
  virtual void SetPressedCursor(bool /*pressed*/) {}
  // The desktop's double-click time, ms.
  virtual int GetDoubleClickTime() const { return 500; }
  // "Type a bell number", opened with `current` (1..max); the number chosen, or -1 on Cancel.
  virtual int AskBellNumber(int /*current*/, int /*max*/) { return -1; }
  // The modeless Striking Controls dialog: whether its window is open, showing a bell in it,
  // and opening it on a bell.
  virtual bool IsStrikingDialogOpen() const { return false; }
  virtual void ShowStrikingDialogBell(int /*bell*/) {}
  virtual void OpenStrikingDialog(int /*bell*/) {}
};
