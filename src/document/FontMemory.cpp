/*
 * Converts a font row byte to eight single bits or four bit pairs, leftmost pixel first, and back
 * again.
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
  // 0x1B (binary 00 01 10 11) gives 0, 1, 2, 3.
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

}  // namespace tessarin
