#pragma once
// Where the main window opens: the normal rectangle, and whether it opens maximised, kept in
// the profile ("Window size": "Rect" as "left top right bottom", "icon", "max"). A stored
// rectangle is read as four whole numbers and checked; one that is damaged gives the default
// placement, and one that lies off every display attached now (the laptop that was beside a
// second monitor) is brought back onto the display it overlaps most, or the first one.

#include <optional>
#include <string>
#include <vector>

#include "platform/profile.h"

struct PlacementRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const PlacementRect&) const = default;
};

enum class PlacementShow { Normal, Maximised, Minimised };

struct WindowPlacement {
  PlacementRect rect;
  PlacementShow show = PlacementShow::Normal;
  bool bRestoreToMaximised = false;  // minimised, and maximised when restored
};

// "left top right bottom": four whole numbers and nothing else; nullopt when damaged, when
// a number is out of reach of any screen, or when the window would be smaller than 100 by 100.
std::optional<PlacementRect> ParsePlacementRect(const std::string& text);
std::string FormatPlacementRect(const PlacementRect& rect);  // "%04d %04d %04d %04d"

// The placement with nothing stored, on a screen of this size.
PlacementRect DefaultPlacementRect(int screenWidth, int screenHeight);

// Moves and, when it must, shrinks the rectangle onto a display. `displays` are the work
// areas of the displays attached now, the first the main one; none leaves the rectangle.
PlacementRect ClampOntoDisplays(const PlacementRect& rect,
                                const std::vector<PlacementRect>& displays);

// What the profile says, on the displays attached now.
WindowPlacement LoadWindowPlacement(const CProfile& profile,
                                    const std::vector<PlacementRect>& displays);
// Writes the normal rectangle and whether the window comes back maximised. A window closed
// minimised comes back maximised only when it was maximised before.
void SaveWindowPlacement(CProfile& profile, const WindowPlacement& placement);
