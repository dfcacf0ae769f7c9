// A picture read from a bitmap file becomes a screen bitmap the right way up and in its own
// colours.

#include <gtest/gtest.h>

#include <wx/image.h>

#include "../bmp_bytes.h"
#include "platform/dib.h"
#include "platform/ui/wx_canvas.h"

namespace {

// Red, green over blue, white: a picture read from a file, bottom row stored first.
CDib ReadCorners() {
  BmpSpec spec{.bitCount = 24};
  spec.bits = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
  CDib dib;
  EXPECT_TRUE(dib.ReadBmp(MakeBmp(spec)));
  return dib;
}

TEST(CanvasBitmapToWx, APictureReadFromAFileShowsItsColoursTheRightWayUp) {
  const CDib dib = ReadCorners();
  const wxBitmap bitmap = CanvasBitmapToWx(dib.GetBitmap());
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
  EXPECT_FALSE(CanvasBitmapToWx(CanvasBitmap{}).IsOk());
}

}  // namespace
