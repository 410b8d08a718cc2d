#pragma once
// Pictures of a font read back into its bytes: the inverse of the font export's picture.
// Each pixel is taken as the colour register whose colour it has, in the document's mode,
// registers and palette, and the register gives the bits as the renderer draws them.
#include <array>
#include <string>

#include "base/Canvas.h"
#include "document/Document.h"

namespace tessarin {

// A sheet of the 128 characters alone: 16 x 8 cells of 8 x 8 pixels, character n at column
// n mod 16 and row n div 16. The export's picture is 256 x 64: 32 x 4 cells of the
// characters over 32 x 4 of their inverse forms.
constexpr int kFontSheetWidth = 128;
constexpr int kFontSheetHeight = 64;

struct FontPictureRead {
  bool ok = false;
  std::array<Byte, kFontBytes> font{};
  std::string error;  // when not ok: what is wrong, naming the first pixel that is
};

// In Graphics 0 a pixel is LUM (set) or BAK (clear), swapped in the inverse forms; in
// Graphics 12 two pixels side by side are one wide pixel of BAK, PF0, PF1 or PF2 (00 to
// 11; PF3 for 11 in the inverse forms). The inverse forms must show the same characters as
// the upper half: the font keeps one copy of each, and a difference would be lost unseen.
// Registers the mode tells apart must differ in colour.
FontPictureRead ReadFontPicture(const Canvas& picture, const Document& document);

}  // namespace tessarin
