// A picture larger than a screen converted to a map: drawn from a map by the renderer, it
// comes back exactly, rows in the fonts they were drawn in, tiles found and stored when
// they can be, and what cannot be (too many tiles, a search that reached its bound, a
// picture no map has) said plainly.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "DocumentEdits.h"
#include "MapPictures.h"
#include "ScreenPictures.h"
#include "base/Embedded.h"
#include "convert/PictureConversion.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

PictureConversion Convert(const Canvas& picture, ColorMode mode, MapConversionChoices choices = {}) {
  return ConvertPictureToMap(std::make_shared<const Canvas>(picture), mode, EmbeddedPalette(), kDefaultRegisters,
                             choices);
}

// Rows in the same font before are in the same font after (which of the two is font 1 may
// change).
void ExpectSameRowsTogether(const Map& drawn, const Map& converted) {
  ASSERT_EQ(drawn.height(), converted.height());
  const bool swapped = drawn.rowFont(0) != converted.rowFont(0);
  for (int y = 0; y < drawn.height(); ++y)
    EXPECT_EQ(drawn.rowFont(y) != converted.rowFont(y), swapped) << "row " << y;
}

TEST(MapConversion, ALargePictureComesBackExactlyInBothModesWithOneOrTwoFontsByRows) {
  struct Case {
    const char* what;
    ColorMode mode;
    int width, height, characters;
    bool twoFonts;
    int enlarged;
  } cases[] = {
      {"Graphics 0, one font, wider and higher than a screen", ColorMode::Graphics0, 96, 40, 120, false, 1},
      {"Graphics 0, two fonts by rows", ColorMode::Graphics0, 64, 48, 125, true, 1},
      {"Graphics 12, two fonts by rows", ColorMode::Graphics12, 64, 48, 125, true, 1},
      {"Graphics 12 enlarged twice", ColorMode::Graphics12, 48, 30, 100, false, 2},
      // Far more rows than the complete search takes: the grouping alone must find them.
      {"a tall scroller, two fonts in bands of rows", ColorMode::Graphics0, 20, 400, 126, true, 1},
  };
  std::mt19937 rng(25);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Document drawing = DrawingDocument(rng, c.mode);
    const Map drawn = DrawnMap(rng, c.width, c.height, c.characters,
                               [&](int y) { return c.twoFonts && (c.height > 100 ? y / 7 % 3 == 1 : y % 3 == 1); });
    const Canvas picture = PictureOf(drawing, drawn);
    const PictureConversion conversion = Convert(Enlarged(picture, c.enlarged, c.enlarged), c.mode);
    ASSERT_TRUE(conversion.ok) << conversion.error;
    const ConversionReport& report = conversion.report;
    EXPECT_TRUE(report.exact()) << report.text();
    EXPECT_EQ(report.fonts, c.twoFonts ? 2 : 1);
    EXPECT_EQ(std::pair(report.mapWidth, report.mapHeight), std::pair(c.width, c.height));
    EXPECT_EQ(report.enlargedX, c.enlarged);
    ASSERT_TRUE(conversion.map);
    EXPECT_TRUE(SamePixels(PictureOf(conversion.result, *conversion.map), picture));
    if (c.twoFonts) ExpectSameRowsTogether(drawn, *conversion.map);
    const std::string size = "a map of " + std::to_string(c.width) + " x " + std::to_string(c.height) + " cells";
    EXPECT_NE(report.text().find(size), std::string::npos) << report.text();
    EXPECT_NE(report.text().find(c.twoFonts ? "2 fonts by rows, of " : "1 font of "), std::string::npos)
        << report.text();
    EXPECT_TRUE(report.text().starts_with("exact: the map shows the picture")) << report.text();
  }
}

// A map drawn with tiles: the tiles are found again, equal blocks once, and the map stored
// as tiles; where it cannot be, the report says why.
TEST(MapConversion, TilesAreFoundAndStoredOrTheReportSaysWhyNot) {
  struct Case {
    const char* what;
    int width, height, tileWidth, tileHeight, tilesDrawn;
    bool stored;
    const char* says;
  } cases[] = {
      {"whole tiles", 40, 24, 4, 2, 30, true, "tiles of 4 x 2: 30 distinct tiles, the map stored as tiles"},
      {"256 tiles exactly", 64, 32, 2, 2, 256, true, "256 distinct tiles, the map stored as tiles"},
      {"no whole number of tiles", 41, 24, 4, 2, 30, false,
       "the map's 41 x 24 cells are no whole number of them, so it is stored as cells, the 30 distinct tiles of its "
       "whole blocks in its tile set"},
      {"more tiles than a set holds", 64, 32, 2, 1, 0, false,
       "more than the 256 a tile set holds, so the map is stored as cells without tiles"},
  };
  std::mt19937 rng(24);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Document drawing = DrawingDocument(rng, ColorMode::Graphics0);
    // Random cells (far more than 256 distinct blocks), or tiles placed on the grid: every
    // drawn tile at least once, in order, then at random.
    Map drawn = DrawnMap(rng, c.width, c.height, 100, [](int) { return false; });
    std::vector<std::vector<Byte>> tiles(static_cast<std::size_t>(c.tilesDrawn));
    for (auto& t : tiles)
      for (int k = 0; k < c.tileWidth * c.tileHeight; ++k) t.push_back(static_cast<Byte>(1 + rng() % 100));
    for (int r = 0, n = 0; c.tilesDrawn > 0 && (r + 1) * c.tileHeight <= c.height; ++r)
      for (int col = 0; (col + 1) * c.tileWidth <= c.width; ++col, ++n) {
        const auto t = static_cast<std::size_t>(n < c.tilesDrawn ? n : static_cast<int>(rng() % tiles.size()));
        drawn.placeBlock(col * c.tileWidth, r * c.tileHeight, CellBlock{c.tileWidth, c.tileHeight, tiles[t], {}});
      }
    const Canvas picture = PictureOf(drawing, drawn);
    const PictureConversion conversion =
        Convert(picture, ColorMode::Graphics0, {.tileWidth = c.tileWidth, .tileHeight = c.tileHeight});
    ASSERT_TRUE(conversion.ok) << conversion.error;
    const Map& map = *conversion.map;
    const std::string text = conversion.report.text();
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_TRUE(conversion.report.exact()) << text;
    EXPECT_TRUE(SamePixels(PictureOf(conversion.result, map), picture));
    EXPECT_EQ(map.storedAsTiles(), c.stored);
    EXPECT_EQ(std::pair(map.tileWidth(), map.tileHeight()), std::pair(c.tileWidth, c.tileHeight));
    EXPECT_EQ(map.tileCount(), c.tilesDrawn);
    // Each tile of the set is a block of the map, and no two are equal.
    // Held as strings: g++ 12 warns, wrongly, on comparing vectors of bytes in a set.
    std::set<std::string> distinct;
    for (int t = 0; t < map.tileCount(); ++t) distinct.emplace(map.tile(t).begin(), map.tile(t).end());
    EXPECT_EQ(static_cast<int>(distinct.size()), map.tileCount());
    for (int r = 0; r < map.tileRows(); ++r)
      for (int col = 0; col < map.tileColumns(); ++col) {
        const std::vector<Byte> block = map.blockCells(col, r);
        if (c.tilesDrawn > 0)
          EXPECT_TRUE(distinct.contains(std::string(block.begin(), block.end()))) << "block " << col << ", " << r;
        if (c.stored) {
          const auto tile = map.tile(map.tileMap()[static_cast<std::size_t>(r * map.tileColumns() + col)]);
          EXPECT_EQ(block, std::vector<Byte>(tile.begin(), tile.end()));
        }
      }
  }
  // Without --tile the map has the default tile size and no tiles.
  std::mt19937 plain(3);
  const Document drawing = DrawingDocument(plain, ColorMode::Graphics0);
  const PictureConversion untiled =
      Convert(PictureOf(drawing, DrawnMap(plain, 50, 30, 60, [](int) { return false; })), ColorMode::Graphics0);
  ASSERT_TRUE(untiled.ok);
  EXPECT_EQ(untiled.map->tileCount(), 0);
  EXPECT_FALSE(untiled.map->storedAsTiles());
  EXPECT_NE(untiled.report.text().find("; no tiles)"), std::string::npos) << untiled.report.text();
}

// Rows that no split can give two fonts of 128 characters: beyond a screen's rows the
// search stops at its bound (here a small one), and the report says so; within them it is
// complete and settles it without a bound.
TEST(MapConversion, TheSplitSearchsBoundIsReported) {
  std::mt19937 rng(7);
  for (const int rows : {26, 60}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    // Each cell one of 200 glyphs at random, about 36 of them a row: any six rows need more
    // than a font holds, so no two fonts hold them.
    std::vector<std::uint64_t> glyphs(200);
    for (auto& g : glyphs) g = (std::uint64_t{rng()} << 32) | rng();
    Canvas picture(40 * 8, rows * 8);
    for (int cy = 0; cy < rows; ++cy)
      for (int cx = 0; cx < 40; ++cx) {
        const std::uint64_t g = glyphs[rng() % glyphs.size()];
        for (int k = 0; k < 64; ++k) picture.setPixel(cx * 8 + k % 8, cy * 8 + k / 8, g >> k & 1 ? 0xFFFFFFFFu : 0xFF000000u);
      }
    MapConversionChoices choices;
    choices.searchSteps = 50;
    const PictureConversion conversion = Convert(picture, ColorMode::Graphics0, choices);
    ASSERT_TRUE(conversion.ok);
    const ConversionReport& report = conversion.report;
    EXPECT_FALSE(report.shapesExact());
    EXPECT_EQ(report.splitSearchStopped, rows > 26);
    EXPECT_EQ(report.text().find("stopped at its bound of 50 steps") != std::string::npos, rows > 26)
        << report.text();
    EXPECT_LE(report.characters[0], kFontCharacters);
    EXPECT_LE(report.characters[1], kFontCharacters);
  }
}

TEST(MapConversion, PicturesNoMapHasAreRefusedWithTheReason) {
  struct Case {
    int width, height;
    ColorMode mode;
    const char* says;
  } cases[] = {
      {8200, 8, ColorMode::Graphics0,
       "the picture is 8200 x 8 pixels; a map takes at most 8192 x 8192 (1024 x 1024 characters of 8 x 8 pixels)"},
      {8, 8200, ColorMode::Graphics12, "the picture is 8 x 8200 pixels; a map takes at most 8192 x 8192"},
      {100, 16, ColorMode::Graphics0,
       "the picture is 100 x 16 pixels; a map takes only whole characters, a multiple of 8 x 8 pixels"},
      {640, 212, ColorMode::Graphics12, "the picture is 640 x 212 pixels; a map takes only whole characters"},
      {0, 8, ColorMode::Graphics0, "the picture is empty"},
      {16, 8, ColorMode::Graphics12,
       "the picture is 16 x 8 pixels, which a Graphics 12 map takes only with each wide pixel two pixels wide, and "
       "pixels (4, 3) and (5, 3) differ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    Canvas picture(c.width, c.height, 0, 0, 0xFF000000u);
    if (c.width == 16) picture.setPixel(5, 3, 0xFFFFFFFFu);
    const PictureConversion conversion = Convert(picture, c.mode);
    EXPECT_FALSE(conversion.ok);
    EXPECT_FALSE(conversion.map);
    EXPECT_EQ(conversion.error.find(c.says), 0u) << conversion.error;
  }
  const PictureConversion badTile = Convert(Canvas(16, 16, 0, 0, 0xFF000000u), ColorMode::Graphics0, {9, 2});
  EXPECT_EQ(badTile.error, "a tile is 1 to 8 cells wide and high, not 9 x 2");
}

}  // namespace
}  // namespace tessarin
