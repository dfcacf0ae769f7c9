/*
 * Checks that a bottom-up 24-bit BMP read into a CDib converts to a wxBitmap the right way up, and
 * that an empty canvas bitmap converts to an invalid one. CWxPictureBitmaps finds cached pictures
 * by id, drawn at the size given to the cache, and builds them again after the entry is replaced.
 */
#include "ringing/ui/wx_picture_bitmaps.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "../../platform/bmp_bytes.h"
#include "platform/dib.h"

namespace {

// Red, green over blue, white: a picture read from a file, bottom row stored first.
CDib ReadCorners() {
  BmpSpec spec{.bitCount = 24};
  spec.bits = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
  CDib dib;
  EXPECT_TRUE(dib.ReadBmp(MakeBmp(spec)));
  return dib;
}

TEST(WxPictureBitmaps, APictureReadFromAFileShowsItsColoursTheRightWayUp) {
  const CDib dib = ReadCorners();
  const wxBitmap bitmap = ToWxBitmap(dib.GetBitmap());
  ASSERT_TRUE(bitmap.IsOk());
  ASSERT_EQ(bitmap.GetWidth(), 2);
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_EQ(image.GetRed(0, 0), 255);
  EXPECT_EQ(image.GetGreen(0, 0), 0);
  EXPECT_EQ(image.GetGreen(1, 0), 255);
  EXPECT_EQ(image.GetBlue(0, 1), 255);
  EXPECT_EQ(image.GetRed(0, 1), 0);
  EXPECT_EQ(image.GetRed(1, 1), 255);
  EXPECT_EQ(image.GetBlue(1, 1), 255);
  EXPECT_FALSE(ToWxBitmap(CanvasBitmap{}).IsOk());
}

TEST(WxPictureBitmaps, CachedPicturesAreDrawnAtTheirScaledSizeAndMadeAgainAfterAChange) {
  CPictureCache cache;
  cache.Add(7, ReadCorners().GetBitmap(), 40, 40);
  CWxPictureBitmaps bitmaps;
  const wxBitmap* shown = bitmaps.Find(cache, 7);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetWidth(), 40);
  // An id never added to the cache gives null rather than a bitmap.
  EXPECT_EQ(bitmaps.Find(cache, 8), nullptr);

  wxBitmap screen(60, 60, 24);
  {
    wxMemoryDC dc(screen);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.DrawBitmap(*shown, 10, 10);
  }
  const wxImage drawn = screen.ConvertToImage();
  // The 2 by 2 picture, scaled to 40 and drawn at 10,10, covers 10 to 49. So 12,12 lies in its
  // top-left quarter and 12,47 in its bottom-left quarter.
  EXPECT_EQ(drawn.GetRed(12, 12), 255);   // the red corner, top left
  EXPECT_EQ(drawn.GetGreen(12, 12), 0);
  EXPECT_EQ(drawn.GetBlue(12, 47), 255);  // the blue one, bottom left
  EXPECT_EQ(drawn.GetRed(5, 5), 0);       // nothing outside it

  // Adding id 7 again at 20 by 20 changes the entry, so Find gives a bitmap of the new width
  // rather than the one made before.
  cache.Add(7, ReadCorners().GetBitmap(), 20, 20);
  const wxBitmap* again = bitmaps.Find(cache, 7);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetWidth(), 20);
}

}  // namespace
