/*
 * Translates between packed font bytes and unpacked pixels, one row at a time, with the highest
 * bits as the leftmost pixel. The matrix functions find a character through CharOffset, run its
 * eight rows through the row codecs and swap the order of the indices, since a matrix is
 * [column][row]. An inverse character shares its bytes with the plain one, so writing either
 * changes both.
 */
#include "document/FontMemory.h"

namespace tessarin {

BitRow ByteToBits(Byte b) {
  BitRow bits{};
  for (int i = 0; i < 8; ++i) bits[i] = static_cast<Byte>((b >> (7 - i)) & 1);
  return bits;
}

ColorRow ByteToColorPairs(Byte b) {
  ColorRow pairs{};
  // 0x1B, binary 00 01 10 11, unpacks to 0, 1, 2, 3.
  for (int i = 0; i < 4; ++i) pairs[i] = static_cast<Byte>((b >> (6 - 2 * i)) & 3);
  return pairs;
}

Byte BitsToByte(const BitRow& bits) {
  unsigned v = 0;
  for (int i = 0; i < 8; ++i) v |= (bits[i] & 1u) << (7 - i);
  return static_cast<Byte>(v);
}

Byte ColorPairsToByte(const ColorRow& pairs) {
  return static_cast<Byte>(((pairs[0] & 3u) << 6) | ((pairs[1] & 3u) << 4) | ((pairs[2] & 3u) << 2) |
                           (pairs[3] & 3u));
}

void CharToBitMatrix(const FontMemory& ft, std::uint16_t index, CharMatrix& matrix) {
  const int o = CharOffset(index);
  for (int y = 0; y < 8; ++y) {
    const BitRow bits = ByteToBits(ft[o + y]);
    for (int x = 0; x < 8; ++x) matrix[x][y] = bits[x];
  }
}

void CharToColorMatrix(const FontMemory& ft, std::uint16_t index, CharMatrix& matrix) {
  const int o = CharOffset(index);
  for (int y = 0; y < 8; ++y) {
    const ColorRow pairs = ByteToColorPairs(ft[o + y]);
    // Columns 4..7 keep whatever the caller's matrix held.
    for (int x = 0; x < 4; ++x) matrix[x][y] = pairs[x];
  }
}

void BitMatrixToChar(FontMemory& ft, const CharMatrix& matrix, std::uint16_t index) {
  const int o = CharOffset(index);
  for (int y = 0; y < 8; ++y) {
    BitRow bits{};
    for (int x = 0; x < 8; ++x) bits[x] = matrix[x][y];
    ft[o + y] = BitsToByte(bits);
  }
}

void ColorMatrixToChar(FontMemory& ft, const CharMatrix& matrix, std::uint16_t index) {
  const int o = CharOffset(index);
  for (int y = 0; y < 8; ++y) {
    ColorRow pairs{};
    for (int x = 0; x < 4; ++x) pairs[x] = matrix[x][y];
    ft[o + y] = ColorPairsToByte(pairs);
  }
}

}  // namespace tessarin
