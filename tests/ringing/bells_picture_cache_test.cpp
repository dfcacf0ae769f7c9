/*
 * Checks that BuildPictureCache fills a CPictureCache from a loaded CPictureSet and a layout
 * computed for that set. Bell pictures are stored already scaled to the pixel size they are drawn
 * at. Rope pictures are left out, and only their background is cached. LayoutFor gives every test
 * the same fixed text metrics and an 800 x 600 view.
 */
#include "ringing/bells_picture_cache.h"

#include "picture_set_fixture.h"

namespace {

CBellsLayout LayoutFor(const CPictureSet& pictures, int n) {
  CBellsLayout l;
  l.m_bCircle = pictures.m_bCircle;
  l.m_nPictureWidth = pictures.m_nPictureWidth;
  l.m_nPictureHeight = pictures.m_nPictureHeight;
  l.m_metrics = {.callWidth = 120, .callHeight = 20, .buttonWidth = 60, .buttonHeight = 24,
                 .lineHeight = 16, .bellCharsHeight = 18};
  // The extents must be set before RecalcLayout, because they fix the logical-to-pixel scale that
  // every cached size below is derived from.
  l.CalcLogicalExtents(800, 600);
  l.RecalcLayout(n);
  return l;
}

TEST_F(PictureSetTest, EveryBellPictureIsKeptAtTheSizeItIsDrawn) {
  PutBellSet("Both", 4, true);
  PutPicture("Both", "offl_256.bmp");
  PutPicture("Both", "offr_256.bmp");
  CPictureSet pictures;
  ASSERT_TRUE(pictures.LoadBellPictures("Both", {}, 8));
  const CBellsLayout layout = LayoutFor(pictures, 8);
  CPictureCache cache;
  BuildPictureCache(pictures, layout, cache);
  // Both sides get their own entries: two sides times (3 + 4) pictures gives 14.
  EXPECT_EQ(cache.Size(), 2u * (3 + 4));
  // Position 0's picture part: 186 units square, 111 pixels at 600 pixels to 1000 units.
  const CanvasBitmap* frame = cache.Find(BellPictureKey(BellPicture::Frame, 1, 3));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width, 111);
  EXPECT_EQ(frame->height, 111);
  EXPECT_EQ(frame->At(50, 50), 0x808080u);
  EXPECT_NE(cache.Find(BellPictureKey(BellPicture::Off, 1)), nullptr);
  // Find returns null for a key that was never built rather than falling back to another picture.
  EXPECT_EQ(cache.Find(BellPictureKey(BellPicture::Frame, 0, 4)), nullptr);
}

TEST_F(PictureSetTest, RopesAreNotCachedButTheirBackgroundIs) {
  PutRope("Anne", 3);
  PutPicture("Moving Ringers", "backgroundL.bmp", 64, 32);
  RopeFolders ropes;
  // Every rope slot names the same folder, yet the size check below still finds no rope entries.
  ropes.fill("Anne");
  CPictureSet pictures;
  ASSERT_TRUE(pictures.LoadBellPictures("Moving Ringers", ropes, 6));
  const CBellsLayout layout = LayoutFor(pictures, 6);
  CPictureCache cache;
  BuildPictureCache(pictures, layout, cache);
  EXPECT_EQ(cache.Size(), 1u);
  const CanvasBitmap* background = cache.Find(BellPictureKey(BellPicture::BackgroundL));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->width, 800);
  // The line bottom is negated to turn it into a positive pixel height from the top of the view.
  EXPECT_EQ(background->height, layout.LogicalToPixels(-layout.m_nLineBottom));
}

}  // namespace
