/*
 * Keeps the scaled copies of a picture set's bells and backgrounds in the picture cache.
 * BellPictureKey packs kind, side and frame into one integer, and BellPictureSize takes the drawn
 * size from position 0's rectangle. BuildPictureCache empties the cache, adds the line and
 * crescent backgrounds when the bells are not in a circle, and then adds bell pictures only for
 * sets without moving ringers whose size is at least one pixel each way.
 */
#include "ringing/bells_picture_cache.h"

#include <algorithm>

int BellPictureKey(BellPicture kind, int side, int frame) {
  // For example, Frame (3), side 1 and frame 5 give (3*2+1)*1000+5 = 7005; keys stay distinct
  // while frame is below 1000.
  return (static_cast<int>(kind) * 2 + (side & 1)) * 1000 + frame;
}

void BellPictureSize(const CPictureSet& pictures, const CBellsLayout& layout, int* cx, int* cy) {
  const LogicalRect& rc = layout.m_rcBells[0];
  // Adding m_nTextHeight to bottom raises it, since logical y grows upwards, so the text line
  // under the picture is left out of the size.
  const DeviceRect dev = layout.ToDevice({rc.left, rc.top, rc.right, rc.bottom + layout.m_nTextHeight});
  *cy = std::max(0, dev.bottom - dev.top);
  *cx = std::max(0, dev.right - dev.left);
  *cx = PictureDrawWidth(pictures.m_dibDown[0].GetBitmap(), *cx, *cy);
}

void BuildPictureCache(const CPictureSet& pictures, const CBellsLayout& layout, CPictureCache& cache) {
  cache.Clear();
  if (pictures.m_strLoadedSet.empty() || layout.m_nSetUpBells <= 0) return;
  if (!layout.m_bCircle) {
    // m_nLineBottom lies below the top at 0, so its negation is the depth down to the pictures'
    // bottom.
    const int height = layout.LogicalToPixels(-layout.m_nLineBottom);
    if (pictures.m_bHasBackground)
      cache.Add(BellPictureKey(BellPicture::Background), pictures.m_dibBackground.GetBitmap(),
                layout.m_nClientWidth, height);
    if (pictures.m_bHasBackgroundL)
      cache.Add(BellPictureKey(BellPicture::BackgroundL), pictures.m_dibBackgroundL.GetBitmap(),
                layout.m_nClientWidth, height);
  }
  if (pictures.m_bMovingRingers) return;
  int cx = 0, cy = 0;
  BellPictureSize(pictures, layout, &cx, &cy);
  // An empty or inverted position 0 caches no bell pictures, though the backgrounds above stay.
  if (cx < 1 || cy < 1) return;
  for (int side = 0; side < (pictures.m_bTwoSided ? 2 : 1); ++side) {
    auto add = [&](BellPicture kind, int frame, const CDib& dib) {
      if (!dib.IsEmpty()) cache.Add(BellPictureKey(kind, side, frame), dib.GetBitmap(), cx, cy);
    };
    add(BellPicture::Down, 0, pictures.m_dibDown[side]);
    add(BellPicture::Up, 0, pictures.m_dibUp[side]);
    if (pictures.m_bHasOffPictures) add(BellPicture::Off, 0, pictures.m_dibOff[side]);
    const auto& frames = pictures.m_dibFrames[side];
    for (size_t f = 0; f < frames.size(); ++f) add(BellPicture::Frame, static_cast<int>(f), frames[f]);
  }
}
