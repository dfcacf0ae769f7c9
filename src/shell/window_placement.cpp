/*
 * Turns the profile's "Window size" entries into a main-window placement and back.
 * LoadWindowPlacement parses the stored rectangle with ParsePlacementRect and puts it onto a
 * current display with ClampOntoDisplays. When nothing usable is stored it uses
 * DefaultPlacementRect for the first display, then reads the icon and max flags.
 * SaveWindowPlacement writes the rectangle with FormatPlacementRect, in a form ParsePlacementRect
 * reads back. Nothing is kept between calls.
 */
#include "shell/window_placement.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kSection = "Window size";
// Keeps every parsed value within int, and a parsed width or height within 200000.
constexpr long kMaxCoordinate = 100000;  // beyond any desktop
constexpr int kMinSize = 100;

// The area two rectangles share, 0 when they only touch or lie apart. The product is taken in long
// long because a width times a height can pass int.
long long Overlap(const PlacementRect& a, const PlacementRect& b) {
  const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::optional<PlacementRect> ParsePlacementRect(const std::string& text) {
  int values[4];
  const char* p = text.c_str();
  for (int& value : values) {
    while (*p == ' ' || *p == '\t') ++p;
    // Only a digit or sign may start a number, so strtol's own skipping of other white space, such
    // as a newline between numbers, is not accepted.
    if (!((*p >= '0' && *p <= '9') || *p == '-' || *p == '+')) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    // Base 10 reads the zero-padded "0010" that FormatPlacementRect writes as ten.
    const long n = std::strtol(p, &end, 10);
    if (end == p || errno != 0 || n < -kMaxCoordinate || n > kMaxCoordinate) return std::nullopt;
    value = static_cast<int>(n);
    p = end;
  }
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  if (*p != '\0') return std::nullopt;
  const PlacementRect rect{values[0], values[1], values[2], values[3]};
  if (rect.Width() < kMinSize || rect.Height() < kMinSize) return std::nullopt;
  return rect;
}

std::string FormatPlacementRect(const PlacementRect& rect) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d %04d %04d %04d", rect.left, rect.top, rect.right,
                rect.bottom);
  return text;
}

PlacementRect DefaultPlacementRect(int screenWidth, int screenHeight) {
  PlacementRect rect{10, 10, 0, 0};
  // On a 1024 by 768 screen: bottom is 2 * 768 / 3 = 512 and right is min(5 * 512 / 4, 1014) =
  // 640, giving {10, 10, 640, 512}.
  rect.bottom = screenHeight <= 600 ? 9 * screenHeight / 10 : 2 * screenHeight / 3;
  rect.right = screenWidth <= 800 ? 9 * screenWidth / 10
                                  : std::min(5 * rect.bottom / 4, screenWidth - 10);
  return rect;
}

PlacementRect ClampOntoDisplays(const PlacementRect& rect,
                                const std::vector<PlacementRect>& displays) {
  if (displays.empty()) return rect;
  const PlacementRect* best = &displays.front();
  long long bestOverlap = 0;
  for (const PlacementRect& d : displays) {
    const long long o = Overlap(rect, d);
    if (o > bestOverlap) {
      bestOverlap = o;
      best = &d;
    }
  }
  const PlacementRect& d = *best;
  const int width = std::min(rect.Width(), d.Width());
  const int height = std::min(rect.Height(), d.Height());
  // E.g. an 800 by 600 rectangle at left 1500 on a {0, 0, 1280, 1024} display gets left
  // clamp(1500, 0, 480) = 480. The width was first cut to the display's, so the clamp's upper
  // bound never falls below its lower one.
  const int left = std::clamp(rect.left, d.left, d.right - width);
  const int top = std::clamp(rect.top, d.top, d.bottom - height);
  return {left, top, left + width, top + height};
}

WindowPlacement LoadWindowPlacement(const CProfile& profile,
                                    const std::vector<PlacementRect>& displays) {
  WindowPlacement placement;
  const PlacementRect screen = displays.empty() ? PlacementRect{0, 0, 1024, 768} : displays[0];
  const auto stored = ParsePlacementRect(profile.GetProfileString(kSection, "Rect"));
  placement.rect = stored ? ClampOntoDisplays(*stored, displays)
                          : DefaultPlacementRect(screen.Width(), screen.Height());
  const bool icon = profile.GetProfileInt(kSection, "icon", 0) != 0;
  const bool max = profile.GetProfileInt(kSection, "max", 0) != 0;
  if (icon) {
    placement.show = PlacementShow::Minimised;
    placement.bRestoreToMaximised = max;
  } else if (max) {
    placement.show = PlacementShow::Maximised;
  }
  return placement;
}

void SaveWindowPlacement(CProfile& profile, const WindowPlacement& placement) {
  profile.WriteProfileString(kSection, "Rect", FormatPlacementRect(placement.rect));
  // icon is always written 0, so the next start never opens minimised. A minimised window is kept
  // only as whether it opens maximised.
  profile.WriteProfileInt(kSection, "icon", 0);
  const bool max = placement.show == PlacementShow::Maximised ||
                   (placement.show == PlacementShow::Minimised && placement.bRestoreToMaximised);
  profile.WriteProfileInt(kSection, "max", max ? 1 : 0);
}
