/*
 * Turns, mirrors, shifts and recolours a character given as eight row bytes, and copies such rows
 * out of and into font memory. The transforms return new rows and touch no font, so a result
 * reaches one only when it is written there. Quarter turns go through a bit matrix because they
 * exchange columns and rows; the others work on the row bytes directly.
 */
#include "document/Transforms.h"

namespace tessarin {
namespace {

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

// The cast drops the bits above the byte, so only the wrapped bit returns: 0x81 becomes 0x03.
Byte RotateByteLeft(Byte b) { return static_cast<Byte>((b << 1) | (b >> 7)); }
Byte RotateByteRight(Byte b) { return static_cast<Byte>((b >> 1) | (b << 7)); }

}  // namespace

CharRows RotateLeft(const CharRows& rows) {
  const CharMatrix old = ToBits(rows);
  // Pixel (x, y) comes from old column 7 - y, row x: the top left corner is filled from the old
  // top right.
  CharMatrix m{};
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) m[x][y] = old[7 - y][x];
  return FromBits(m);
}

CharRows RotateRight(const CharRows& rows) {
  const CharMatrix old = ToBits(rows);
  // Here the source is old column y, row 7 - x, so the old top left lands at the top right.
  CharMatrix m{};
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) m[x][y] = old[y][7 - x];
  return FromBits(m);
}

CharRows MirrorHorizontal(const CharRows& rows, bool colored) {
  CharRows out{};
  for (int y = 0; y < 8; ++y) {
    if (colored) {
      const ColorRow p = ByteToColorPairs(rows[y]);
      // Reversing pairs instead of bits keeps each pixel's value: 0x1B (0, 1, 2, 3) becomes 0xE4
      // (3, 2, 1, 0).
      out[y] = ColorPairsToByte({p[3], p[2], p[1], p[0]});
    } else {
      const BitRow b = ByteToBits(rows[y]);
      out[y] = BitsToByte({b[7], b[6], b[5], b[4], b[3], b[2], b[1], b[0]});
    }
  }
  return out;
}

CharRows MirrorVertical(const CharRows& rows) {
  CharRows out{};
  for (int y = 0; y < 8; ++y) out[y] = rows[7 - y];
  return out;
}

CharRows ShiftLeft(const CharRows& rows, bool colored) {
  CharRows out = rows;
  for (Byte& b : out) b = colored ? RotateByteLeft(RotateByteLeft(b)) : RotateByteLeft(b);
  return out;
}

CharRows ShiftRight(const CharRows& rows, bool colored) {
  CharRows out = rows;
  for (Byte& b : out) b = colored ? RotateByteRight(RotateByteRight(b)) : RotateByteRight(b);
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
    // The else below matters: two separate ifs would turn a into b and straight back into a.
    for (Byte& v : p) {
      if (v == a)
        v = static_cast<Byte>(b);
      else if (v == b)
        v = static_cast<Byte>(a);
    }
    out[y] = ColorPairsToByte(p);
  }
  return out;
}

CharRows ReadChar(const FontMemory& ft, std::uint16_t index) {
  CharRows rows{};
  const int o = CharOffset(index);
  for (int i = 0; i < 8; ++i) rows[i] = ft[o + i];
  return rows;
}

void WriteChar(FontMemory& ft, std::uint16_t index, const CharRows& rows) {
  const int o = CharOffset(index);
  for (int i = 0; i < 8; ++i) ft[o + i] = rows[i];
}

}  // namespace tessarin
