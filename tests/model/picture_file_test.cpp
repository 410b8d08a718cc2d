// PNG and BMP pictures read and written without a window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "DocumentEdits.h"
#include "PictureFiles.h"
#include "TempDir.h"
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
  d.setPalette(EmbeddedPalette());
  d.setRegisters(kDefaultRegisters);
  for (std::size_t i = 0; i < d.ft().size(); ++i) SetFontByte(d, i, static_cast<Byte>(i * 7));
  const Canvas map = RenderFontMapPicture(d);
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
  d.setPalette(EmbeddedPalette());
  const std::vector<std::uint8_t> bmp = FontBitmapFile(RenderFontMapPicture(d), 0);
  const auto patched = [](std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
  };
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
    EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
  }
}

using namespace tessarin::testing;

Bytes RandomBytes(std::mt19937& rng, std::size_t n) {
  Bytes bytes(n);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
  return bytes;
}

int Channels(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
  }
}

// Every colour type and depth, interlaced or not, with transparency and gamma: the pixels
// are those Qt's reader gives the same file, opaque.
TEST(PictureFile, PngPixelsAreThoseOfQtsReaderInEveryColourTypeAndDepth) {
  std::mt19937 rng(21);
  struct Case {
    int colorType, bitDepth;
    Bytes transparency;
    double gamma;
  } cases[] = {
      {PNG_COLOR_TYPE_GRAY, 1, {}, 0},        {PNG_COLOR_TYPE_GRAY, 2, {}, 0},
      {PNG_COLOR_TYPE_GRAY, 4, {}, 0},        {PNG_COLOR_TYPE_GRAY, 8, {}, 0.45455},
      {PNG_COLOR_TYPE_GRAY, 16, {}, 0},       {PNG_COLOR_TYPE_GRAY_ALPHA, 8, {}, 0},
      {PNG_COLOR_TYPE_GRAY_ALPHA, 16, {}, 0}, {PNG_COLOR_TYPE_RGB, 8, {}, 1.0},
      {PNG_COLOR_TYPE_RGB, 8, {0, 1, 0, 2, 0, 3}, 0}, {PNG_COLOR_TYPE_RGB, 16, {}, 0.45455},
      {PNG_COLOR_TYPE_RGB_ALPHA, 8, {}, 0},   {PNG_COLOR_TYPE_RGB_ALPHA, 16, {}, 0},
      {PNG_COLOR_TYPE_PALETTE, 1, {0}, 0},    {PNG_COLOR_TYPE_PALETTE, 2, {}, 0},
      {PNG_COLOR_TYPE_PALETTE, 4, {10, 0, 99}, 0}, {PNG_COLOR_TYPE_PALETTE, 8, {0, 128}, 0.45455},
  };
  for (const Case& c : cases)
    for (const bool interlaced : {false, true}) {
      SCOPED_TRACE("colour type " + std::to_string(c.colorType) + ", " + std::to_string(c.bitDepth) + " bits" +
                   (interlaced ? ", interlaced" : ""));
      PngLayout layout{37, 23, c.colorType, c.bitDepth, interlaced};
      const std::size_t rowBytes = (static_cast<std::size_t>(layout.width) * Channels(c.colorType) * c.bitDepth + 7) / 8;
      for (int y = 0; y < layout.height; ++y) layout.rows.push_back(RandomBytes(rng, rowBytes));
      if (c.colorType == PNG_COLOR_TYPE_PALETTE) layout.palette = RandomBytes(rng, 3u << c.bitDepth);
      layout.transparency = c.transparency;
      layout.gamma = c.gamma;
      const Bytes png = EncodePng(layout);
      ASSERT_FALSE(png.empty());
      const PictureRead read = ReadPicture(png, 100, 100);
      ASSERT_TRUE(read.ok) << read.error;
      EXPECT_TRUE(SameCanvas(read.picture, ReadByQt(png)));
    }
  // Each 16-bit value to its nearest 8-bit one, as Qt rounds it.
  PngLayout all{256, 256, PNG_COLOR_TYPE_GRAY, 16};
  for (int y = 0; y < 256; ++y) {
    Bytes row;
    for (int x = 0; x < 256; ++x) row.insert(row.end(), {static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x)});
    all.rows.push_back(row);
  }
  const Bytes png = EncodePng(all);
  EXPECT_TRUE(SameCanvas(ReadPicture(png, 256, 256).picture, ReadByQt(png)));
  // A transparent grey keeps its grey, as transparent colours of every other type keep
  // their colour (Qt's reader makes that one black).
  PngLayout keyed{3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{10, 200, 255}}, {}, {0, 200}};
  const PictureRead read = ReadPicture(EncodePng(keyed), 10, 10);
  EXPECT_EQ(read.picture.pixel(1, 0), 0xFFC8C8C8u);
}

// Rows of run-length code covering the picture: runs and literal stretches, each line
// ended, the picture ended.
Bytes RunCode(std::mt19937& rng, int width, int height, bool four) {
  Bytes code;
  const int values = four ? 16 : 256;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width;) {
      const int n = std::min(width - x, 3 + static_cast<int>(rng() % 6));
      if (n < 3 || rng() % 2 == 0) {  // a literal stretch has at least three pixels
        const int a = static_cast<int>(rng() % values), b = static_cast<int>(rng() % values);
        code.insert(code.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(four ? a << 4 | b : a)});
      } else {
        code.insert(code.end(), {0, static_cast<std::uint8_t>(n)});
        Bytes literal;
        for (int k = 0; k < n; ++k) {
          const auto v = static_cast<std::uint8_t>(rng() % values);
          if (!four) literal.push_back(v);
          else if (k % 2 == 0) literal.push_back(static_cast<std::uint8_t>(v << 4));
          else literal.back() |= v;
        }
        if (literal.size() % 2 != 0) literal.push_back(0);
        code.insert(code.end(), literal.begin(), literal.end());
      }
      x += n;
    }
    code.insert(code.end(), {0, 0});
  }
  code.insert(code.end(), {0, 1});
  return code;
}

Bytes RandomRows(std::mt19937& rng, int width, int height, int bits) {
  return RandomBytes(rng, static_cast<std::size_t>((width * bits + 31) / 32 * 4 * height));
}

// Every depth, packed and coded, from the bottom and from the top, with the oldest header
// and the newer ones: the pixels are those Qt's reader gives the same file.
TEST(PictureFile, BmpPixelsAreThoseOfQtsReaderInEveryDepthAndCoding) {
  std::mt19937 rng(23);
  const int w = 13, h = 7;
  Bytes masks565, masksAlpha;
  for (const std::uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) PutLittle(masks565, m, 4);
  for (const std::uint32_t m : {0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u}) PutLittle(masksAlpha, m, 4);
  Bytes core256;
  for (int i = 0; i < 256; ++i) core256.insert(core256.end(), {static_cast<std::uint8_t>(i), 7, static_cast<std::uint8_t>(255 - i)});
  const BmpLayout cases[] = {
      {w, h, 1, 0, RandomBytes(rng, 8), {}, RandomRows(rng, w, h, 1)},
      {w, h, 4, 0, RandomBytes(rng, 64), {}, RandomRows(rng, w, h, 4)},
      {w, h, 8, 0, RandomBytes(rng, 1024), {}, RandomRows(rng, w, h, 8)},
      {w, -h, 8, 0, RandomBytes(rng, 1024), {}, RandomRows(rng, w, h, 8)},
      {w, h, 16, 0, {}, {}, RandomRows(rng, w, h, 16)},
      {w, h, 16, 3, {}, masks565, RandomRows(rng, w, h, 16)},
      {w, h, 24, 0, {}, {}, RandomRows(rng, w, h, 24)},
      {w, -h, 24, 0, {}, {}, RandomRows(rng, w, h, 24)},
      {w, h, 32, 0, {}, {}, RandomRows(rng, w, h, 32)},
      {w, h, 32, 3, {}, masksAlpha, RandomRows(rng, w, h, 32), 108},
      {w, h, 24, 0, {}, {}, RandomRows(rng, w, h, 24), 124},
      {w, h, 8, 0, core256, {}, RandomRows(rng, w, h, 8), 12},
      {w, h, 8, 1, RandomBytes(rng, 1024), {}, RunCode(rng, w, h, false)},
      {w, h, 4, 2, RandomBytes(rng, 64), {}, RunCode(rng, w, h, true)},
  };
  for (const BmpLayout& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits, compression " + std::to_string(c.compression) + ", height " +
                 std::to_string(c.height) + ", header " + std::to_string(c.headerSize));
    Bytes palette = c.palette;
    if (c.headerSize != 12)
      for (std::size_t i = 3; i < palette.size(); i += 4) palette[i] = 0;
    BmpLayout layout = c;
    layout.palette = palette;
    const Bytes bmp = EncodeBmp(layout);
    const PictureRead read = ReadPicture(bmp, 100, 100);
    ASSERT_TRUE(read.ok) << read.error;
    const Canvas qt = ReadByQt(bmp);
    ASSERT_EQ(qt.width(), w);
    EXPECT_TRUE(SameCanvas(read.picture, qt));
  }
}

// Pixels a run-length code passes over (a jump, the rest of a line, the lines after an
// early end) show the first palette colour, whatever the memory held before.
TEST(PictureFile, PixelsARunLengthCodePassesOverShowTheFirstPaletteColour) {
  const Bytes palette = {0x30, 0x20, 0x10, 0, 0xFF, 0xFF, 0xFF, 0};
  // 4 x 3 from the bottom: two white pixels and the end of the line; a jump of one pixel
  // and one line; one white pixel; the end of the picture.
  const Bytes code = {2, 1, 0, 0, 0, 2, 1, 1, 1, 1, 0, 1};
  const Bytes bmp = EncodeBmp({4, 3, 8, 1, palette, {}, code});
  const Pixel ground = 0xFF102030u, white = 0xFFFFFFFFu;
  const Pixel expected[3][4] = {{ground, white, ground, ground}, {ground, ground, ground, ground}, {white, white, ground, ground}};
  for (int run = 0; run < 3; ++run) {
    // Memory the reader might take, filled with a pattern no pixel has.
    std::vector<std::uint32_t> churn(1 << 16, 0xFF00FF00u + static_cast<std::uint32_t>(run));
    churn.clear();
    churn.shrink_to_fit();
    const PictureRead read = ReadPicture(bmp, 10, 10);
    ASSERT_TRUE(read.ok) << read.error;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(read.picture.pixel(x, y), expected[y][x]) << x << ", " << y;
  }
}

// A file that ends before its pixels do is refused, wherever it ends: no pixel comes from
// memory the file did not fill.
TEST(PictureFile, RefusesEveryPictureCutShort) {
  std::mt19937 rng(25);
  PngLayout layout{40, 30, PNG_COLOR_TYPE_RGB, 8};
  for (int y = 0; y < 30; ++y) layout.rows.push_back(RandomBytes(rng, 120));
  const Bytes png = EncodePng(layout);
  layout.interlaced = true;
  const Bytes interlaced = EncodePng(layout);
  const Bytes bmp24 = EncodeBmp({64, 208, 24, 0, {}, {}, RandomRows(rng, 64, 208, 24)});
  const Bytes bmp8 = EncodeBmp({64, 64, 8, 0, RandomBytes(rng, 1024), {}, RandomRows(rng, 64, 64, 8)});
  const Bytes rle = EncodeBmp({40, 30, 8, 1, RandomBytes(rng, 1024), {}, RunCode(rng, 40, 30, false)});
  const auto cut = [](const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); };
  const std::size_t rowBytes24 = 64 * 3;
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"PNG, the signature alone", cut(png, 8)},
      {"PNG, within its header", cut(png, 20)},
      {"PNG, within its pixels", cut(png, png.size() / 2)},
      {"PNG, without its end chunk", cut(png, png.size() - 12)},
      {"interlaced PNG, within its pixels", cut(interlaced, interlaced.size() * 3 / 4)},
      {"BMP, within its header", cut(bmp24, 20)},
      {"BMP, 20 of 208 rows", cut(bmp24, 54 + 20 * rowBytes24)},
      {"BMP, 2 rows", cut(bmp24, 54 + 2 * rowBytes24)},
      {"BMP, one byte short", cut(bmp24, bmp24.size() - 1)},
      {"BMP, within its palette", cut(bmp8, 54 + 500)},
      {"BMP, within its pixels", cut(bmp8, bmp8.size() - 64 * 10)},
      {"run-length coded BMP, before its end", cut(rle, rle.size() - 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureRead read = ReadPicture(c.bytes, 320, 208);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, "the picture is cut short");
  }
}

// Files that cannot be pictures cost nothing: one over the limit is refused before a byte
// of it is read, an endless device after its first bytes.
TEST(PictureFile, FilesOverTheLimitAndEndlessOnesAreRefusedUnread) {
  TempDir dir;
  const std::string huge = dir.file("huge.png");
  WriteBytes(huge, WritePng(Gradient(8, 8)));
  ASSERT_EQ(::truncate(huge.c_str(), off_t{1} << 30), 0);
  const PictureRead tooLarge = ReadPictureFile(huge, 320, 208);
  EXPECT_EQ(tooLarge.error, huge + ": the file is larger than 64 MiB, too large for a picture");
  const PictureRead smallLimit = ReadPictureFile(huge, 320, 208, std::size_t{4} << 20);
  EXPECT_EQ(smallLimit.error, huge + ": the file is larger than 4 MiB, too large for a picture");

  std::filesystem::create_symlink("/dev/zero", dir.file("zero.png"));
  EXPECT_EQ(ReadPictureFile(dir.file("zero.png"), 320, 208).error, dir.file("zero.png") + ": not a PNG or BMP picture");
  // A pipe without a writer holds nothing, and the read does not wait for one.
  const std::string fifo = dir.file("fifo.png");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const PictureRead none = ReadPictureFile(fifo, 320, 208);
  EXPECT_EQ(none.error, fifo + ": not a PNG or BMP picture");
  const PictureRead missing = ReadPictureFile(dir.file("missing.png"), 320, 208);
  EXPECT_EQ(missing.error.rfind("Cannot open file \"" + dir.file("missing.png") + "\"", 0), 0u) << missing.error;
}

}  // namespace
}  // namespace tessarin
