// The map's picture: the same pixels as a glyph painted cell by cell, at every zoom, from
// any corner, cut at the canvas's edges; and at a zoom of 2 the very picture of the view.
#include <gtest/gtest.h>

#include <random>

#include "DocumentEdits.h"
#include "base/Embedded.h"
#include "render/MapPicture.h"
#include "render/Renderer.h"

namespace tessarin {
namespace {

// Checks the map renderer against slower or independent painting, pixel for pixel. Each test seeds
// its own generator with a fixed number, so a failure repeats with the same fonts, cells and
// places. The document supplies fonts, palette, registers and mode, while the map supplies the
// codes and each row's font; the drawing calls take both. The order of the random draws is part of
// a test: one draw more or less changes everything drawn after it.
Document DrawnDocument(std::mt19937& rng, ColorMode mode) {
  Document d;
  d.setPalette(EmbeddedPalette());
  d.setFonts(Drawn<FontMemory>([&] { return rng(); }));
  d.setRegisters({0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46});
  d.setMode(mode);
  return d;
}

Map RandomMap(std::mt19937& rng, int width, int height) {
  Map map = *Map::Blank(width, height, 2, 2);
  for (int y = 0; y < height; ++y) {
    // Map rows number their fonts 1 and 2, so the remainder 0 or 1 is raised by one.
    map.setRowFont(y, 1 + static_cast<int>(rng() % 2));
    for (int x = 0; x < width; ++x) map.setCell(x, y, static_cast<Byte>(rng()));
  }
  return map;
}

// The slow way: each cell its glyph, painted square by square.
void PaintCellByCell(const Document& d, const Map& map, MapRect area, int zoom, Canvas& canvas, int x, int y) {
  const RegisterPixels registers = RegisterPixelsOf(d);
  for (int r = 0; r < area.height; ++r)
    for (int c = 0; c < area.width; ++c) {
      const int mx = area.x + c, my = area.y + r;
      // A cell outside the map is left unpainted, so the canvas keeps its fill there; the renderer
      // has to do the same.
      if (mx < 0 || my < 0 || mx >= map.width() || my >= map.height()) continue;
      const Byte code = map.cell(mx, my);
      // The row's font, 1 or 2, becomes an index from 0 for the glyph lookup. Codes from 128 up
      // are painted inverse.
      PaintGlyph(canvas, x + 8 * zoom * c, y + 8 * zoom * r, d.glyph(GlyphOf(map.rowFont(my) - 1, code)), code >= 128,
                 d.mode(), zoom, zoom, registers);
    }
}

TEST(MapPicture, EveryZoomAndCornerGivesTheCellsGlyphs) {
  std::mt19937 rng(11);
  for (const ColorMode mode : {ColorMode::Graphics0, ColorMode::Graphics12}) {
    const Document d = DrawnDocument(rng, mode);
    const Map map = RandomMap(rng, 13, 9);
    for (int zoom = 1; zoom <= kMostMapZoom; ++zoom) {
      for (int trial = 0; trial < 6; ++trial) {
        // On the 13 x 9 map the corner runs from -2 to 13 across and -2 to 9 down, so an area can
        // begin before the map or wholly past it. Width 0 to 11 and height 0 to 8 include empty
        // areas. The braces fix the order of the four draws.
        const MapRect area{static_cast<int>(rng() % 16) - 2, static_cast<int>(rng() % 12) - 2,
                           static_cast<int>(rng() % 12), static_cast<int>(rng() % 9)};
        const int x = static_cast<int>(rng() % 200) - 100, y = static_cast<int>(rng() % 160) - 80;
        SCOPED_TRACE("zoom " + std::to_string(zoom) + " area " + std::to_string(area.x) + "," + std::to_string(area.y) +
                     " " + std::to_string(area.width) + "x" + std::to_string(area.height) + " at " + std::to_string(x) +
                     "," + std::to_string(y));
        // Both canvases start in the same colour, which the count below takes to mean untouched.
        Canvas fast(150, 110, 0, 0, 0xFF123456u), slow(150, 110, 0, 0, 0xFF123456u);
        // Empties the list of marks first, so that the later call returns only what the drawing
        // marked.
        fast.takeDirty();
        RenderMapCells(d, map, area, zoom, fast, x, y);
        PaintCellByCell(d, map, area, zoom, slow, x, y);
        for (int py = 0; py < fast.height(); ++py)
          for (int px = 0; px < fast.width(); ++px)
            ASSERT_EQ(fast.pixel(px, py), slow.pixel(px, py)) << "pixel " << px << "," << py;
        // What was drawn, and nothing more, is marked.
        long long drawn = 0;
        for (int py = 0; py < fast.height(); ++py)
          for (int px = 0; px < fast.width(); ++px) drawn += slow.pixel(px, py) != 0xFF123456u || fast.pixel(px, py) != 0xFF123456u;
        long long marked = 0;
        // Summed areas equal the pixel count only if the rectangles do not overlap: a pixel marked
        // twice fails the test too.
        for (const DirtyRect& r : fast.takeDirty()) marked += r.area();
        EXPECT_EQ(marked, drawn);
      }
    }
  }
}

TEST(MapPicture, AtZoomTwoAMapOfTheViewsCellsIsThePictureOfTheView) {
  std::mt19937 rng(12);
  for (const ColorMode mode : {ColorMode::Graphics0, ColorMode::Graphics12}) {
    Document d = DrawnDocument(rng, mode);
    Map map = *Map::Blank(kViewColumns, kViewLines, 2, 2);
    for (int y = 0; y < kViewLines; ++y) {
      d.setLineFont(y, static_cast<Byte>(1 + rng() % 2));
      // The map's row takes the font just given to the view's line, so both pictures look up the
      // same glyphs.
      map.setRowFont(y, d.lineFont(y));
      for (int x = 0; x < kViewColumns; ++x) {
        const Byte code = static_cast<Byte>(rng());
        d.setCell(x, y, code);
        map.setCell(x, y, code);
      }
    }
    Canvas picture(kViewWidth, kViewHeight);
    RenderMapCells(d, map, {0, 0, kViewColumns, kViewLines}, 2, picture, 0, 0);
    const Canvas view = RenderViewPicture(d);
    for (int y = 0; y < kViewHeight; ++y)
      for (int x = 0; x < kViewWidth; ++x) ASSERT_EQ(picture.pixel(x, y), view.pixel(x, y)) << x << "," << y;
  }
}

TEST(MapPicture, ATileIsDrawnInTheFontGiven) {
  std::mt19937 rng(13);
  const Document d = DrawnDocument(rng, ColorMode::Graphics0);
  Map map = *Map::Blank(2, 2, 2, 2);
  // 0x21 and 0xA1 differ only in the top bit: one glyph, normal and inverse. Both rows use font 2,
  // the font the tile is drawn in below, so the two pictures can agree.
  map.placeBlock(0, 0, CellBlock{2, 2, {0x21, 0xA1, 0x05, 0x7F}, {2, 2}});
  map.makeTile({0, 0, 2, 2});
  // Two cells of 8 pixels at zoom 2 make 32 each way.
  Canvas tile(32, 32), cells(32, 32);
  RenderMapTile(d, map, 0, 2, 2, tile, 0, 0);
  RenderMapCells(d, map, {0, 0, 2, 2}, 2, cells, 0, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(tile.pixel(x, y), cells.pixel(x, y));
}

}  // namespace
}  // namespace tessarin
