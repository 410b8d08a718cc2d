#pragma once
// The view's cells as the picture gives them: each cell's eight glyph rows and whether it
// shows them in inverse video.
#include <array>
#include <cstdint>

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
using ScreenCells = std::array<ScreenCell, kViewCells>;  // by ViewCellIndex

// Every cell of the view; cells and parts of cells beyond the picture are background.
// Each pixel takes the register that costs it least. In Graphics 0 a cell and its inverse
// are one glyph, the smaller of the two numbers, so that they share a character; in
// Graphics 12 a cell is inverse where PF3 in place of PF2 costs its pixels less.
ScreenCells CutIntoCells(const ScreenPicture& screen, const ScreenColors& colors, ColorMode mode);

}  // namespace tessarin
