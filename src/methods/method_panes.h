#pragma once
// What the change engine shows in the main window: the notation of each change rung, in
// the frame's place-notation pane, and the method about to be rung, in the methods pane.
// The windows install their callbacks while they exist; with none installed nothing is shown.

#include <functional>
#include <string>

using PlaceNotationPane = std::function<void(const std::string& text)>;
using ShowCurrentMethodPane = std::function<void()>;

void SetPlaceNotationPane(PlaceNotationPane pane);  // an empty function removes it
bool HasPlaceNotationPane();
void ShowPlaceNotation(const std::string& text);

void SetShowCurrentMethodPane(ShowCurrentMethodPane pane);
void ShowCurrentMethodInPane();
