/*
 * Parses a whole in-memory .bmp that has a 40-byte information header. The result is a palette, a
 * bit count, a padded image size and a top-down CanvasBitmap of 0x00BBGGRR pixels. ReadBmp first
 * clears the object and checks each header field against the buffer size before reading anything
 * that field locates. It then builds the palette and the three bit-field channels and converts the
 * image row by row. The members are replaced only after every check has passed, so a refused file
 * leaves the object as Clear left it.
 */
#include "platform/dib.h"

#include <bit>

#include "platform/user_prompts.h"

namespace {

// The 14-byte file header is followed directly by the 40-byte information header, and the three
// bit-field masks, when present, follow that.
constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;

// Little-endian readers; the caller must already have checked that 2 or 4 bytes remain at p.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

// Packs the channels as 0x00BBGGRR with red in the low byte; each argument must be 0..255.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;

  // A zero mask leaves max at 0, so Of returns 0 for that channel. Example: mask 0x7C00 gives
  // shift 10 and max 31.
  explicit Channel(uint32_t m) : mask(m) {
    if (mask) {
      shift = std::countr_zero(mask);
      max = mask >> shift;
    }
  }
  uint32_t Of(uint32_t pixel) const {
    if (!max) return 0;
    // The product is taken in 64 bits because a channel value up to 2^32-1 times 255 overflows 32
    // bits. Example with max 31: a value of 16 gives 16*255/31 = 131.
    return static_cast<uint32_t>(uint64_t{(pixel & mask) >> shift} * 255 / max);
  }
};

}  // namespace

void CDib::Clear() {
  m_palette.clear();
  m_nBitCount = 0;
  m_nImageBytes = 0;
  m_bitmap = CanvasBitmap{};
}

bool CDib::ReadBmp(const uint8_t* data, size_t size) {
  // Cleared first so that every early return leaves an empty picture.
  Clear();
  if (!data || size < kFileHeaderBytes || U16(data) != 0x4D42) return false;
  const uint32_t bitsOffset = U32(data + 10);
  if (size < kFileHeaderBytes + 4) return false;
  const uint8_t* info = data + kFileHeaderBytes;
  if (U32(info) != kInfoHeaderBytes) {
    ShowPrompt(kNotWindowsBitmapText, PromptIcon::Error);
    return false;
  }
  if (size < kFileHeaderBytes + kInfoHeaderBytes) return false;

  const int32_t width = I32(info + 4);
  const int32_t height = I32(info + 8);
  const uint16_t bitCount = U16(info + 14);
  const uint32_t compression = U32(info + 16);
  const uint32_t sizeImage = U32(info + 20);
  const uint32_t clrUsed = U32(info + 32);

  switch (bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (width <= 0 || height == 0 || height == INT32_MIN) return false;
  const bool bitfields = compression == kBiBitfields;
  if (compression != kBiRgb && !(bitfields && (bitCount == 16 || bitCount == 32))) return false;

  // A clrUsed of 0 means the full table for 1, 4 or 8 bits (2, 16 or 256 entries) and no table
  // above 8 bits.
  const uint32_t colours = clrUsed ? clrUsed : (bitCount <= 8 ? 1u << bitCount : 0u);
  if (colours > 256) return false;
  const uint64_t masksStart = kFileHeaderBytes + kInfoHeaderBytes;
  const uint64_t tableStart = masksStart + (bitfields ? 12 : 0);
  const uint64_t tableEnd = tableStart + uint64_t{4} * colours;
  // The pixel bits may not start inside the colour table, and the table must lie within the
  // buffer.
  if (bitsOffset < tableEnd || tableEnd > size) return false;

  const bool topDown = height < 0;
  const int64_t rows = topDown ? -int64_t{height} : int64_t{height};
  if (width > kMaxDibSide || rows > kMaxDibSide || int64_t{width} * rows > kMaxDibPixels) return false;
  // Rows are padded to whole 32-bit words. Example: 3 pixels at 24 bits give (72 + 31) / 32 * 4 =
  // 12 bytes, and 10 pixels at 1 bit give 4.
  const uint64_t stride = (uint64_t{bitCount} * static_cast<uint64_t>(width) + 31) / 32 * 4;
  const uint64_t imageBytes = stride * static_cast<uint64_t>(rows);
  // A sizeImage of 0 is accepted; a nonzero one below the computed size is refused.
  if (sizeImage != 0 && sizeImage < imageBytes) return false;
  // Summed in 64 bits so that the offset plus the image size cannot wrap.
  if (uint64_t{bitsOffset} + imageBytes > size) return false;  // a short file

  std::vector<uint32_t> palette(colours);
  for (uint32_t i = 0; i < colours; ++i) {
    const uint8_t* q = data + tableStart + 4 * i;
    // Table entries are stored as blue, green, red, reserved.
    palette[i] = Rgb(q[2], q[1], q[0]);
  }
  // The default masks give 5 bits per channel for 16-bit pixels and 8 for 32-bit pixels; a
  // bit-field file replaces them with its own three masks.
  Channel red(0x7C00), green(0x03E0), blue(0x001F);
  if (bitCount == 32) red = Channel(0xFF0000), green = Channel(0xFF00), blue = Channel(0xFF);
  if (bitfields) {
    const uint8_t* m = data + masksStart;
    red = Channel(U32(m)), green = Channel(U32(m + 4)), blue = Channel(U32(m + 8));
  }

  CanvasBitmap bitmap;
  bitmap.width = width;
  bitmap.height = static_cast<int>(rows);
  bitmap.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(rows));
  const uint8_t* bits = data + bitsOffset;
  for (int64_t row = 0; row < rows; ++row) {
    const uint8_t* src = bits + static_cast<size_t>(row * static_cast<int64_t>(stride));
    // In a bottom-up file the first stored row is the bottom one, so row 0 goes to y = rows - 1.
    const int64_t y = topDown ? row : rows - 1 - row;
    uint32_t* dst = bitmap.pixels.data() + static_cast<size_t>(y) * width;
    for (int32_t x = 0; x < width; ++x) {
      uint32_t colour = 0;
      if (bitCount <= 8) {
        // Pixels are packed from the high bits of each byte. Example at 4 bits: x = 2 gives bitPos
        // 8, byte 1 and shift 4 (the high nibble), while x = 3 gives shift 0.
        const uint32_t bitPos = static_cast<uint32_t>(x) * bitCount;
        const uint32_t shift = 8 - bitCount - bitPos % 8;
        const uint32_t index = (src[bitPos / 8] >> shift) & ((1u << bitCount) - 1);
        colour = index < colours ? palette[index] : 0;  // an index past the table is black
      } else if (bitCount == 24) {
        const uint8_t* p = src + 3 * static_cast<size_t>(x);
        colour = Rgb(p[2], p[1], p[0]);
      } else {
        const uint32_t pixel =
            bitCount == 16 ? U16(src + 2 * static_cast<size_t>(x)) : U32(src + 4 * static_cast<size_t>(x));
        colour = Rgb(red.Of(pixel), green.Of(pixel), blue.Of(pixel));
      }
      dst[x] = colour;
    }
  }

  // Committed only now, after every read has succeeded.
  m_palette = std::move(palette);
  m_nBitCount = bitCount;
  m_nImageBytes = static_cast<size_t>(imageBytes);
  m_bitmap = std::move(bitmap);
  return true;
}
