/*
 * Feeds CDib::ReadBmp with files built by MakeBmp and checks what it keeps: a CanvasBitmap read
 * with At(x, y) from the top-left, colours in the program's 0x00BBGGRR order, the palette and the
 * image size. A refused file must leave the CDib empty even after a good one was read. A
 * RecordingPrompts in scope collects any message shown, so the tests can require silence for
 * damaged files and exactly one error for another information header.
 */
#include "platform/dib.h"

#include <gtest/gtest.h>

#include <climits>

#include "bmp_bytes.h"
#include "platform/user_prompts.h"

namespace {

// Colours as the program holds them (0x00BBGGRR) and as a file's table stores them (0x00RRGGBB).
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
const std::vector<uint32_t> kTable = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

struct DepthCase {
  const char* name;
  BmpSpec spec;
  uint32_t topLeft, topRight, bottomLeft, bottomRight;
};

// Pads after each row rather than once at the end, so every row starts on a 4-byte boundary:
// {{0x80}, {0x40}} gives 80 00 00 00 40 00 00 00.
std::vector<uint8_t> Rows(std::initializer_list<std::initializer_list<uint8_t>> rows) {
  std::vector<uint8_t> out;
  for (auto row : rows) {
    out.insert(out.end(), row.begin(), row.end());
    while (out.size() % 4) out.push_back(0);
  }
  return out;
}

// A 4-bit file with no colour count carries 16 entries. With only kTable's five, the bits would
// start inside the table the reader expects.
std::vector<uint32_t> Table16() {
  std::vector<uint32_t> t(16, 0);
  std::copy(kTable.begin(), kTable.end(), t.begin());
  return t;
}

// Each picture is 2 x 2: red, green over blue, white (bottom row stored first unless top-down).
std::vector<DepthCase> DepthCases() {
  // The first row listed is the bottom one unless the height is negative. At 1 bit, 0x80 gives
  // bits 1 0, white then black along the bottom. In 5-5-5, the bytes 1F 00 read as 0x001F, blue at
  // full strength, and FF 7F as 0x7FFF, white. In the short-table case, index 7 lies past the two
  // colours and comes out black.
  return {
      {"1 bit", {.bitCount = 1, .palette = {0x000000, 0xFFFFFF}, .bits = Rows({{0x80}, {0x40}})},
       0, kWhite, kWhite, 0},
      {"4 bits", {.bitCount = 4, .palette = Table16(), .bits = Rows({{0x34}, {0x12}})},
       kRed, kGreen, kBlue, kWhite},
      {"8 bits, short table",
       {.bitCount = 8, .clrUsed = 5, .palette = kTable, .bits = Rows({{3, 4}, {1, 2}})},
       kRed, kGreen, kBlue, kWhite},
      {"8 bits, index past the table is black",
       {.bitCount = 8, .clrUsed = 2, .palette = {0x000000, 0xFF0000}, .bits = Rows({{7, 1}, {1, 0}})},
       kRed, 0, 0, kRed},
      {"16 bits 5-5-5", {.bitCount = 16, .bits = Rows({{0x1F, 0, 0xFF, 0x7F}, {0, 0x7C, 0xE0, 0x03}})},
       kRed, kGreen, kBlue, kWhite},
      {"16 bits 5-6-5 fields",
       {.bitCount = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F},
        .bits = Rows({{0x1F, 0, 0xFF, 0xFF}, {0, 0xF8, 0xE0, 0x07}})},
       kRed, kGreen, kBlue, kWhite},
      {"24 bits", {.bitCount = 24, .bits = Rows({{255, 0, 0, 255, 255, 255}, {0, 0, 255, 0, 255, 0}})},
       kRed, kGreen, kBlue, kWhite},
      {"24 bits top-down",
       {.height = -2, .bitCount = 24, .bits = Rows({{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}})},
       kRed, kGreen, kBlue, kWhite},
      {"32 bits", {.bitCount = 32, .bits = Rows({{255, 0, 0, 0, 255, 255, 255, 0}, {0, 0, 255, 9, 0, 255, 0, 9}})},
       kRed, kGreen, kBlue, kWhite},
      {"32 bits fields top-down",
       {.height = -2, .bitCount = 32, .compression = 3, .masks = {0xFF0000, 0xFF00, 0xFF},
        .bits = Rows({{0, 0, 255, 0, 0, 255, 0, 0}, {255, 0, 0, 0, 255, 255, 255, 0}})},
       kRed, kGreen, kBlue, kWhite},
  };
}

TEST(Dib, ReadsEveryDepthEitherWayUp) {
  RecordingPrompts prompts;
  for (const DepthCase& c : DepthCases()) {
    CDib dib;
    ASSERT_TRUE(dib.ReadBmp(MakeBmp(c.spec))) << c.name;
    ASSERT_EQ(dib.GetWidth(), 2) << c.name;
    ASSERT_EQ(dib.GetHeight(), 2) << c.name;
    const CanvasBitmap& b = dib.GetBitmap();
    EXPECT_EQ(b.At(0, 0), c.topLeft) << c.name;
    EXPECT_EQ(b.At(1, 0), c.topRight) << c.name;
    EXPECT_EQ(b.At(0, 1), c.bottomLeft) << c.name;
    EXPECT_EQ(b.At(1, 1), c.bottomRight) << c.name;
    EXPECT_EQ(dib.HasPalette(), c.spec.bitCount <= 8) << c.name;
  }
  // No case here, the index past the table included, may raise a prompt.
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST(Dib, PaletteAndImageSizeFollowTheHeader) {
  CDib dib;
  // Without a size in the header the rows are padded to 4 bytes: 10 x 10 at 24 bits is 320.
  BmpSpec spec{.width = 10, .height = 10, .bitCount = 24};
  spec.bits.assign(320, 0x80);
  ASSERT_TRUE(dib.ReadBmp(MakeBmp(spec)));
  EXPECT_EQ(dib.GetImageBytes(), 320u);
  EXPECT_FALSE(dib.HasPalette());
  // Every stored byte is 0x80, so the far corner reading grey shows that all ten padded rows were
  // taken.
  EXPECT_EQ(dib.GetBitmap().At(9, 9), 0x808080u);

  BmpSpec eight{.width = 1, .height = 1, .bitCount = 8, .palette = std::vector<uint32_t>(256, 0x123456),
                .bits = Rows({{200}})};
  ASSERT_TRUE(dib.ReadBmp(MakeBmp(eight)));
  ASSERT_EQ(dib.GetPalette().size(), 256u);
  // A stored 0x123456 is red 0x12, green 0x34, blue 0x56, so the program holds it as 0x563412;
  // pixel 200 picks that same colour from the full table.
  EXPECT_EQ(dib.GetPalette()[0], 0x563412u);
  EXPECT_EQ(dib.GetBitmap().At(0, 0), 0x563412u);
}

TEST(Dib, DamagedHeadersAreRefusedAndLeaveItEmpty) {
  RecordingPrompts prompts;
  const BmpSpec good{.bitCount = 24, .bits = Rows({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}})};
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Builds each damaged file from the good one with one field changed, so each case is refused for
  // a single cause.
  auto with = [&](auto change) {
    BmpSpec s = good;
    change(s);
    return MakeBmp(s);
  };
  const std::string whole = MakeBmp(good);
  // The good file has 6-byte rows padded to 8, giving 16 bytes of bits at offset 54 (14 + 40). An
  // image size of 8 is therefore too small, offset 40 lies in the information header, and 58 lies
  // in a two-entry table ending at 62. The 1 by 20000 case supplies 4 bytes for each row, so only
  // its height is refused.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"short file header", whole.substr(0, 13)},
      {"wrong type", "BX" + whole.substr(2)},
      {"file header only", whole.substr(0, 14)},
      {"information header cut", whole.substr(0, 30)},
      {"bits one byte short", whole.substr(0, whole.size() - 1)},
      {"bit count 0", with([](BmpSpec& s) { s.bitCount = 0; })},
      {"bit count 2", with([](BmpSpec& s) { s.bitCount = 2; })},
      {"bit count 64", with([](BmpSpec& s) { s.bitCount = 64; })},
      {"width 0", with([](BmpSpec& s) { s.width = 0; })},
      {"negative width", with([](BmpSpec& s) { s.width = -2; })},
      {"height 0", with([](BmpSpec& s) { s.height = 0; })},
      {"most negative height", with([](BmpSpec& s) { s.height = INT32_MIN; })},
      {"more rows than bits", with([](BmpSpec& s) { s.height = 3; })},
      {"wider than the bits", with([](BmpSpec& s) { s.width = 0x7FFFFFFF; s.height = 1; })},
      {"pixels past the cap", with([](BmpSpec& s) { s.width = 65536; s.height = -65536; })},
      {"taller than the cap", with([](BmpSpec& s) { s.width = 1; s.height = 20000; s.bitCount = 1; s.bits.assign(80000, 0); })},
      {"257 colours", with([](BmpSpec& s) { s.clrUsed = 257; })},
      {"huge colour count", with([](BmpSpec& s) { s.clrUsed = 0x40000000; })},
      {"table past the file", with([](BmpSpec& s) { s.bitCount = 8; s.clrUsed = 200; })},
      {"bits inside the header", with([](BmpSpec& s) { s.bitsOffset = 40; })},
      {"bits inside the table", with([](BmpSpec& s) { s.palette = {1, 2}; s.clrUsed = 2; s.bitsOffset = 58; })},
      {"bits offset past the end", with([](BmpSpec& s) { s.bitsOffset = 0xFFFFFFF0; })},
      {"image size too small", with([](BmpSpec& s) { s.sizeImage = 8; })},
      {"run-length bits", with([](BmpSpec& s) { s.bitCount = 8; s.compression = 1; })},
      {"bit fields at 24 bits", with([](BmpSpec& s) { s.compression = 3; })},
      {"unknown compression", with([](BmpSpec& s) { s.compression = 77; })},
  };
  for (const Case& c : cases) {
    CDib dib;
    // A good read comes first, so the test checks that a refusal clears what an earlier file left,
    // not just that nothing was loaded.
    ASSERT_TRUE(dib.ReadBmp(whole));
    EXPECT_FALSE(dib.ReadBmp(c.bytes)) << c.name;
    EXPECT_TRUE(dib.IsEmpty()) << c.name;
    EXPECT_EQ(dib.GetWidth(), 0) << c.name;
    EXPECT_FALSE(dib.HasPalette()) << c.name;
  }
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST(Dib, AnotherInformationHeaderIsRefusedWithOneMessage) {
  RecordingPrompts prompts;
  CDib dib;
  // MakeBmp still writes every 40-byte field and only the size field says 12, so that field alone
  // brings the one error message.
  BmpSpec os2{.bitCount = 24, .bits = Rows({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}), .infoSize = 12};
  EXPECT_FALSE(dib.ReadBmp(MakeBmp(os2)));
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(prompts.Texts()[0], kNotWindowsBitmapText);
  EXPECT_EQ(prompts.Requests()[0].icon, PromptIcon::Error);
}

}  // namespace
