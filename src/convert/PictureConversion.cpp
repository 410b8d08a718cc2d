#include "convert/PictureConversion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/Embedded.h"
#include "convert/CharacterMerge.h"
#include "convert/ScreenCells.h"
#include "convert/ScreenColors.h"

namespace tessarin {
namespace {

// This bit of a screen code selects the inverse form, so character numbers must stay below it.
constexpr Byte kInverseCode = 0x80;

// The result's cells, row by row, and each row's font (1 or 2).
struct Grid {
  int columns = 0, rows = 0;
  std::vector<Byte> codes;
  std::vector<Byte> rowFonts;
  Byte& at(int x, int y) { return codes[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + x]; }
};

// The character of the font whose glyph a cell comes nearest, and the screen code that
// shows it.
Byte NearestCode(const ScreenCell& cell, const std::vector<GlyphBits>& font, ColorMode mode) {
  int best = 0, bestDistance = 65;
  bool inverse = cell.inverse;
  // In Graphics 0 an inverse cell shows its glyph's bits flipped.
  const bool flips = mode == ColorMode::Graphics0;
  const GlyphBits shown = flips && cell.inverse ? ~cell.glyph : cell.glyph;
  for (int n = 0; n < static_cast<int>(font.size()); ++n) {
    const GlyphBits glyph = font[static_cast<std::size_t>(n)];
    const int d = GlyphDistance(shown, glyph, mode);
    if (d >= bestDistance) continue;
    best = n;
    bestDistance = d;
    if (flips) inverse = std::popcount(shown ^ glyph) > 32;
  }
  return static_cast<Byte>(best | (inverse ? kInverseCode : 0));
}

// Merging compares every two of the glyphs it is given, so of a font's glyphs at most this
// many take part, those the most cells show; the others show the nearest character left,
// as every merged glyph does.
constexpr std::size_t kMostMergedGlyphs = 2048;

// For each glyph the one that stays in its place (itself when it stays), or -1 for a glyph
// that did not take part.
std::vector<int> MergeTheMostShown(const std::vector<GlyphBits>& glyphs, const std::vector<int>& cellCounts,
                                   ColorMode mode) {
  if (glyphs.size() <= kMostMergedGlyphs) return MergeCharacters(glyphs, cellCounts, mode, kFontCharacters);
  std::vector<std::size_t> order(glyphs.size());
  for (std::size_t m = 0; m < order.size(); ++m) order[m] = m;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cellCounts[a] > cellCounts[b]; });
  order.resize(kMostMergedGlyphs);
  std::sort(order.begin(), order.end());
  std::vector<GlyphBits> some;
  std::vector<int> counts;
  for (const std::size_t m : order) {
    some.push_back(glyphs[m]);
    counts.push_back(cellCounts[m]);
  }
  const std::vector<int> someInto = MergeCharacters(some, counts, mode, kFontCharacters);
  std::vector<int> into(glyphs.size(), -1);
  for (std::size_t k = 0; k < order.size(); ++k)
    into[order[k]] = static_cast<int>(order[static_cast<std::size_t>(someInto[k])]);
  return into;
}

// One font: the characters its rows show (merged where there are too many), placed with
// the empty glyph first, and the codes of its rows' cells.
void BuildFont(int font, const std::vector<int>& rows, const PictureCells& cells, ColorMode mode, Document& result,
               Grid& grid, ConversionReport& report) {
  std::vector<int> memberOf(cells.glyphs.size(), -1);
  std::vector<GlyphBits> glyphs;
  std::vector<int> cellCounts;
  for (const int y : rows)
    for (const int c : cells.lines[static_cast<std::size_t>(y)]) memberOf[static_cast<std::size_t>(c)] = 0;
  for (std::size_t c = 0; c < memberOf.size(); ++c) {
    if (memberOf[c] < 0) continue;
    memberOf[c] = static_cast<int>(glyphs.size());
    glyphs.push_back(cells.glyphs[c]);
    cellCounts.push_back(0);
  }
  const auto memberAt = [&](int x, int y) {
    return static_cast<std::size_t>(memberOf[static_cast<std::size_t>(cells.glyphOf[cells.index(x, y)])]);
  };
  for (const int y : rows)
    for (int x = 0; x < cells.columns; ++x) ++cellCounts[memberAt(x, y)];

  const std::vector<int> into = MergeTheMostShown(glyphs, cellCounts, mode);
  std::vector<int> place(glyphs.size(), -1);
  std::vector<GlyphBits> placed;
  const auto put = [&](std::size_t m) {
    place[m] = static_cast<int>(placed.size());
    placed.push_back(glyphs[m]);
  };
  for (std::size_t m = 0; m < glyphs.size(); ++m)
    if (into[m] == static_cast<int>(m) && glyphs[m] == 0) put(m);
  for (std::size_t m = 0; m < glyphs.size(); ++m)
    if (into[m] == static_cast<int>(m) && glyphs[m] != 0) put(m);
  for (std::size_t n = 0; n < placed.size(); ++n) result.setGlyph(GlyphOf(font, static_cast<int>(n)), RowsOf(placed[n]));
  report.characters[static_cast<std::size_t>(font)] = static_cast<int>(placed.size());
  report.mergedCharacters += static_cast<int>(glyphs.size() - placed.size());

  // A glyph without a place shows the nearest character, the same one in every cell of it.
  std::array<std::vector<std::int16_t>, 2> nearest;
  for (const int y : rows)
    for (int x = 0; x < cells.columns; ++x) {
      const std::size_t i = cells.index(x, y);
      const std::size_t m = memberAt(x, y);
      const bool inverse = cells.inverse[i];
      if (const int n = place[m]; n >= 0) {
        grid.at(x, y) = static_cast<Byte>(n | (inverse ? kInverseCode : 0));
        continue;
      }
      std::vector<std::int16_t>& known = nearest[inverse ? 1 : 0];
      if (known.empty()) known.assign(glyphs.size(), -1);
      if (known[m] < 0) known[m] = NearestCode(cells.cell(i), placed, mode);
      grid.at(x, y) = static_cast<Byte>(known[m]);
    }
}

// Every pixel of the picture against what the result shows there: the register against the
// one chosen for the pixel's colour (none for a colour the mode has no register for), the
// colour against the picture's.
void Compare(const ScreenPicture& screen, const ScreenColors& colors, const Document& result, const Grid& grid,
             ConversionReport& report) {
  const ColorMode mode = result.mode();
  const ModeGeometry& g = GeometryOf(mode);
  const int columns = g.pixelColumns;
  report.cells = report.cellsDiffering = report.pixels = report.pixelsDiffering = report.pixelsInOtherColors = 0;
  std::array<std::uint32_t, kRegisterCount> shown{};
  for (int k = 0; k < kRegisterCount; ++k) shown[static_cast<std::size_t>(k)] = ToPixel(result.registerColor(k)) & 0xFFFFFFu;
  // The register chosen for each colour: the first whose colour it is, or none. Compared
  // with every register at once rather than guessed from the pixel before, which short
  // runs of colour would make a guess the processor misses half the time.
  std::array<std::uint32_t, kRegisterCount> source{};
  for (int k = 0; k < kRegisterCount; ++k)
    source[static_cast<std::size_t>(k)] =
        colors.hasSource[static_cast<std::size_t>(k)] ? colors.source[static_cast<std::size_t>(k)] : 0xFFFFFFFFu;
  const auto registerFor = [&source](std::uint32_t rgb) {
    int reg = -1;
    for (int k = kRegisterCount; k-- > 0;) reg = source[static_cast<std::size_t>(k)] == rgb ? k : reg;
    return reg;
  };
  // A register is met in shape by its own colour alone, so the colours replaced and how far
  // are the registers': those met where they show another colour than their own.
  unsigned met = 0, replaced = 0;
  const std::size_t step = static_cast<std::size_t>(screen.scaleX);
  for (int cy = 0; cy * kCellRows < screen.height; ++cy) {
    const int font = grid.rowFonts[static_cast<std::size_t>(cy)];
    for (int cx = 0; cx * columns < screen.width; ++cx) {
      const Byte code = grid.codes[static_cast<std::size_t>(cy) * static_cast<std::size_t>(grid.columns) + cx];
      const CharRows rows = result.glyph(GlyphOf(font - 1, code));
      const bool inverse = code >= kInverseCode;
      int differing = 0;
      for (int r = 0; r < kCellRows && cy * kCellRows + r < screen.height; ++r) {
        const Pixel* pixels = screen.row(cy * kCellRows + r) + static_cast<std::size_t>(cx * columns) * step;
        const int across = std::min(columns, screen.width - cx * columns);
        for (int c = 0; c < across; ++c) {
          const int reg = RegisterOfPixel(rows[static_cast<std::size_t>(r)], g.pixelWidth * c, inverse, mode);
          const std::uint32_t rgb = pixels[static_cast<std::size_t>(c) * step] & 0xFFFFFFu;
          const bool otherColor = shown[static_cast<std::size_t>(reg)] != rgb;
          report.pixelsInOtherColors += otherColor;
          // Right in shape where it shows the register chosen for its colour: what is left
          // then is the palette's nearest colour for the picture's.
          const bool right = reg == registerFor(rgb);
          differing += !right;
          met |= static_cast<unsigned>(right) << reg;
          replaced |= static_cast<unsigned>(right && otherColor) << reg;
        }
        report.pixels += across;
      }
      ++report.cells;
      report.pixelsDiffering += differing;
      report.cellsDiffering += differing > 0;
    }
  }
  std::int64_t largest = 0;
  for (int k = 0; k < kRegisterCount; ++k)
    if (met >> k & 1)
      largest = std::max(largest, ColorDistance(shown[static_cast<std::size_t>(k)], colors.source[static_cast<std::size_t>(k)]));
  report.replacedColors = std::popcount(replaced);
  report.largestDistance = std::sqrt(static_cast<double>(largest));
}

// The colours, the cells, the rows' fonts and both fonts of a grid of columns x rows over
// the picture, and the report of how near it comes.
Grid ConvertCells(const ScreenPicture& screen, ColorMode mode, const TMyPalette& palette, const ColorRegisters& keep,
                  int columns, int rows, std::uint64_t searchSteps, Document& result, ConversionReport& report) {
  const ScreenColors colors = ChooseColors(screen, mode, palette, keep);
  Grid grid;
  grid.columns = columns;
  grid.rows = rows;
  grid.codes.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  grid.rowFonts.resize(static_cast<std::size_t>(rows));
  result.setPalette(palette);
  result.setRegisters(colors.cpal);
  result.setMode(mode);
  {
    const PictureCells cells = CutIntoCells(screen, colors, mode, columns, rows);
    const LineSplit split = SplitLines(cells.lines, static_cast<int>(cells.glyphs.size()), kFontCharacters, searchSteps);
    std::array<std::vector<int>, 2> rowsOf;
    for (int y = 0; y < rows; ++y) {
      const bool second = split.secondFont[static_cast<std::size_t>(y)];
      grid.rowFonts[static_cast<std::size_t>(y)] = second ? 2 : 1;
      rowsOf[second ? 1 : 0].push_back(y);
    }
    BuildFont(0, rowsOf[0], cells, mode, result, grid, report);
    if (rowsOf[1].empty()) {
      const auto standard = embedded::StandardFont();
      result.setFontBytes(kFontBytes, standard.first(std::min<std::size_t>(standard.size(), kFontBytes)));
    } else {
      BuildFont(1, rowsOf[1], cells, mode, result, grid, report);
    }
    report.fonts = rowsOf[1].empty() ? 1 : 2;
    report.splitSearchStopped = split.searchStopped;
  }
  report.mode = mode;
  report.pictureColors = colors.pictureColors;
  Compare(screen, colors, result, grid, report);
  return grid;
}

// The blocks of the map's tile grid, equal ones numbered once in the order met.
struct Tiling {
  std::vector<Byte> tiles;    // the distinct blocks, when there are at most 256
  std::vector<Byte> tileMap;  // each block's number, when the map can be stored as tiles
  TileReport report;
};

Tiling GroupIntoTiles(const Grid& grid, int tileWidth, int tileHeight) {
  Tiling tiling;
  TileReport& report = tiling.report;
  report.width = tileWidth;
  report.height = tileHeight;
  report.wholeTiles = grid.columns % tileWidth == 0 && grid.rows % tileHeight == 0;
  const int blockColumns = grid.columns / tileWidth, blockRows = grid.rows / tileHeight;
  const std::size_t cellsOfTile = static_cast<std::size_t>(tileWidth) * static_cast<std::size_t>(tileHeight);
  std::vector<Byte> distinct;  // their cells, tile after tile
  std::vector<std::int32_t> numbers;
  numbers.reserve(static_cast<std::size_t>(blockColumns) * static_cast<std::size_t>(blockRows));
  // Open addressing over the distinct tiles' numbers, by a hash of their cells.
  int bits = 8;
  std::vector<std::int32_t> slots(std::size_t{1} << bits, -1);
  const auto hashOf = [&](const Byte* cells) {
    std::uint64_t h = 14695981039346656037u;
    for (std::size_t k = 0; k < cellsOfTile; ++k) h = (h ^ cells[k]) * 1099511628211u;
    return static_cast<std::size_t>(h >> (64 - bits));
  };
  const auto slotOf = [&](const Byte* cells) {
    std::size_t i = hashOf(cells);
    while (slots[i] >= 0 &&
           std::memcmp(&distinct[static_cast<std::size_t>(slots[i]) * cellsOfTile], cells, cellsOfTile) != 0)
      i = (i + 1) & (slots.size() - 1);
    return i;
  };
  std::array<Byte, kMaxTileSide * kMaxTileSide> block{};
  for (int r = 0; r < blockRows; ++r)
    for (int c = 0; c < blockColumns; ++c) {
      for (int y = 0; y < tileHeight; ++y)
        std::memcpy(&block[static_cast<std::size_t>(y) * static_cast<std::size_t>(tileWidth)],
                    &grid.codes[static_cast<std::size_t>(r * tileHeight + y) * static_cast<std::size_t>(grid.columns) +
                                static_cast<std::size_t>(c * tileWidth)],
                    static_cast<std::size_t>(tileWidth));
      const std::size_t i = slotOf(block.data());
      if (slots[i] < 0) {
        slots[i] = static_cast<std::int32_t>(distinct.size() / cellsOfTile);
        distinct.insert(distinct.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(cellsOfTile));
        if (2 * (distinct.size() / cellsOfTile) > slots.size()) {
          slots.assign(std::size_t{1} << ++bits, -1);
          for (std::size_t t = 0; t < distinct.size() / cellsOfTile; ++t)
            slots[slotOf(&distinct[t * cellsOfTile])] = static_cast<std::int32_t>(t);
          numbers.push_back(slots[slotOf(block.data())]);
          continue;
        }
      }
      numbers.push_back(slots[i]);
    }
  report.distinct = static_cast<int>(distinct.size() / cellsOfTile);
  if (report.distinct > kMaxTiles) return tiling;
  tiling.tiles = std::move(distinct);
  if (!report.wholeTiles) return tiling;
  report.stored = true;
  tiling.tileMap.assign(numbers.begin(), numbers.end());
  return tiling;
}

std::string Count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

std::string TilesText(const TileReport& tiles, int mapWidth, int mapHeight) {
  if (tiles.width == 0) return "no tiles";
  std::string text = "tiles of " + Size(tiles.width, tiles.height) + ": ";
  const std::string distinct = Count(tiles.distinct, "distinct tile", "distinct tiles");
  if (tiles.stored) return text + distinct + ", the map stored as tiles";
  if (!tiles.wholeTiles) {
    text += "the map's " + Size(mapWidth, mapHeight) + " cells are no whole number of them, so it is stored as cells";
    if (tiles.distinct > kMaxTiles)
      return text + ", without tiles (its whole blocks are " + distinct + ", more than the 256 a tile set holds)";
    return tiles.distinct == 0 ? text : text + ", the " + distinct + " of its whole blocks in its tile set";
  }
  return text + distinct + ", more than the 256 a tile set holds, so the map is stored as cells without tiles";
}

}  // namespace

std::string ConversionReport::text() const {
  const char* pixel = GeometryOf(mode).pixelName;
  const std::string pixelsWord = std::string(pixel) + "s";
  std::string about = std::string(GeometryOf(mode).name) + ", ";
  if (map) {
    about += "a map of " + Size(mapWidth, mapHeight) + " cells";
    if (enlargedX > 1 || enlargedY > 1) about += " from the picture enlarged " + Size(enlargedX, enlargedY);
    about += ", ";
  }
  if (fonts == 1)
    about += "1 font of " + Count(characters[0], "character", "characters");
  else
    about += std::string("2 fonts by ") + (map ? "rows" : "lines") + ", of " + std::to_string(characters[0]) + " and " +
             std::to_string(characters[1]) + " characters";
  if (map) about += "; " + TilesText(tiles, mapWidth, mapHeight);
  const std::string shows = map ? "the map" : "the view";
  if (exact()) return "exact: " + shows + " shows the picture " + pixel + " for " + pixel + " (" + about + ")";
  const std::string colors = std::to_string(replacedColors) + " of the picture's " + std::to_string(pictureColors) +
                             (pictureColors == 1 ? " colour" : " colours") + " replaced by the nearest palette colour, " +
                             "at most " + std::to_string(static_cast<int>(std::lround(largestDistance))) +
                             " RGB units away";
  if (shapesExact())
    return "shapes exact: every " + std::string(pixel) + " shows the register chosen for its colour; " + colors + " (" +
           about + ")";
  std::string notes = about;
  if (mergedCharacters > 0)
    notes += "; " + Count(mergedCharacters, "character", "characters") + " merged into similar ones";
  if (splitSearchStopped)
    notes += "; the search for rows that fit two fonts of 128 characters stopped at its bound of " +
             std::to_string(searchSteps) + " steps";
  if (replacedColors > 0) notes += "; " + colors;
  return "approximate: " + std::to_string(cellsDiffering) + " of " + std::to_string(cells) + " cells and " +
         std::to_string(pixelsDiffering) + " of " + std::to_string(pixels) + " " + pixelsWord +
         " differ from the picture in shape (" + notes + ")";
}

PictureConversion ConvertPicture(std::shared_ptr<const Canvas> picture, ColorMode mode, const TMyPalette& palette,
                                 const ColorRegisters& keep) {
  PictureConversion conversion;
  ScreenPictureRead read = ReadScreenPicture(std::move(picture), mode);
  if (!read.ok) {
    conversion.error = read.error;
    return conversion;
  }
  conversion.screen = std::move(read.screen);
  const ScreenPicture& screen = conversion.screen;
  Document& result = conversion.result;
  Grid grid = ConvertCells(screen, mode, palette, keep, kViewColumns, kViewLines, kSplitSearchSteps, result,
                           conversion.report);
  for (int y = 0; y < kViewLines; ++y) {
    result.setLineFont(y, grid.rowFonts[static_cast<std::size_t>(y)]);
    for (int x = 0; x < kViewColumns; ++x) result.setCell(x, y, grid.at(x, y));
  }
  const int cellColumns = GeometryOf(mode).pixelColumns;
  const int pictureColumns = (screen.width + cellColumns - 1) / cellColumns;
  result.setViewColumns(pictureColumns > 32 ? 40 : 32);
  result.setFortyBytes(result.viewColumns() == 40 ? "1" : "0");
  conversion.ok = true;
  return conversion;
}

PictureConversion ConvertPicture(const Canvas& picture, ColorMode mode, const TMyPalette& palette,
                                 const ColorRegisters& keep) {
  return ConvertPicture(std::make_shared<const Canvas>(picture), mode, palette, keep);
}

PictureConversion ConvertPictureToMap(std::shared_ptr<const Canvas> picture, ColorMode mode, const TMyPalette& palette,
                                      const ColorRegisters& keep, const MapConversionChoices& choices) {
  PictureConversion conversion;
  const bool tiled = choices.tileWidth != 0 || choices.tileHeight != 0;
  if (tiled && (choices.tileWidth < 1 || choices.tileWidth > kMaxTileSide || choices.tileHeight < 1 ||
                choices.tileHeight > kMaxTileSide)) {
    conversion.error = "a tile is 1 to 8 cells wide and high, not " + Size(choices.tileWidth, choices.tileHeight);
    return conversion;
  }
  ScreenPictureRead read = ReadMapPicture(std::move(picture), mode);
  if (!read.ok) {
    conversion.error = read.error;
    return conversion;
  }
  conversion.screen = std::move(read.screen);
  const ScreenPicture& screen = conversion.screen;
  ConversionReport& report = conversion.report;
  const int columns = screen.width / GeometryOf(mode).pixelColumns, rows = screen.height / kCellRows;
  Grid grid = ConvertCells(screen, mode, palette, keep, columns, rows, choices.searchSteps, conversion.result, report);
  report.map = true;
  report.mapWidth = columns;
  report.mapHeight = rows;
  report.enlargedX = screen.scaleX / GeometryOf(mode).pixelWidth;
  report.enlargedY = screen.scaleY;
  report.searchSteps = choices.searchSteps;

  Tiling tiling;
  if (tiled) tiling = GroupIntoTiles(grid, choices.tileWidth, choices.tileHeight);
  report.tiles = tiling.report;
  std::string problem;
  conversion.map = Map::FromParts(columns, rows, tiled ? choices.tileWidth : kDefaultTileSide,
                                  tiled ? choices.tileHeight : kDefaultTileSide, std::move(grid.codes),
                                  std::move(grid.rowFonts), std::move(tiling.tiles), std::move(tiling.tileMap), problem);
  // The parts are made to be a map; a refusal here would be a fault of this code.
  if (!conversion.map) {
    conversion.error = "the map made of the picture is no map: " + problem;
    return conversion;
  }
  conversion.ok = true;
  return conversion;
}

}  // namespace tessarin
