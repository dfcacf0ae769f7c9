/*
 * Tests picture scaling, the drawn width of narrow pictures, and the generation counter of
 * CPictureCache. A one-colour picture must keep its colour at every target size. Halving
 * alternating black and white columns must average them to grey. A 1 by 16384 picture must scale
 * straight to the size asked for. The cache's generation must move on both Add and Clear, so a
 * holder of an older value can tell the contents changed.
 */
#include "platform/picture_cache.h"

#include <gtest/gtest.h>

namespace {

// Builds a w by h bitmap of one colour; w is widened to size_t before the multiply, so the pixel
// count is not computed in int.
CanvasBitmap Filled(int w, int h, uint32_t colour) {
  return CanvasBitmap{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, colour)};
}

TEST(PictureCache, ScalingKeepsColoursAndAveragesWhenShrinking) {
  const CanvasBitmap plain = Filled(256, 256, 0x204080);
  // Sizes cover shrinking, stretching one axis while shrinking the other, a single pixel, and
  // doubling.
  for (auto [cx, cy] : {std::pair{90, 90}, {300, 40}, {1, 1}, {512, 512}}) {
    CanvasBitmap out = ScaleBitmap(plain, cx, cy);
    ASSERT_EQ(out.width, cx);
    ASSERT_EQ(out.height, cy);
    for (uint32_t p : out.pixels) ASSERT_EQ(p, 0x204080u) << cx << "x" << cy;
  }
  // Black and white columns shrunk to half become grey: no column is simply dropped.
  CanvasBitmap stripes = Filled(64, 8, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 1; x < 64; x += 2) stripes.pixels[y * 64 + x] = 0xFFFFFF;
  CanvasBitmap half = ScaleBitmap(stripes, 32, 8);
  for (uint32_t p : half.pixels) {
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 2);
    // Blue must equal red, so the result is a neutral grey.
    EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF);
  }
  // A long thin picture scales without a large picture in between.
  const CanvasBitmap tall = Filled(1, 16384, 0x00FF00);
  for (auto [cx, cy] : {std::pair{200, 100}, {1, 3000}}) {
    CanvasBitmap out = ScaleBitmap(tall, cx, cy);
    ASSERT_EQ(out.pixels.size(), static_cast<size_t>(cx) * cy);
    // Reads the far corner through At, so the last row and column must be filled too.
    EXPECT_EQ(out.At(cx - 1, cy - 1), 0x00FF00u);
  }
  // A zero target size or an empty source gives an empty bitmap.
  EXPECT_TRUE(ScaleBitmap(plain, 0, 10).IsEmpty());
  EXPECT_TRUE(ScaleBitmap(CanvasBitmap{}, 10, 10).IsEmpty());
}

TEST(PictureCache, NarrowPicturesKeepTheirShape) {
  EXPECT_EQ(PictureDrawWidth(Filled(256, 256, 0), 100, 80), 100);
  // A 40 by 80 picture given a height of 120 keeps its 1:2 shape: 120 * 40 / 80 = 60.
  EXPECT_EQ(PictureDrawWidth(Filled(40, 80, 0), 100, 120), 60);
}

TEST(PictureCache, EveryChangeMovesTheGenerationOn) {
  CPictureCache cache;
  const uint32_t g0 = cache.Generation();
  cache.Add(3, Filled(4, 4, 1), 2, 2);
  EXPECT_NE(cache.Generation(), g0);
  ASSERT_NE(cache.Find(3), nullptr);
  // The stored entry has width 2, the size passed to Add, not the 4 of the source bitmap.
  EXPECT_EQ(cache.Find(3)->width, 2);
  EXPECT_EQ(cache.Find(4), nullptr);
  const uint32_t g1 = cache.Generation();
  cache.Clear();
  EXPECT_NE(cache.Generation(), g1);
  EXPECT_EQ(cache.Size(), 0u);
}

}  // namespace
