// PNG and BMP pictures read and written without a window.
#include <gtest/gtest.h>

#include "document/Document.h"
#include "formats/ExportFormats.h"
#include "picture/PictureFile.h"
#include "render/Renderer.h"

namespace tessarin {
namespace {

// Writes canvases to PNG or BMP bytes in memory, reads them back and compares pixels, then hands
// the reader damaged, foreign or oversized data and checks the refusal text. Gradient paints
// pictures whose colour depends on both x and y, so shifted or swapped pixels show; or-ing in the
// 0xFF000000 keeps the top byte full whatever spills over from x * 37. SameCanvas compares the
// sizes before its loop, which runs over the first canvas's bounds.
Canvas Gradient(int w, int h) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.setPixel(x, y, 0xFF000000u | static_cast<Pixel>((x * 37) << 16 | (y * 11) << 8 | (x ^ y)));
  return c;
}

::testing::AssertionResult SameCanvas(const Canvas& a, const Canvas& b) {
  if (a.width() != b.width() || a.height() != b.height())
    return ::testing::AssertionFailure() << a.width() << "x" << a.height() << " vs " << b.width() << "x" << b.height();
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return ::testing::AssertionFailure() << "pixel " << x << ", " << y;
  return ::testing::AssertionSuccess();
}

TEST(PictureFile, PngRoundTripsEveryPixel) {
  const Canvas original = Gradient(37, 19);
  const std::vector<std::uint8_t> png = WritePng(original);
  const PictureRead read = ReadPicture(png, 100, 100);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_TRUE(SameCanvas(read.picture, original));
}

TEST(PictureFile, ReadsTheBmpTheExportWrites) {
  Document d;
  d.palette = EmbeddedPalette();
  d.cpal = kDefaultRegisters;
  for (std::size_t i = 0; i < d.ft.size(); ++i) d.ft[i] = static_cast<Byte>(i * 7);
  const Canvas map = RenderFontMapPicture(d);
  // The limits equal the expected size, so a picture exactly at its limit must pass. The BMP holds
  // one pixel for each 2 x 2 square of the map: its pixel (5, 3) is compared with map pixel (10,
  // 6).
  const PictureRead read = ReadPicture(FontBitmapFile(map, 0), 256, 64);
  ASSERT_TRUE(read.ok) << read.error;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) ASSERT_EQ(read.picture.pixel(x, y), map.pixel(2 * x, 2 * y)) << x << ", " << y;
}

TEST(PictureFile, RefusesWhatIsNoUsablePicture) {
  const std::vector<std::uint8_t> png = WritePng(Gradient(64, 32));
  std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  const std::string text = "GIF89a not a png";
  // The export's 24-bit BMP and the PNG with their headers changed to what no reader takes.
  Document d;
  d.palette = EmbeddedPalette();
  const std::vector<std::uint8_t> bmp = FontBitmapFile(RenderFontMapPicture(d), 0);
  // Takes the bytes by value, so each case changes its own copy and png and bmp stay whole for the
  // others.
  const auto patched = [](std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
  };
  // The 64 x 32 PNG meets limits one pixel too small in each direction. Twenty bytes of a PNG end
  // after the width, before the height.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int maxWidth, maxHeight;
    const char* error;
  } cases[] = {
      {"empty", {}, 100, 100, "not a PNG or BMP picture"},
      {"text", {text.begin(), text.end()}, 100, 100, "not a PNG or BMP picture"},
      {"too wide", png, 63, 100, "too large (64 x 32 pixels"},
      {"too high", png, 100, 31, "too large"},
      {"cut short", cut, 100, 100, "cut short"},
      {"header only", {png.begin(), png.begin() + 20}, 100, 100, "cut short"},
      {"BMP of 7 bits a pixel", patched(bmp, 28, 7), 300, 100, "unsupported colour depth (7 bits per pixel)"},
      {"BMP of 64 bits a pixel", patched(bmp, 28, 64), 300, 100, "unsupported colour depth (64 bits per pixel)"},
      {"JPEG inside a BMP", patched(bmp, 30, 4), 300, 100, "JPEG or PNG data inside a BMP"},
      {"PNG of 3 bits a channel", patched(png, 24, 3), 100, 100, "unsupported colour depth (3 bits per channel"},
  };
  for (const Case& c : cases) {
    const PictureRead read = ReadPicture(c.bytes, c.maxWidth, c.maxHeight);
    EXPECT_FALSE(read.ok) << c.what;
    // Looks for a fragment, so the message may say more than the case lists.
    EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
  }
}

}  // namespace
}  // namespace tessarin
