#pragma once
// The cells of a screen or a map as the picture gives them: each cell's eight glyph rows
// and whether it shows them in inverse video, equal glyphs numbered once.
#include <array>
#include <cstdint>
#include <vector>

#include "convert/LineFontSplit.h"
#include "convert/ScreenColors.h"
#include "convert/ScreenPicture.h"
#include "document/Document.h"

namespace tessarin {

constexpr int kCellRows = 8;
constexpr int kCellColumns = GeometryOf(ColorMode::Graphics0).pixelColumns;
constexpr int kCellWideColumns = GeometryOf(ColorMode::Graphics12).pixelColumns;

// A glyph's eight row bytes in one number, row r in bits 8r to 8r + 7.
using GlyphBits = std::uint64_t;
GlyphBits BitsOf(const CharRows& rows);
CharRows RowsOf(GlyphBits glyph);

struct ScreenCell {
  GlyphBits glyph = 0;
  bool inverse = false;
  bool operator==(const ScreenCell&) const = default;
};

// A grid of cells, row by row, each a number of the distinct glyphs.
struct PictureCells {
  int columns = 0, rows = 0;
  std::vector<GlyphBits> glyphs;      // the distinct glyphs, numbered in the order the rows meet them
  std::vector<std::int32_t> glyphOf;  // each cell's glyph number
  std::vector<bool> inverse;          // each cell's inverse video
  LineCharacters lines;               // each row's glyph numbers, each once, in order

  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + x; }
  ScreenCell cell(std::size_t i) const { return {glyphs[static_cast<std::size_t>(glyphOf[i])], inverse[i]}; }
};

// Every cell of a grid of columns x rows over the picture; cells and parts of cells beyond
// the picture are background. Each pixel takes the register that costs it least. In
// Graphics 0 a cell and its inverse are one glyph, the smaller of the two numbers, so that
// they share a character; in Graphics 12 a cell is inverse where PF3 in place of PF2 costs
// its pixels less.
PictureCells CutIntoCells(const ScreenPicture& screen, const ScreenColors& colors, ColorMode mode, int columns, int rows);

}  // namespace tessarin
