// Pictures to convert: files read as the editor and tessarin-cli read them, and pixels of
// any size and few colours handed to the conversion directly, to a view or to a map (with
// tiles of any size or none). Whatever comes in, a result keeps within the fonts and the
// view or the map, and its report counts within the picture.
#include "FuzzHarness.h"
#include "convert/PictureConversion.h"
#include "picture/PictureFile.h"

using namespace tessarin;

namespace {

// A canvas of the given size whose pixels pick among a few colours, palette colours and not.
Canvas Pixels(fuzz::Input& in, int maxWidth, int maxHeight) {
  static const Pixel kColors[] = {0xFF000000u, 0xFFFFFFFFu, 0xFF8E8E8Eu, 0xFF3A6C1Eu,
                                  0xFFB0468Cu, 0xFF1E3CA4u, 0xFFD29A00u, 0xFF123456u};
  const int width = 1 + in.number(maxWidth);
  const int height = 1 + in.number(maxHeight);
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

// A map's result: its size that of the picture's cells, every cell a character of its
// row's font, the tiles within the set and stored only where the map is whole tiles.
void CheckMap(const PictureConversion& c, ColorMode mode, int tileWidth, int tileHeight) {
  const ConversionReport& r = c.report;
  fuzz::Check(c.map.has_value() && r.map, "a map's conversion makes a map");
  const Map& map = *c.map;
  fuzz::Check(map.width() * GeometryOf(mode).pixelColumns == c.screen.width &&
                  map.height() * kCellSidePixels == c.screen.height && map.width() == r.mapWidth &&
                  map.height() == r.mapHeight,
              "the map has the picture's cells");
  for (int y = 0; y < map.height(); ++y) {
    const int font = map.rowFont(y);
    fuzz::Check(font == 1 || (font == 2 && r.fonts == 2), "row fonts 1 or 2");
    for (int x = 0; x < map.width(); ++x)
      fuzz::Check((map.cell(x, y) & 127) < r.characters[static_cast<std::size_t>(font - 1)],
                  "every cell shows a character of its row's font");
  }
  const TileReport& t = r.tiles;
  if (tileWidth == 0) {
    fuzz::Check(map.tileCount() == 0 && !map.storedAsTiles() && t.width == 0, "no tiles asked, none made");
    return;
  }
  fuzz::Check(map.tileWidth() == tileWidth && map.tileHeight() == tileHeight, "the tile size asked for");
  fuzz::Check(map.storedAsTiles() == t.stored && (!t.stored || (t.wholeTiles && t.distinct <= kMaxTiles)),
              "stored as tiles only when whole tiles of at most 256");
  fuzz::Check(map.tileCount() == (t.distinct <= kMaxTiles ? t.distinct : 0), "the tile set holds the distinct tiles");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::uint8_t choice = in.byte();
  const ColorMode mode = choice & 1 ? ColorMode::Graphics12 : ColorMode::Graphics0;
  const bool toMap = (choice & 4) != 0;
  // Maps of a few screens keep each run short; their reading has its own limits.
  const int maxWidth = toMap ? 4 * kScreenWidth : kMaxPictureWidth;
  const int maxHeight = toMap ? 4 * kScreenHeight : kMaxPictureHeight;
  Canvas picture(0, 0);
  if (choice & 2) {
    picture = Pixels(in, maxWidth, maxHeight);
  } else {
    const PictureRead read = ReadPicture({in.rest(), in.restSize()}, maxWidth, maxHeight);
    fuzz::Check(read.ok != !read.error.empty(), "a refused picture says why");
    if (!read.ok) return 0;
    picture = read.picture;
  }
  // Tile sizes 0 (none) to 9, beyond the largest, which is refused.
  const int tileWidth = toMap && (choice & 8) ? choice >> 4 & 7 : 0;
  const int tileHeight = toMap && (choice & 8) ? (choice >> 4 & 7) + (choice >> 7) * 2 : 0;
  const PictureConversion c =
      toMap ? ConvertPictureToMap(std::make_shared<const Canvas>(std::move(picture)), mode, EmbeddedPalette(),
                                  kDefaultRegisters, {.tileWidth = tileWidth, .tileHeight = tileHeight})
            : ConvertPicture(picture, mode, EmbeddedPalette(), kDefaultRegisters);
  fuzz::Check(c.ok != !c.error.empty(), "a refused conversion says why");
  if (!c.ok) return 0;
  const ConversionReport& r = c.report;
  fuzz::Check(r.characters[0] <= kFontCharacters && r.characters[1] <= kFontCharacters, "fonts of 128");
  fuzz::Check(r.pixelsDiffering <= r.pixels && r.cellsDiffering <= r.cells, "the report counts within the picture");
  fuzz::Check(r.pixelsDiffering <= r.pixelsInOtherColors && r.pixelsInOtherColors <= r.pixels,
              "a pixel wrong in shape is wrong in colour");
  fuzz::Check(r.replacedColors <= r.pictureColors && r.largestDistance <= 442, "colours replaced within the picture's");
  fuzz::Check(r.pixels == c.screen.width * c.screen.height, "every pixel counted");
  if (toMap) {
    fuzz::Check(tileWidth >= 0 && tileWidth <= kMaxTileSide && tileHeight <= kMaxTileSide &&
                    (tileWidth == 0) == (tileHeight == 0),
                "only tile sizes a map takes are converted");
    CheckMap(c, mode, tileWidth, tileHeight);
    return 0;
  }
  fuzz::Check(c.screen.width <= ScreenWidthOf(mode) && c.screen.height <= kScreenHeight,
              "the picture is read within a screen");
  fuzz::Check(r.cells <= kViewCells, "the report counts within the view");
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
