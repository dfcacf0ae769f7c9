/*
 * Stores each pane callback in a file-scope std::function. The Show calls forward to that callback
 * when one is set and do nothing otherwise, and setting an empty function clears it.
 */
#include "methods/method_panes.h"

#include <utility>

namespace {

// UI thread only, like the ringing that calls them.
PlaceNotationPane g_placeNotationPane;
ShowCurrentMethodPane g_showCurrentMethodPane;

}  // namespace

void SetPlaceNotationPane(PlaceNotationPane pane) { g_placeNotationPane = std::move(pane); }

bool HasPlaceNotationPane() { return static_cast<bool>(g_placeNotationPane); }

void ShowPlaceNotation(const std::string& text) {
  if (g_placeNotationPane) g_placeNotationPane(text);
}

void SetShowCurrentMethodPane(ShowCurrentMethodPane pane) {
  g_showCurrentMethodPane = std::move(pane);
}

void ShowCurrentMethodInPane() {
  if (g_showCurrentMethodPane) g_showCurrentMethodPane();
}
