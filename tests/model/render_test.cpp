// The font map, the editing grid, the view, the line-font strip and characters drawn from text.
#include <climits>

#include "DocumentEdits.h"
#include "AllocationCounter.h"
#include "base/Hex.h"
#include "render/BitmapFont.h"
#include "started_editor.h"

namespace tessarin::testing {
namespace {

// The tests change the document of a started editor, call a redraw and read the resulting canvases
// back pixel by pixel. Font map colours are worked out from the character bytes and colour
// registers, and the map in turn is the reference for the view, so RedrawSet has to run before a
// view is compared with it. Later tests draw characters from hex text onto canvases of their own,
// push coordinates and sizes to the limits of int, and count allocations. Canvases are often
// filled with this colour first, so that a pixel the drawing did not reach can be told from a
// painted one.
constexpr Pixel kUntouched = 0xFF123456u;

::testing::AssertionResult MapMatchesColourTable(const TMainForm& f) {
  // The map is 512 by 256 pixels: 32 characters across and 16 rows down, each cell 16 by 16.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 512; ++x) {
      // The colour takes two lookups: the register leads through cpal to a palette index, and the
      // palette gives the screen colour.
      const std::uint32_t want = f.document.palette()[f.document.cpal()[static_cast<std::size_t>(MapRegister(f, x, y))]];
      if (f.I_fn.Picture.screenColorAt(x, y) != want)
        return ::testing::AssertionFailure() << "font map pixel (" << x << ", " << y << ") in "
                                             << (f.document.gfx() ? "Graphics 12" : "Graphics 0");
    }
  return ::testing::AssertionSuccess();
}

using Rendering = StartedEditor;

TEST_F(Rendering, Graphics0PixelIsATwoByTwoSquareAndInverseSwapsTheColours) {
  // Characters 0 and 2 must be blank, because their cells are later expected to be pure background
  // beside character 1.
  for (int c = 0; c < 8; ++c) setChar(c, {});
  // 0x80 sets just the leftmost pixel of the top row. Character 1 is in map column 1, so that
  // pixel becomes the 2 by 2 square at (16, 0).
  setChar(1, {0x80, 0, 0, 0, 0, 0, 0, 0});
  f.RedrawSet();
  const Canvas& map = f.I_fn.Picture;
  EXPECT_TRUE(RectIs(map, 16, 0, 2, 2, reg(0)));
  EXPECT_TRUE(RectIs(map, 18, 0, 14, 2, reg(1)));
  EXPECT_TRUE(RectIs(map, 16, 2, 16, 14, reg(1)));
  // The inverse form of character 1 is code 129, and 129 / 32 = 4 puts it in map row 4, at y = 64.
  EXPECT_TRUE(RectIs(map, 16, 64, 2, 2, reg(1)));
  EXPECT_TRUE(RectIs(map, 18, 64, 14, 2, reg(0)));
  EXPECT_TRUE(RectIs(map, 16, 66, 16, 14, reg(0)));
  // The neighbours are untouched by the set pixel.
  EXPECT_TRUE(RectIs(map, 0, 0, 16, 16, reg(1)));
  EXPECT_TRUE(RectIs(map, 32, 0, 16, 16, reg(1)));
}

TEST_F(Rendering, Graphics12ValueThreeIsPf2NormalAndPf3Inverse) {
  if (!f.document.gfx()) f.b_gfxClick();
  // Character 256 is the first of font 2, in map row 8, so its cell starts at y = 128. The byte
  // 0xFF reads here as four two-bit pixels of value 3, and the seven zero rows below as value 0.
  setChar(256, {0xFF, 0, 0, 0, 0, 0, 0, 0});
  f.RedrawSet();
  const Canvas& map = f.I_fn.Picture;
  EXPECT_TRUE(RectIs(map, 0, 128, 16, 2, reg(4)));
  EXPECT_TRUE(RectIs(map, 0, 130, 16, 14, reg(1)));
  // The inverse cell is four rows lower, at y = 192. Only value 3 changes register there; value 0
  // stays in register 1, while in Graphics 0 inverse swaps the background too.
  EXPECT_TRUE(RectIs(map, 0, 192, 16, 2, reg(5)));
  EXPECT_TRUE(RectIs(map, 0, 194, 16, 14, reg(1)));
}

TEST_F(Rendering, RedrawSetPaintsEveryPixelByTheColourTable) {
  // A fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 12; ++round) {
    // Both modes are drawn from the same random fonts and registers, so a second pass that left
    // pixels of the first mode standing would not match.
    f.document.setFonts(Drawn<FontMemory>([&] { return byte(rng); }));
    randomRegisters(rng);
    for (const ColorMode mode : {ColorMode::Graphics0, ColorMode::Graphics12}) {
      f.document.setMode(mode);
      // Nothing of what was there before may show through.
      f.I_fn.Picture.fill(kUntouched);
      f.RedrawSet();
      ASSERT_TRUE(MapMatchesColourTable(f)) << "round " << round;
    }
  }
}

TEST_F(Rendering, TheEditingGridShowsTheSelectedCharacterEnlarged) {
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> byte(0, 255);
  // The indexes cover both halves of both fonts: 0 is normal and 130 inverse in font 1, 300 is
  // normal (300 - 256 = 44) and 511 inverse in font 2.
  for (int index : {0, 130, 300, 511}) {
    SCOPED_TRACE(index);
    for (int i = 0; i < 8; ++i) SetFontByte(f.document, CharOffset(static_cast<std::uint16_t>(index)) + i, static_cast<Byte>(byte(rng)));
    f.selectedCharacterIndex = static_cast<std::uint16_t>(index);
    // Read after the random bytes are stored, so the expected picture follows what the document
    // now holds for this index.
    const auto rows = charBytes(index);
    f.document.setMode(ColorMode::Graphics0);
    f.redrawchar();
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x) {
        // Each font pixel is a 20 by 20 square, with bit 7 leftmost. For x = 45 the column is 45 /
        // 20 = 2 and the byte is shifted right by 5.
        const bool set = (rows[static_cast<std::size_t>(y / 20)] >> (7 - x / 20)) & 1;
        // The top left pixel of each square is a white grid mark, which takes precedence over the
        // character's colour.
        const bool mark = x % 20 == 0 && y % 20 == 0;
        // The index plays no part in the colour, so the inverse characters 130 and 511 are
        // expected in their normal form here.
        const std::uint32_t want = mark ? clWhite : reg(set ? 0 : 1);
        ASSERT_EQ(f.i_ch.Picture.screenColorAt(x, y), want) << x << ", " << y;
      }
    f.document.setMode(ColorMode::Graphics12);
    f.redrawchar();
    // Two bits make one pixel 40 wide and 20 high: x = 90 falls in pair 2, which needs a shift of
    // 2. No white marks are expected in this mode.
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x) {
        // Only the normal colours: an inverse character's 11 shows PF2 here.
        const int v = (rows[static_cast<std::size_t>(y / 20)] >> (6 - 2 * (x / 40))) & 3;
        // Values 0 to 3 map to registers 1 to 4; register 0 does not appear in the Graphics 12
        // grid.
        ASSERT_EQ(f.i_ch.Picture.screenColorAt(x, y), reg(v + 1)) << x << ", " << y;
      }
  }
  // The same inverse character's cell in the map shows PF3 for 11.
  setChar(130, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  f.selectedCharacterIndex = 130;
  f.redrawchar();
  f.RedrawSet();
  EXPECT_TRUE(RectIs(f.i_ch.Picture, 0, 0, 160, 160, reg(4)));
  // Code 130 is in column 130 % 32 = 2 and row 130 / 32 = 4, hence the cell at (32, 64).
  EXPECT_TRUE(RectIs(f.I_fn.Picture, 32, 64, 16, 16, reg(5)));
}

TEST_F(Rendering, GridIsAnEmptyGraphics0GridInEitherMode) {
  for (const ColorMode mode : {ColorMode::Graphics0, ColorMode::Graphics12}) {
    f.document.setMode(mode);
    // The fill makes grid() prove that it repaints the whole 160 by 160 area, not just the marks.
    f.i_ch.Picture.fill(kUntouched);
    f.grid();
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x)
        ASSERT_EQ(f.i_ch.Picture.screenColorAt(x, y), x % 20 == 0 && y % 20 == 0 ? clWhite : reg(1))
            << x << ", " << y;
  }
}

TEST_F(Rendering, TheViewCopiesEachCellFromItsLinesFont) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> code(0, 255), font(1, 2);
  f.document.setFonts(Drawn<FontMemory>([&] { return code(rng); }));
  f.document.setCells(Drawn<ViewCells>([&] { return code(rng); }));
  f.document.setLineFonts(Drawn<LineFonts>([&] { return font(rng); }));
  // The documented cell: code 200 on a font-2 line is map column 8, row 14.
  f.document.setLineFont(5, 2);
  // Set after the random cells and line fonts, which would otherwise overwrite it. View cell (3,
  // 5) starts at (48, 80); 200 % 32 = 8 and 200 / 32 + 8 = 14 give the map cell at (128, 224).
  f.document.setCell(3, 5, 200);
  f.CheckBox40bytes.Checked = false;  // all 40 columns are drawn whatever the width
  // The map is brought up to date first, because the view is compared with the map's pixels and
  // not with the font bytes.
  f.RedrawSet();
  f.i_view.Picture.fill(kUntouched);
  f.redrawview();
  EXPECT_TRUE(SamePixels(f.i_view.Picture, 48, 80, f.I_fn.Picture, 128, 224, 16, 16));
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 40; ++x) {
      const int c = f.document.cell(x, y);
      // Font 2 starts eight rows down the map, so the same code is found 128 pixels lower on a
      // font 2 line.
      const int row = c / 32 + (f.document.chsline()[static_cast<std::size_t>(y)] == 2 ? 8 : 0);
      ASSERT_TRUE(SamePixels(f.i_view.Picture, 16 * x, 16 * y, f.I_fn.Picture, 16 * (c % 32), 16 * row, 16, 16))
          << "view cell " << x << ", " << y;
    }
}

TEST_F(Rendering, RedrawviewcharRefreshesOnlyTheCellsShowingTheCharacter) {
  // The filler code 66 differs from 65 and from 193, so exactly the four cells set below show the
  // tested character.
  f.document.setCells(Filled<ViewCells>(66));
  f.document.setLineFonts(Filled<LineFonts>(1));
  f.document.setLineFont(4, 2);
  f.document.setCell(0, 0, 65);   // font 1
  f.document.setCell(7, 2, 193);  // font 1, inverse
  f.document.setCell(2, 4, 65);   // font 2
  f.document.setCell(39, 4, 193); // font 2, inverse
  setChar(65, {0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66, 0, 0});
  // 321 is 256 + 65, the same code in font 2. Its shape differs from that in font 1, so a cell
  // copied from the wrong font would be noticed.
  setChar(321, {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF});
  f.RedrawSet();
  // Whichever form of the character is selected, every cell of its code is refreshed.
  for (int selected : {65, 193}) {
    SCOPED_TRACE(selected);
    f.selectedCharacterIndex = static_cast<std::uint16_t>(selected);
    f.i_view.Picture.fill(kUntouched);
    f.redrawviewchar();
    const Canvas& view = f.i_view.Picture;
    // Code 65 is in column 1, row 2 of the map. Inverse adds four rows and font 2 adds eight,
    // which gives y = 32, 96, 160 and 224 for the four cells.
    EXPECT_TRUE(SamePixels(view, 0, 0, f.I_fn.Picture, 16, 32, 16, 16));        // cell 65
    EXPECT_TRUE(SamePixels(view, 112, 32, f.I_fn.Picture, 16, 96, 16, 16));     // cell 193
    EXPECT_TRUE(SamePixels(view, 32, 64, f.I_fn.Picture, 16, 160, 16, 16));     // cell 321
    EXPECT_TRUE(SamePixels(view, 624, 64, f.I_fn.Picture, 16, 224, 16, 16));    // cell 449
    // Counting the changed pixels finds what the four comparisons cannot: a cell redrawn without
    // need raises the total above 4 * 256 = 1024.
    int touched = 0;
    for (int y = 0; y < 416; ++y)
      for (int x = 0; x < 640; ++x) touched += view.pixel(x, y) != kUntouched;
    EXPECT_EQ(touched, 4 * 256);
  }
}

TEST_F(Rendering, LineFontDigitsSitAtTheirLines) {
  const auto digitShows = [&](int line, const char* digit, Pixel text, Pixel ground) {
    Canvas want(15, 16, 0, 0, ground);
    DrawText(want, 4, 2, digit, text);
    return SamePixels(f.i_chset.Picture, 4, 16 * line + 2, want, 4, 2, TextWidth(digit), kGlyphHeight + 1);
  };
  f.document.setLineFonts(Filled<LineFonts>(1));
  f.document.setLineFont(3, 2);
  f.document.setLineFont(25, 2);
  f.RedrawLineTypes();
  // Before the sample view has set the strip up, its digits are black on white.
  EXPECT_TRUE(digitShows(0, "1", 0xFF000000u, 0xFFFFFFFFu));
  EXPECT_TRUE(digitShows(3, "2", 0xFF000000u, 0xFFFFFFFFu));
  EXPECT_TRUE(digitShows(25, "2", 0xFF000000u, 0xFFFFFFFFu));
  f.DefaultView();
  f.document.setLineFont(3, 2);
  f.RedrawLineTypes();
  EXPECT_TRUE(digitShows(3, "2", 0xFFFFFFFFu, 0xFF000000u));
  EXPECT_TRUE(digitShows(4, "1", 0xFFFFFFFFu, 0xFF000000u));
  // A view file may hold any value: after a longer number, a short one stands alone.
  f.document.setLineFont(5, 11);
  f.RedrawLineTypes();
  f.document.setLineFont(5, 1);
  f.RedrawLineTypes();
  EXPECT_TRUE(SamePixels(f.i_chset.Picture, 0, 16 * 5, f.i_chset.Picture, 0, 16 * 4, 15, 16));
}

// ---- characters given as text ----

// The register of pixel (px, py) of a character given as text, drawn with pixel size 1.
int TextCharRegister(const std::string& data, int code, int px, int py, bool gr0) {
  // Two hex digits make one row, so row 5 of "C0310F00FFa5e718" is "a5". The text must be valid:
  // substr throws when the row lies past the end, and stoi throws when it finds no digit.
  const Byte b = static_cast<Byte>(std::stoi(data.substr(static_cast<std::size_t>(2 * py), 2), nullptr, 16));
  const bool inverse = code >= 128;
  // The comparison acts as an exclusive or: a set bit in a normal character and a clear bit in an
  // inverse one both give register 0.
  if (gr0) return (((b >> (7 - px)) & 1) != 0) != inverse ? 0 : 1;
  // Two neighbouring columns share one value. For the byte 0x31, columns 2 and 3 are pair 1, and a
  // shift of 4 gives 3.
  const int v = (b >> (6 - 2 * (px / 2))) & 3;
  return inverse && v == 3 ? 5 : v + 1;
}

::testing::AssertionResult CharDrawnAt(const TMainForm& f, const Canvas& img, const std::string& data,
                                       int code, int x, int y, bool gr0, int s) {
  // Dividing by s leads from an image pixel back to its font pixel: at s = 3, px = 10 belongs to
  // column 3. With s of zero or less nothing is compared and the result is success.
  for (int py = 0; py < 8 * s; ++py)
    for (int px = 0; px < 8 * s; ++px) {
      const std::uint32_t want =
          f.document.palette()[f.document.cpal()[static_cast<std::size_t>(TextCharRegister(data, code, px / s, py / s, gr0))]];
      if (img.screenColorAt(x + px, y + py) != want)
        return ::testing::AssertionFailure() << "pixel (" << x + px << ", " << y + py << ")";
    }
  return ::testing::AssertionSuccess();
}

TEST_F(Rendering, DrawCharTakesInverseFromTheCode) {
  // The digits mix upper and lower case, and both must be read.
  const std::string data = "C0310F00FFa5e718";
  for (bool gr0 : {true, false})
    for (const char* code : {"80", "7F", "00", "ff", "C3"}) {
      Canvas img(40, 40, 0, 0, kUntouched);
      ASSERT_TRUE(f.DrawChar(img, data, code, 3, 5, ModeOf(!gr0), 3));
      EXPECT_TRUE(CharDrawnAt(f, img, data, std::stoi(code, nullptr, 16), 3, 5, gr0, 3)) << code << gr0;
      // At size 3 from (3, 5) the character covers x 3 to 26 and y 5 to 28, so this pixel and the
      // next lie just outside it.
      EXPECT_EQ(img.pixel(2, 5), kUntouched);
      EXPECT_EQ(img.pixel(27, 29), kUntouched);
    }
  // "80" shows a set pixel in BAK, "7F" in LUM.
  Canvas img(8, 8);
  f.DrawChar(img, "8000000000000000", "80", 0, 0, ColorMode::Graphics0, 1);
  EXPECT_EQ(img.screenColorAt(0, 0), reg(1));
  EXPECT_EQ(img.screenColorAt(1, 0), reg(0));
  f.DrawChar(img, "8000000000000000", "7F", 0, 0, ColorMode::Graphics0, 1);
  EXPECT_EQ(img.screenColorAt(0, 0), reg(0));
  EXPECT_EQ(img.screenColorAt(1, 0), reg(1));
}

TEST_F(Rendering, DrawCharRejectsTextThatIsNotEightHexBytes) {
  struct Case {
    const char* data;
    const char* code;
  };
  // Some entries have the wrong length; others have 16 digits with one bad character. The pairs "
  // 4", "-0" and "6G" would pass a lenient parser such as std::stoi, so each character has to be
  // checked.
  const Case bad[] = {{"00112233445566", "00"},   {"001122334455667", "00"}, {"0011223344556G77", "00"},
                      {"00112233 4556677", "00"}, {"0011223344556677", "8"},  {"0011223344556677", "x0"},
                      {"", ""},                   {"-011223344556677", "00"}};
  for (const Case& c : bad) {
    Canvas img(16, 16);
    EXPECT_FALSE(f.DrawChar(img, c.data, c.code, 0, 0, ColorMode::Graphics0, 2)) << c.data << " / " << c.code;
  }
}

TEST_F(Rendering, DrawCharsLaysTheBlockOutRowByRow) {
  // Cell m holds rows of the byte 0x11 * m + 0x0F and the code 0x30 * m.
  std::string data, chars;
  for (int m = 0; m < 6; ++m) {
    // Adding i makes the eight rows of a cell differ, so swapped rows show up: cell 2 holds 31 to
    // 38.
    for (int i = 0; i < 8; ++i) data += Hex2(static_cast<Byte>(0x11 * m + 0x0F + i));
    // The codes run 00, 30, 60, 90, C0, F0, so the lower row of the block is inverse.
    chars += Hex2(static_cast<Byte>(0x30 * m));
  }
  for (bool gr0 : {true, false}) {
    Canvas img(60, 40, 0, 0, kUntouched);
    ASSERT_TRUE(f.DrawChars(img, data, chars, 4, 2, 3, 2, ModeOf(!gr0), 2));
    for (int m = 0; m < 6; ++m) {
      const int r = m / 3, c = m % 3;
      // A cell takes 16 hex digits and is 16 pixels wide at size 2. Cell 4 has r = 1 and c = 1, so
      // its text starts at digit 64 and it is drawn at (20, 18).
      EXPECT_TRUE(CharDrawnAt(f, img, data.substr(static_cast<std::size_t>(16 * m), 16), 0x30 * m, 4 + 16 * c,
                              2 + 16 * r, gr0, 2))
          << "cell " << m;
    }
    // The block covers x 4 to 51 and y 2 to 33; these three pixels border it on the left, right
    // and bottom.
    EXPECT_EQ(img.pixel(3, 2), kUntouched);
    EXPECT_EQ(img.pixel(52, 2), kUntouched);
    EXPECT_EQ(img.pixel(4, 34), kUntouched);
  }
  // Nothing to draw is no failure.
  Canvas img(8, 8, 0, 0, kUntouched);
  // The sign of each side has to be looked at before any product: INT_MIN times INT_MIN is
  // positive in 64 bits and would look like a huge block lacking its text.
  for (auto [w, h] : {std::pair{0, 2}, {3, 0}, {-1, 5}, {INT_MIN, INT_MIN}}) {
    EXPECT_TRUE(f.DrawChars(img, "", "", 0, 0, w, h, ColorMode::Graphics0, 1));
    EXPECT_TRUE(RectIs(img, 0, 0, 8, 8, ToScreenColor(kUntouched)));
  }
}

TEST_F(Rendering, DrawCharsFailsOnShortOrBadTextAndStaysInsideTheImage) {
  // Exactly enough text for 3 by 2 cells: 96 digits of data and 12 of codes. One digit less must
  // fail.
  std::string data(16 * 6, '0'), chars(2 * 6, '0');
  Canvas img(16, 16, 0, 0, kUntouched);
  EXPECT_FALSE(f.DrawChars(img, data.substr(0, 16 * 6 - 1), chars, 0, 0, 3, 2, ColorMode::Graphics0, 2));
  EXPECT_FALSE(f.DrawChars(img, data, chars.substr(0, 11), 0, 0, 3, 2, ColorMode::Graphics0, 2));
  // A bad digit fails even where the cell would lie beyond the image.
  std::string badData = data;
  // Digit 83 belongs to cell 5, which would be drawn at (32, 16), outside the 16 by 16 image.
  badData[16 * 5 + 3] = 'Z';
  EXPECT_FALSE(f.DrawChars(img, badData, chars, 0, 0, 3, 2, ColorMode::Graphics0, 2));
  std::string badChars = chars;
  badChars[11] = '!';
  EXPECT_FALSE(f.DrawChars(img, data, badChars, 0, 0, 3, 2, ColorMode::Graphics0, 2));
  // Short text for a huge declared block fails at once; any position is clipped.
  EXPECT_FALSE(f.DrawChars(img, data, chars, 0, 0, INT_MAX, INT_MAX, ColorMode::Graphics0, 2));
  // 3 * INT_MAX does not fit in an int, so the length needed must be worked out without overflow.
  EXPECT_FALSE(f.DrawChars(img, data, chars, 0, 0, 3, INT_MAX, ColorMode::Graphics12, 2));
  // A block partly or wholly outside is clipped and still counts as success. From INT_MAX - 3 the
  // right edge of the first cell already exceeds int.
  for (auto [x, y] : {std::pair{-40, -40}, {12, 12}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX - 3, 0}})
    EXPECT_TRUE(f.DrawChars(img, data, chars, x, y, 3, 2, ColorMode::Graphics0, 2)) << x << ", " << y;
  // 8 * (1 << 28) is one more than INT_MAX, and INT_MAX / 8 fits for one cell but not for three
  // side by side. Sizes of zero or less are expected to succeed as well.
  for (int s : {INT_MAX, INT_MAX / 8, 1 << 28, 0, -3})
    EXPECT_TRUE(f.DrawChars(img, data, chars, 1, 1, 3, 2, ColorMode::Graphics12, s)) << s;
  Canvas empty(0, 0);
  EXPECT_TRUE(f.DrawChars(empty, data, chars, 0, 0, 3, 2, ColorMode::Graphics0, 2));
}

TEST(CanvasClipping, CopiesAndFillsClipToBothImagesForAnyCoordinates) {
  Canvas source(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) source.setPixel(x, y, 0xFF000000u | static_cast<Pixel>(x + 10 * y));
  const auto at = [&](int x, int y) { return 0xFF000000u | static_cast<Pixel>(x + 10 * y); };
  Canvas dest(6, 6, 0, 0, kUntouched);
  // The source pixel (0, 0) would land at (-1, -1), so (1, 1) is the first one to arrive, at (0,
  // 0). Clipping must shift the source along with the destination.
  dest.copyRect(-1, -1, source, 0, 0, 3, 3);
  EXPECT_EQ(dest.pixel(0, 0), at(1, 1));
  EXPECT_EQ(dest.pixel(1, 1), at(2, 2));
  EXPECT_EQ(dest.pixel(2, 2), kUntouched);
  // Both images end after two more pixels, so a 2 by 2 corner is left of the 5 by 5 requested.
  dest.copyRect(4, 4, source, 2, 2, 5, 5);
  EXPECT_EQ(dest.pixel(4, 4), at(2, 2));
  EXPECT_EQ(dest.pixel(5, 5), at(3, 3));
  // The first two columns lie left of the source, so one pixel is copied, to x = 2, and its
  // neighbours keep their colour.
  dest.copyRect(0, 5, source, -2, 0, 3, 1);
  EXPECT_EQ(dest.pixel(0, 5), kUntouched);
  EXPECT_EQ(dest.pixel(2, 5), at(0, 0));
  EXPECT_EQ(dest.pixel(3, 5), kUntouched);

  Canvas before = dest;
  // None of these calls overlaps both images, or has a positive size, so the canvas must stay as
  // it was. Computing x plus width in int would overflow in several of them.
  dest.copyRect(INT_MIN, INT_MIN, source, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
  dest.copyRect(INT_MAX, 0, source, INT_MIN, 0, INT_MAX, 1);
  dest.copyRect(0, 0, source, 0, 0, INT_MIN, INT_MIN);
  dest.fillRect(INT_MAX - 1, 0, 10, 1, 0xFF000000u);
  dest.fillRect(0, INT_MAX, 1, INT_MAX, 0xFF000000u);
  EXPECT_TRUE(SamePixels(dest, 0, 0, before, 0, 0, 6, 6));
  // Starting at -5, the huge size still reaches past the last column and row, so the whole canvas
  // is filled.
  dest.fillRect(-5, -5, INT_MAX, INT_MAX, 0xFF00FF00u);
  EXPECT_TRUE(RectIs(dest, 0, 0, 6, 6, ToScreenColor(0xFF00FF00u)));
}

// ---- allocation ----

TEST_F(Rendering, CodecsAndRedrawsAllocateNothing) {
  f.selectedCharacterIndex = 65;
  unsigned sink = 0;
  // Counting starts here, after the editor has been set up, so allocations made at start do not
  // count.
  const AllocationScope scope;
  for (int b = 0; b < 256; ++b) {
    const Byte byte = static_cast<Byte>(b);
    sink += BitsToByte(ByteToBits(byte)) + ColorPairsToByte(ByteToColorPairs(byte));
  }
  for (const ColorMode mode : {ColorMode::Graphics0, ColorMode::Graphics12}) {
    f.document.setMode(mode);
    f.RedrawSet();
    f.redrawchar();
    f.redrawview();
    f.redrawviewchar();
  }
  EXPECT_EQ(scope.allocations(), 0u);
  // Each round trip must return its byte. The bytes 0 to 255 add up to 32640, and two codecs make
  // 65280.
  EXPECT_EQ(sink, 2u * (255u * 256u / 2u));
}

}  // namespace
}  // namespace tessarin::testing
