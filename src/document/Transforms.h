#pragma once
// Whole-character transforms on the eight row bytes of one character.
#include <array>

#include "document/FontMemory.h"

namespace tessarin {

CharRows RotateLeft(const CharRows& rows);   // a quarter turn counter-clockwise (Graphics 0)
CharRows RotateRight(const CharRows& rows);  // a quarter turn clockwise (Graphics 0)
CharRows MirrorHorizontal(const CharRows& rows, bool colored);  // colored: whole 2-bit pixels
CharRows MirrorVertical(const CharRows& rows);
// One pixel with wrap-around; in Graphics 12 one wide pixel (two bits).
CharRows ShiftLeft(const CharRows& rows, bool colored);
CharRows ShiftRight(const CharRows& rows, bool colored);
CharRows ShiftUp(const CharRows& rows);
CharRows ShiftDown(const CharRows& rows);
CharRows InvertBits(const CharRows& rows);
// Exchanges the 2-bit pixel values a and b (0..3) everywhere.
CharRows SwapColors(const CharRows& rows, int a, int b);

CharRows ReadChar(const FontMemory& ft, std::uint16_t index);
void WriteChar(FontMemory& ft, std::uint16_t index, const CharRows& rows);

}  // namespace tessarin
