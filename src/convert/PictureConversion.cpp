#include "convert/PictureConversion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Embedded.h"
#include "convert/CharacterMerge.h"
#include "convert/LineFontSplit.h"
#include "convert/ScreenCells.h"
#include "convert/ScreenColors.h"

namespace tessarin {
namespace {

constexpr Byte kInverseCode = 0x80;

// The distinct glyphs of the view's cells, numbered in the order the lines meet them.
struct Characters {
  std::vector<GlyphBits> glyphs;
  std::array<int, kViewCells> ofCell{};  // by ViewCellIndex
  LineCharacters lines;
};

Characters Distinct(const ScreenCells& cells) {
  Characters characters;
  std::unordered_map<GlyphBits, int> number;
  for (int y = 0; y < kViewLines; ++y) {
    std::vector<int>& line = characters.lines[static_cast<std::size_t>(y)];
    for (int x = 0; x < kViewColumns; ++x) {
      const auto cell = static_cast<std::size_t>(ViewCellIndex(x, y));
      const auto [it, fresh] = number.try_emplace(cells[cell].glyph, static_cast<int>(characters.glyphs.size()));
      if (fresh) characters.glyphs.push_back(cells[cell].glyph);
      characters.ofCell[cell] = it->second;
      line.push_back(it->second);
    }
    std::sort(line.begin(), line.end());
    line.erase(std::unique(line.begin(), line.end()), line.end());
  }
  return characters;
}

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

// One font: the characters its lines show (merged where there are too many), placed with
// the empty glyph first, and the codes of its lines' cells.
void BuildFont(int font, const std::vector<int>& lineNumbers, const ScreenCells& cells, const Characters& characters,
               ColorMode mode, Document& result, ConversionReport& report) {
  std::vector<int> memberOf(characters.glyphs.size(), -1);
  std::vector<GlyphBits> glyphs;
  std::vector<int> cellCounts;
  for (const int y : lineNumbers)
    for (const int c : characters.lines[static_cast<std::size_t>(y)])
      if (memberOf[static_cast<std::size_t>(c)] < 0) memberOf[static_cast<std::size_t>(c)] = 0;
  for (std::size_t c = 0; c < memberOf.size(); ++c) {
    if (memberOf[c] < 0) continue;
    memberOf[c] = static_cast<int>(glyphs.size());
    glyphs.push_back(characters.glyphs[c]);
    cellCounts.push_back(0);
  }
  for (const int y : lineNumbers)
    for (int x = 0; x < kViewColumns; ++x)
      ++cellCounts[static_cast<std::size_t>(memberOf[static_cast<std::size_t>(characters.ofCell[static_cast<std::size_t>(ViewCellIndex(x, y))])])];

  const std::vector<int> into = MergeCharacters(glyphs, cellCounts, mode, kFontCharacters);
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
  for (std::size_t n = 0; n < placed.size(); ++n) {
    const CharRows rows = RowsOf(placed[n]);
    result.setGlyph(GlyphOf(font, static_cast<int>(n)), rows);
  }
  report.characters[static_cast<std::size_t>(font)] = static_cast<int>(placed.size());
  report.mergedCharacters += static_cast<int>(glyphs.size() - placed.size());

  for (const int y : lineNumbers)
    for (int x = 0; x < kViewColumns; ++x) {
      const auto i = static_cast<std::size_t>(ViewCellIndex(x, y));
      const int n = place[static_cast<std::size_t>(memberOf[static_cast<std::size_t>(characters.ofCell[i])])];
      result.setCell(x, y, n >= 0 ? static_cast<Byte>(n | (cells[i].inverse ? kInverseCode : 0))
                                  : NearestCode(cells[i], placed, mode));
    }
}

std::string Count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Every pixel of the picture against what the result shows there: the register against the
// one chosen for the pixel's colour (none for a colour the mode has no register for), the
// colour against the picture's.
void Compare(const ScreenPicture& screen, const ScreenColors& colors, const Document& result, ConversionReport& report) {
  const ModeGeometry& g = GeometryOf(result.mode());
  const int columns = g.pixelColumns;
  report.cells = report.cellsDiffering = report.pixels = report.pixelsDiffering = report.pixelsInOtherColors = 0;
  std::unordered_set<std::uint32_t> replaced;
  std::int64_t largest = 0;
  const auto registerFor = [&colors](std::uint32_t rgb) {
    for (int k = 0; k < kRegisterCount; ++k)
      if (colors.hasSource[static_cast<std::size_t>(k)] && colors.source[static_cast<std::size_t>(k)] == rgb) return k;
    return -1;
  };
  for (int cy = 0; cy * kCellRows < screen.height; ++cy)
    for (int cx = 0; cx * columns < screen.width; ++cx) {
      const Byte code = result.cell(cx, cy);
      const CharRows rows = result.glyph(GlyphOf(result.lineFont(cy) - 1, code));
      int differing = 0;
      for (int r = 0; r < kCellRows && cy * kCellRows + r < screen.height; ++r)
        for (int c = 0; c < columns && cx * columns + c < screen.width; ++c) {
          const int reg =
              RegisterOfPixel(rows[static_cast<std::size_t>(r)], g.pixelWidth * c, code >= kInverseCode, result.mode());
          const std::uint32_t shown = ToPixel(result.registerColor(reg)) & 0xFFFFFFu;
          const std::uint32_t rgb = screen.at(cx * columns + c, cy * kCellRows + r);
          report.pixelsInOtherColors += shown != rgb;
          ++report.pixels;
          if (reg != registerFor(rgb)) {
            ++differing;
            continue;
          }
          // Right in shape: what is left is the palette's nearest colour for the picture's.
          if (shown != rgb) replaced.insert(rgb);
          largest = std::max(largest, ColorDistance(shown, rgb));
        }
      ++report.cells;
      report.pixelsDiffering += differing;
      report.cellsDiffering += differing > 0;
    }
  report.replacedColors = static_cast<int>(replaced.size());
  report.largestDistance = std::sqrt(static_cast<double>(largest));
}

}  // namespace

std::string ConversionReport::text() const {
  const char* pixel = GeometryOf(mode).pixelName;
  const std::string pixelsWord = std::string(pixel) + "s";
  std::string about = std::string(GeometryOf(mode).name) + ", ";
  if (fonts == 1)
    about += "1 font of " + Count(characters[0], "character", "characters");
  else
    about += "2 fonts by lines, of " + std::to_string(characters[0]) + " and " + std::to_string(characters[1]) +
             " characters";
  if (exact()) return "exact: the view shows the picture " + std::string(pixel) + " for " + pixel + " (" + about + ")";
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
  if (replacedColors > 0) notes += "; " + colors;
  return "approximate: " + std::to_string(cellsDiffering) + " of " + std::to_string(cells) + " cells and " +
         std::to_string(pixelsDiffering) + " of " + std::to_string(pixels) + " " + pixelsWord +
         " differ from the picture in shape (" + notes + ")";
}

PictureConversion ConvertPicture(const Canvas& picture, ColorMode mode, const TMyPalette& palette,
                                 const ColorRegisters& keep) {
  PictureConversion conversion;
  ScreenPictureRead read = ReadScreenPicture(picture, mode);
  if (!read.ok) {
    conversion.error = read.error;
    return conversion;
  }
  conversion.screen = std::move(read.screen);
  const ScreenPicture& screen = conversion.screen;
  const ScreenColors colors = ChooseColors(screen, mode, palette, keep);
  const ScreenCells cells = CutIntoCells(screen, colors, mode);
  const Characters characters = Distinct(cells);
  const LineSplit split = SplitLines(characters.lines, static_cast<int>(characters.glyphs.size()), kFontCharacters);

  Document& result = conversion.result;
  ConversionReport& report = conversion.report;
  result.setPalette(palette);
  result.setRegisters(colors.cpal);
  result.setMode(mode);
  std::array<std::vector<int>, 2> lineNumbers;
  for (int y = 0; y < kViewLines; ++y) {
    const bool second = split.secondFont[static_cast<std::size_t>(y)];
    result.setLineFont(y, second ? 2 : 1);
    lineNumbers[second ? 1 : 0].push_back(y);
  }
  BuildFont(0, lineNumbers[0], cells, characters, mode, result, report);
  if (lineNumbers[1].empty()) {
    const auto standard = embedded::StandardFont();
    result.setFontBytes(kFontBytes, standard.first(std::min<std::size_t>(standard.size(), kFontBytes)));
  } else {
    BuildFont(1, lineNumbers[1], cells, characters, mode, result, report);
  }
  const int cellColumns = GeometryOf(mode).pixelColumns;
  const int pictureColumns = (screen.width + cellColumns - 1) / cellColumns;
  result.setViewColumns(pictureColumns > 32 ? 40 : 32);
  result.setFortyBytes(result.viewColumns() == 40 ? "1" : "0");

  report.mode = mode;
  report.fonts = lineNumbers[1].empty() ? 1 : 2;
  report.pictureColors = colors.pictureColors;
  Compare(screen, colors, result, report);
  conversion.ok = true;
  return conversion;
}

}  // namespace tessarin
