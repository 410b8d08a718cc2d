#pragma once
// The two fonts under edit and the codecs between font bytes and pixels.
#include <array>
#include <cstdint>

#include "document/ColorModes.h"

namespace tessarin {

using Byte = std::uint8_t;

// Font 1 in bytes 0..1023, font 2 in 1024..2047; character c of a font at 8*c, top row first.
using FontMemory = std::array<Byte, 2048>;
using BitRow = std::array<Byte, 8>;    // element 0 is the leftmost pixel
using ColorRow = std::array<Byte, 4>;  // element 0 is the leftmost wide pixel

constexpr int kFontBytes = 1024;
constexpr int kCharacterCells = 512;

// The eight row bytes of one character, top row first.
using CharRows = std::array<Byte, 8>;

// Offset of a character index's first row in ft. Indices above 511 are taken modulo 512,
// so the result always lies in 0..2040 and the eight rows stay inside ft.
constexpr std::uint16_t CharOffset(std::uint16_t index) {
  int r = (index & 511) / 32;
  const int c = index % 32;
  if (r >= 4 && r <= 11) r -= 4;
  if (r >= 12 && r <= 15) r -= 8;
  return static_cast<std::uint16_t>(r * 256 + c * 8);
}

BitRow ByteToBits(Byte b);
ColorRow ByteToColorPairs(Byte b);
// Elements are masked to their width, so a stray value cannot spill into a neighbour.
Byte BitsToByte(const BitRow& bits);
Byte ColorPairsToByte(const ColorRow& pairs);

// The colour register that shows pixel column 0..7 of a glyph row (a wide pixel spans the
// columns it covers): Graphics 0 set pixels LUM and clear ones BAK, swapped in inverse
// characters; Graphics 12 value v register v + 1, but 11 in an inverse character PF3.
constexpr int RegisterOfPixel(Byte row, int column, bool inverse, ColorMode mode) {
  const ModeGeometry& g = GeometryOf(mode);
  const int v = g.valueAt(row, column / g.pixelWidth);
  if (mode == ColorMode::Graphics0) return (v != 0) != inverse ? 0 : 1;
  return inverse && v == 3 ? 5 : v + 1;
}

// The value a pixel holds to show the register in a character that is not inverse, the
// way back of RegisterOfPixel: Graphics 0 LUM 1 and anything else 0; Graphics 12
// register r value r - 1 (PF3, shown by 11 in inverse characters, 11 too).
constexpr int ValueOfRegister(int reg, ColorMode mode) {
  if (mode == ColorMode::Graphics0) return reg == 0 ? 1 : 0;
  const int v = reg - 1;
  return v < 0 ? 0 : v >= GeometryOf(mode).values() ? GeometryOf(mode).values() - 1 : v;
}

}  // namespace tessarin
