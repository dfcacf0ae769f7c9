// Pictures of picture sets: any bytes give a whole picture within the size cap, or are refused
// as unreadable with the picture left empty; a picture read scales to any size.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/dib.h"
#include "platform/picture_cache.h"
#include "ringing/picture_files.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the folder is made once per process rather than on every input.
  static const bool made =
      std::filesystem::create_directories(fuzz::ScratchDir() + "/install/Bells/Pictures/Fuzz");
  (void)made;
  fuzz::ScriptedPrompts prompts(data, size);
  fuzz::WriteInput("install/Bells/Pictures/Fuzz/bell.bmp",
                   std::string_view(reinterpret_cast<const char*>(data), size));
  CDib dib;
  const PictureRead read = ReadPicture("Bells\\Pictures\\Fuzz\\bell.bmp", dib);
  // The file was written just before, so CannotOpen can only come from the read itself.
  if (read == PictureRead::CannotOpen) fuzz::Fail("a regular picture file could not be opened");
  if (read != PictureRead::Ok) {
    // Any other refusal must leave no pixels, width or palette behind.
    if (!dib.IsEmpty() || dib.GetWidth() != 0 || dib.HasPalette()) fuzz::Fail("a refused picture kept something");
    return 0;
  }
  const CanvasBitmap& picture = dib.GetBitmap();
  if (picture.width <= 0 || picture.height <= 0) fuzz::Fail("an empty picture read as whole");
  // The product is taken in 64 bits, so a large width times height cannot overflow before it is
  // compared with the cap.
  if (int64_t{picture.width} * picture.height > kMaxDibPixels) fuzz::Fail("a picture past the cap");
  if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
    fuzz::Fail("pixels that do not fill the picture");
  if (dib.GetPalette().size() > 256) fuzz::Fail("more than 256 colours");
  if (dib.GetImageBytes() > size) fuzz::Fail("more bits than the file holds");
  // Target sizes run from 1 to 40; a first byte of 85 gives a width of 1 + 85 % 40 = 6.
  const CanvasBitmap scaled = ScaleBitmap(picture, 1 + data[0] % 40, 1 + data[size - 1] % 40);
  if (scaled.IsEmpty()) fuzz::Fail("a picture that does not scale");
  return 0;
}
