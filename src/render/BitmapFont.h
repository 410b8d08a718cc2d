#pragma once
// The small built-in typeface for text on images (register labels, line-font digits,
// the colour picker's digits), so every image looks the same on every machine.
#include <string_view>

#include "base/Canvas.h"

namespace tessarin {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kTextCellHeight = 9;  // glyph rows 1..7 of a cell, one row of leading above and below

// Width in pixels that drawText covers for the text (the last advance's gap excluded).
int TextWidth(std::string_view text);

// Draws the text with its cell's top-left corner at (x, y): only the glyph pixels are
// painted, the ground stays as it is. Small letters are drawn as capitals; characters
// the typeface lacks are drawn as a box. Returns the x after the text.
int DrawText(Canvas& canvas, int x, int y, std::string_view text, Pixel color);

}  // namespace tessarin
