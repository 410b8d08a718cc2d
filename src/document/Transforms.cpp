/*
 * Computes changed copies of a character's eight row bytes; the input is left as it was and no
 * state is kept. The quarter turns unpack the bytes into a matrix of single bits and pack it
 * again, while the horizontal mirror and shifts work in pixels of the mode, so that a two-bit
 * pixel is never split. The vertical ones just reorder whole rows.
 */
#include "document/Transforms.h"

namespace tessarin {
namespace {

// Indexed [column][row].
using CharMatrix = std::array<std::array<Byte, 8>, 8>;

CharMatrix ToBits(const CharRows& rows) {
  CharMatrix m{};
  for (int y = 0; y < 8; ++y) {
    const BitRow bits = ByteToBits(rows[y]);
    for (int x = 0; x < 8; ++x) m[x][y] = bits[x];
  }
  return m;
}

CharRows FromBits(const CharMatrix& m) {
  CharRows rows{};
  for (int y = 0; y < 8; ++y) {
    BitRow bits{};
    for (int x = 0; x < 8; ++x) bits[x] = m[x][y];
    rows[y] = BitsToByte(bits);
  }
  return rows;
}

// The row moved by one pixel of the mode, the pixel pushed out coming in at the other end.
Byte RotateRowLeft(Byte b, ColorMode mode) {
  // b is widened to int, so the bits shifted out on the left are cut off only by the cast. With n
  // = 2, 0xC1 gives 0x304 | 0x03, and the cast leaves 0x07.
  const int n = GeometryOf(mode).bitsPerPixel;
  return static_cast<Byte>((b << n) | (b >> (8 - n)));
}
Byte RotateRowRight(Byte b, ColorMode mode) {
  const int n = GeometryOf(mode).bitsPerPixel;
  return static_cast<Byte>((b >> n) | (b << (8 - n)));
}

}  // namespace

CharRows RotateLeft(const CharRows& rows) {
  const CharMatrix old = ToBits(rows);
  CharMatrix m{};
  // The new pixel in column x, row y comes from column 7 - y, row x: the top right corner (7, 0)
  // lands at (0, 0).
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) m[x][y] = old[7 - y][x];
  return FromBits(m);
}

CharRows RotateRight(const CharRows& rows) {
  const CharMatrix old = ToBits(rows);
  CharMatrix m{};
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) m[x][y] = old[y][7 - x];
  return FromBits(m);
}

CharRows MirrorHorizontal(const CharRows& rows, ColorMode mode) {
  const ModeGeometry& g = GeometryOf(mode);
  CharRows out{};
  for (int y = 0; y < 8; ++y) {
    // Column c counts from the left and lands at shift 8 - bitsPerPixel * (c + 1): 6, 4, 2, 0 for
    // two-bit pixels.
    unsigned row = 0;
    for (int c = 0; c < g.pixelColumns; ++c)
      row |= static_cast<unsigned>(g.valueAt(rows[y], g.pixelColumns - 1 - c)) << (8 - g.bitsPerPixel * (c + 1));
    out[y] = static_cast<Byte>(row);
  }
  return out;
}

CharRows MirrorVertical(const CharRows& rows) {
  CharRows out{};
  for (int y = 0; y < 8; ++y) out[y] = rows[7 - y];
  return out;
}

CharRows ShiftLeft(const CharRows& rows, ColorMode mode) {
  CharRows out = rows;
  for (Byte& b : out) b = RotateRowLeft(b, mode);
  return out;
}

CharRows ShiftRight(const CharRows& rows, ColorMode mode) {
  CharRows out = rows;
  for (Byte& b : out) b = RotateRowRight(b, mode);
  return out;
}

CharRows ShiftUp(const CharRows& rows) {
  CharRows out{};
  for (int y = 0; y < 8; ++y) out[y] = rows[(y + 1) % 8];
  return out;
}

CharRows ShiftDown(const CharRows& rows) {
  CharRows out{};
  // Adding 7 instead of subtracting 1 keeps the index from going negative: row 0 takes row 7.
  for (int y = 0; y < 8; ++y) out[y] = rows[(y + 7) % 8];
  return out;
}

CharRows InvertBits(const CharRows& rows) {
  CharRows out{};
  for (int y = 0; y < 8; ++y) out[y] = static_cast<Byte>(~rows[y]);
  return out;
}

CharRows SwapColors(const CharRows& rows, int a, int b) {
  CharRows out{};
  for (int y = 0; y < 8; ++y) {
    ColorRow p = ByteToColorPairs(rows[y]);
    for (Byte& v : p) {
      // The else matters: without it, a value just changed from a to b would turn straight back.
      if (v == a)
        v = static_cast<Byte>(b);
      else if (v == b)
        v = static_cast<Byte>(a);
    }
    out[y] = ColorPairsToByte(p);
  }
  return out;
}

}  // namespace tessarin
