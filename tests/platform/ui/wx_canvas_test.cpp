// The canvas over a real wx device context: colours arrive the right way round, pictures are
// copied and stretched where asked, text is drawn, and only the area being painted is visible.

#include "platform/ui/wx_canvas.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/region.h>

#include "platform/picture_cache.h"

namespace {

// Converts the whole bitmap to an image on every call; the text scan below calls it 800 times (40
// x 20).
wxColour PixelAt(const wxBitmap& bitmap, int x, int y) {
  const wxImage image = bitmap.ConvertToImage();
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// All w * h pixels get the same 0x00BBGGRR colour; the product is taken in size_t.
CanvasBitmap Solid(int w, int h, uint32_t colour) {
  CanvasBitmap b;
  b.width = w;
  b.height = h;
  b.pixels.assign(static_cast<size_t>(w) * h, colour);
  return b;
}

TEST(WxCanvas, DrawsColoursPicturesAndTextWhereAsked) {
  wxBitmap target(120, 80, 24);
  WxBitmapStore store;
  CPictureCache cache;
  cache.Add(7, Solid(4, 4, 0x00FF00), 10, 10);  // green, scaled to 10 x 10
  const CanvasBitmap blue = Solid(2, 2, 0xFF0000);
  {
    wxMemoryDC dc(target);
    dc.SetFont(*wxNORMAL_FONT);
    WxCanvas canvas(dc, store);
    // The store takes the cache's generation before any cached picture is drawn, so its bitmaps
    // match the cache's current pictures.
    store.SetGeneration(cache.Generation());
    canvas.FillRect({0, 0, 120, 80}, kColourWhite);
    canvas.FillRect({0, 0, 10, 10}, 0x0000FF);  // red: 0x00BBGGRR
    canvas.CopyCachedBitmap(cache, 7, 20, 0);
    canvas.CopyCachedBitmap(cache, 99, 40, 0);  // no such picture: nothing
    // The 2 x 2 blue source is stretched over 20 x 20 from (40, 0); the check at (45, 15) finds
    // it.
    canvas.StretchBitmap(blue, {40, 0, 60, 20});
    EXPECT_EQ(canvas.SetTextColour(0x000000), kColourBlack);
    canvas.TextOut(0, 40, "Bob");
    const CanvasSize size = canvas.GetTextExtent("Bob");
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    EXPECT_LT(canvas.GetTextExtent("B").cx, size.cx);
    EXPECT_TRUE(canvas.RectVisible({0, 0, 1, 1}));
    // From here only the 10 x 10 corner counts as visible: a rect overlapping it is visible, one
    // outside it or empty is not.
    canvas.SetUpdateRegion(wxRegion(0, 0, 10, 10));
    EXPECT_TRUE(canvas.RectVisible({5, 5, 30, 30}));
    EXPECT_FALSE(canvas.RectVisible({50, 50, 60, 60}));
    EXPECT_FALSE(canvas.RectVisible({5, 5, 5, 30}));  // empty
  }
  // The checks run after the memory DC is destroyed at the closing brace, which releases the
  // target bitmap.
  EXPECT_EQ(PixelAt(target, 5, 5), wxColour(255, 0, 0));
  EXPECT_EQ(PixelAt(target, 25, 5), wxColour(0, 255, 0));
  EXPECT_EQ(PixelAt(target, 35, 5), wxColour(255, 255, 255));  // the cached picture is 10 wide
  EXPECT_EQ(PixelAt(target, 45, 15), wxColour(0, 0, 255));
  // The stretched picture ends at x 60, so x 65 is still the white background.
  EXPECT_EQ(PixelAt(target, 65, 5), wxColour(255, 255, 255));
  // Counts pixels with red below 128 in the 40 x 20 area from the text origin; black text on white
  // must darken more than ten.
  int dark = 0;
  for (int y = 40; y < 60; ++y)
    for (int x = 0; x < 40; ++x) dark += PixelAt(target, x, y).Red() < 128;
  EXPECT_GT(dark, 10) << "no text drawn";
}

TEST(WxCanvas, AFillLeavesThePenAsItWas) {
  wxBitmap target(40, 20, 24);
  WxBitmapStore store;
  {
    wxMemoryDC dc(target);
    WxCanvas canvas(dc, store);
    canvas.FillRect({0, 0, 40, 20}, kColourWhite);
    canvas.SetPen(0x0000FF, 1);
    canvas.FillRect({0, 0, 10, 10}, 0x00FF00);
    canvas.Line(20, 5, 30, 5);  // in the red pen set before the fill
  }
  // Red at (25, 5) shows that the green fill did not leave its colour in the pen.
  EXPECT_EQ(PixelAt(target, 25, 5), wxColour(255, 0, 0));
}

TEST(WxCanvas, BitmapsAreMadeAgainWhenThePicturesChange) {
  WxBitmapStore store;
  CPictureCache cache;
  cache.Add(1, Solid(2, 2, 0x0000FF), 4, 4);
  store.SetGeneration(cache.Generation());
  // Builds a wx bitmap of picture 1 from the cache for the current generation.
  const wxBitmap* first = store.Cached(cache, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(PixelAt(*first, 1, 1), wxColour(255, 0, 0));
  // Replacing the picture and bumping the generation must make the store build it again: 6 wide
  // and green.
  cache.Add(1, Solid(2, 2, 0x00FF00), 6, 6);
  store.SetGeneration(cache.Generation());
  const wxBitmap* second = store.Cached(cache, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetWidth(), 6);
  EXPECT_EQ(PixelAt(*second, 1, 1), wxColour(0, 255, 0));
  // A zero-width target gives no bitmap.
  EXPECT_EQ(store.Stretched(Solid(1, 1, 0), 0, 5), nullptr);
}

}  // namespace
