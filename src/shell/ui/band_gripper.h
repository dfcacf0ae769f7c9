#pragma once
// The toolbar bands of the main window: each band is a gripper followed by its bar. Dragging a
// band's gripper and letting go over the bands moves that band to where it was let go.

#include <functional>

#include <wx/panel.h>

// A band on `parent`: `makeBar` makes the bar as a child of the band it is given. `onDrop`
// gets the screen point where a drag of the gripper ended.
wxPanel* NewToolBand(wxWindow* parent, const std::function<wxWindow*(wxWindow* band)>& makeBar,
                     std::function<void(const wxPoint& screen)> onDrop);
