#pragma once
// From a picture of a screen to what shows it: colour registers, one or two fonts, the
// view's screen codes and line fonts; from a picture larger than a screen, the same for a
// map of any size a map takes, its rows in the two fonts and, when asked, its cells grouped
// into tiles. Exact where the mode and the fonts allow it; where they do not, as near as
// it gets, with a report of every cell and pixel that differs.
// The folder works on the document alone: the command line and the editor's dialog read
// the picture and hand its pixels in.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Canvas.h"
#include "convert/LineFontSplit.h"
#include "convert/ScreenPicture.h"
#include "document/Document.h"
#include "document/Map.h"

namespace tessarin {

constexpr int kFontCharacters = 128;

// How a map's cells were grouped into tiles.
struct TileReport {
  int width = 0, height = 0;  // the tile size asked for; 0 x 0: none
  int distinct = 0;           // distinct blocks of that size on the map's tile grid
  bool wholeTiles = false;    // the map is a whole number of tiles wide and high
  bool stored = false;        // the map is stored as tiles
};

// What the result shows against the picture, counted in Atari pixels (wide pixels in
// Graphics 12) of the picture's cells: shapes (the register each pixel shows against the one
// its colour asked for) apart from colours (what the registers show against the picture).
struct ConversionReport {
  ColorMode mode = ColorMode::Graphics0;
  int fonts = 1;                    // 2 when the lines are split between the fonts
  std::array<int, 2> characters{};  // characters each font holds for the view
  int mergedCharacters = 0;         // characters that show as another, similar one
  bool splitSearchStopped = false;  // the search for rows that fit two fonts ended at its budget
  std::uint64_t searchSteps = kSplitSearchSteps;  // that budget
  int pictureColors = 0;
  int cells = 0, cellsDiffering = 0;    // in shape
  int pixels = 0, pixelsDiffering = 0;  // in shape
  int pixelsInOtherColors = 0;          // pixels whose colour on screen is not the picture's
  int replacedColors = 0;               // picture colours some pixel of which shows another
  double largestDistance = 0;           // between a picture colour and the one shown, in RGB units
  // A map's: its size in cells, the picture's enlargement, its tiles.
  bool map = false;
  int mapWidth = 0, mapHeight = 0;
  int enlargedX = 1, enlargedY = 1;
  TileReport tiles;

  bool exact() const { return pixelsInOtherColors == 0; }
  bool shapesExact() const { return pixelsDiffering == 0; }
  // One line: "exact: ...", "shapes exact: ..." or "approximate: N of M cells and ...".
  std::string text() const;
};

struct PictureConversion {
  bool ok = false;
  std::string error;      // for the user, when not ok
  ScreenPicture screen;   // the picture as the mode reads it
  // Both fonts (font 2 the standard set when one is enough), the registers, the mode and
  // the palette it was made for; for a screen the view's cells, line fonts and columns.
  Document result;
  std::optional<Map> map;  // for a map: its cells, row fonts and tiles
  ConversionReport report;
};

// The registers the mode leaves alone keep their values from `keep`.
PictureConversion ConvertPicture(std::shared_ptr<const Canvas> picture, ColorMode mode, const TMyPalette& palette,
                                 const ColorRegisters& keep);
PictureConversion ConvertPicture(const Canvas& picture, ColorMode mode, const TMyPalette& palette,
                                 const ColorRegisters& keep);

// What a map conversion takes beside the picture.
struct MapConversionChoices {
  int tileWidth = 0, tileHeight = 0;  // 1 .. 8 each to group the cells into tiles; 0: no tiles
  std::uint64_t searchSteps = kSplitSearchSteps;
};

// The picture as a map (ReadMapPicture), converted as a screen is, a row of the map in one
// font. With a tile size, the blocks of the tile grid become the tile set, equal ones once,
// and the map is stored as tiles when it is whole tiles of at most 256 distinct ones;
// without, it has tiles of the default size and none in its set.
PictureConversion ConvertPictureToMap(std::shared_ptr<const Canvas> picture, ColorMode mode, const TMyPalette& palette,
                                      const ColorRegisters& keep, const MapConversionChoices& choices = {});

}  // namespace tessarin
