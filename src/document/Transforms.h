#pragma once
// Whole-character transforms on the eight row bytes of one character.
#include <array>

#include "document/FontMemory.h"

namespace tessarin {

CharRows RotateLeft(const CharRows& rows);   // a quarter turn counter-clockwise (Graphics 0)
CharRows RotateRight(const CharRows& rows);  // a quarter turn clockwise (Graphics 0)
CharRows MirrorHorizontal(const CharRows& rows, ColorMode mode);  // whole pixels of the mode
CharRows MirrorVertical(const CharRows& rows);
// One pixel of the mode with wrap-around (in Graphics 12 a wide pixel, two bits).
CharRows ShiftLeft(const CharRows& rows, ColorMode mode);
CharRows ShiftRight(const CharRows& rows, ColorMode mode);
CharRows ShiftUp(const CharRows& rows);
CharRows ShiftDown(const CharRows& rows);
CharRows InvertBits(const CharRows& rows);
// Exchanges the 2-bit pixel values a and b (0..3) everywhere.
CharRows SwapColors(const CharRows& rows, int a, int b);

}  // namespace tessarin
