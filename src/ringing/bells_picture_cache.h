#pragma once
// Which pictures of the loaded set are kept scaled to the size they are drawn at, and under
// which keys the drawing finds them. Bell sets only: every still picture and swing frame, both
// sides of a two-sided set, at the size of the picture part of a bell's rectangle (pictures
// narrower than 60 pixels keep their shape). Ropes are drawn from their pictures. Backgrounds
// of the line and crescent are kept at the width of the view, down to the pictures' bottom.

#include "platform/picture_cache.h"
#include "ringing/bells_layout.h"
#include "ringing/picture_set.h"

enum class BellPicture { Down, Up, Off, Frame, Background, BackgroundL };

// The cache key of a picture: side 0 left, 1 right; frame from 0 for swing frames.
int BellPictureKey(BellPicture kind, int side = 0, int frame = 0);

// The size in pixels a bell picture is drawn at, from position 0's rectangle.
void BellPictureSize(const CPictureSet& pictures, const CBellsLayout& layout, int* cx, int* cy);

// Drops what the cache held and fills it for the set and layout.
void BuildPictureCache(const CPictureSet& pictures, const CBellsLayout& layout, CPictureCache& cache);
