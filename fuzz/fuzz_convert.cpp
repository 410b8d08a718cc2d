// Pictures to convert: files read as the editor and tessarin-cli read them, and pixels of
// any size and few colours handed to the conversion directly. Whatever comes in, a result
// keeps within the fonts and the view, and its report counts within the picture.
#include "FuzzHarness.h"
#include "convert/PictureConversion.h"
#include "picture/PictureFile.h"

using namespace tessarin;

namespace {

// A canvas of the given size whose pixels pick among a few colours, palette colours and not.
Canvas Pixels(fuzz::Input& in) {
  static const Pixel kColors[] = {0xFF000000u, 0xFFFFFFFFu, 0xFF8E8E8Eu, 0xFF3A6C1Eu,
                                  0xFFB0468Cu, 0xFF1E3CA4u, 0xFFD29A00u, 0xFF123456u};
  const int width = 1 + in.number(kMaxPictureWidth);
  const int height = 1 + in.number(kMaxPictureHeight);
  Canvas picture(width, height);
  const std::uint8_t* bytes = in.rest();
  const std::size_t count = in.restSize();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      // Repeating the bytes keeps enlargements of a small picture within reach.
      picture.setPixel(x, y, count == 0 ? kColors[0] : kColors[bytes[(i / 2) % count] % 8]);
    }
  return picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::uint8_t choice = in.byte();
  const ColorMode mode = choice & 1 ? ColorMode::Graphics12 : ColorMode::Graphics0;
  Canvas picture(0, 0);
  if (choice & 2) {
    picture = Pixels(in);
  } else {
    const PictureRead read = ReadPicture({in.rest(), in.restSize()}, kMaxPictureWidth, kMaxPictureHeight);
    fuzz::Check(read.ok != !read.error.empty(), "a refused picture says why");
    if (!read.ok) return 0;
    picture = read.picture;
  }
  const PictureConversion c = ConvertPicture(picture, mode, EmbeddedPalette(), kDefaultRegisters);
  fuzz::Check(c.ok != !c.error.empty(), "a refused conversion says why");
  if (!c.ok) return 0;
  const ConversionReport& r = c.report;
  fuzz::Check(c.screen.width <= ScreenWidthOf(mode) &&
                  c.screen.height <= kScreenHeight,
              "the picture is read within a screen");
  fuzz::Check(r.characters[0] <= kFontCharacters && r.characters[1] <= kFontCharacters, "fonts of 128");
  fuzz::Check(r.pixelsDiffering <= r.pixels && r.cellsDiffering <= r.cells && r.cells <= kViewCells,
              "the report counts within the picture");
  fuzz::Check(r.pixelsDiffering <= r.pixelsInOtherColors && r.pixelsInOtherColors <= r.pixels,
              "a pixel wrong in shape is wrong in colour");
  fuzz::Check(r.replacedColors <= r.pictureColors && r.largestDistance <= 442, "colours replaced within the picture's");
  fuzz::Check(r.pixels == c.screen.width * c.screen.height, "every pixel counted");
  fuzz::Check(c.result.viewColumns() == 32 || c.result.viewColumns() == 40, "32 or 40 columns");
  for (int y = 0; y < kViewLines; ++y) {
    const int font = c.result.chsline()[static_cast<std::size_t>(y)];
    fuzz::Check(font == 1 || (font == 2 && r.fonts == 2), "line fonts 1 or 2");
    for (int x = 0; x < kViewColumns; ++x)
      fuzz::Check((c.result.cell(x, y) & 127) < r.characters[static_cast<std::size_t>(font - 1)],
                  "every cell shows a character of its line's font");
  }
  return 0;
}
