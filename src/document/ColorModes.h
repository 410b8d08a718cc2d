#pragma once
// The text modes a font is shown and edited in, and everything about a glyph's pixels that
// depends on the mode. Whoever lays out, packs, draws or converts pixels asks GeometryOf;
// a further mode joins as one value of ColorMode and one row of the table.
#include <cstdint>

namespace tessarin {

// Graphics 0: one bit a pixel, set pixels LUM and clear ones BAK. Graphics 12: two bits a
// wide pixel, four registers.
enum class ColorMode : std::uint8_t { Graphics0, Graphics12 };

struct ModeGeometry {
  const char* name;       // "Graphics 0", as the user reads it
  const char* pixelName;  // what one pixel of a glyph is called: "pixel", "wide pixel"
  int pixelColumns;       // pixels across a glyph: 8 or 4
  int bitsPerPixel;       // 1 or 2, leftmost pixel in the highest bits of a row byte
  int pixelWidth;         // a pixel's width in Graphics 0 pixels: 1 or 2
  int gridCellWidth;      // a pixel's width in the enlarged editing grid: 20 or 40

  constexpr int values() const { return 1 << bitsPerPixel; }
  // Whether a pixel column and row lie on a glyph (eight rows, one a byte).
  constexpr bool onGlyph(int column, int row) const {
    return column >= 0 && row >= 0 && column < pixelColumns && row < 8;
  }
  // The value of pixel column 0 .. pixelColumns - 1 in a row byte.
  constexpr int valueAt(std::uint8_t row, int column) const {
    return (row >> (8 - bitsPerPixel * (column + 1))) & (values() - 1);
  }
  // The row byte with that pixel set to the value (masked to its bits).
  constexpr std::uint8_t withValueAt(std::uint8_t row, int column, int value) const {
    const int shift = 8 - bitsPerPixel * (column + 1);
    const int mask = (values() - 1) << shift;
    return static_cast<std::uint8_t>((row & ~mask) | ((value << shift) & mask));
  }
};

inline constexpr ModeGeometry kModeGeometries[] = {
    {"Graphics 0", "pixel", 8, 1, 1, 20},
    {"Graphics 12", "wide pixel", 4, 2, 2, 40},
};

constexpr const ModeGeometry& GeometryOf(ColorMode mode) { return kModeGeometries[static_cast<int>(mode)]; }

}  // namespace tessarin
