#pragma once
// The clipboard block: a compact JSON text with the string members width, height, chars
// (two hexadecimal digits per cell's screen code) and data (sixteen per cell's glyph), cells
// row by row.
#include <cstdint>
#include <string>
#include <string_view>

#include "document/Document.h"

namespace tessarin {

struct ClipboardBlock {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::string chars;
  std::string data;
};

std::string ClipboardBlockText(std::int64_t width, std::int64_t height, std::string_view chars,
                               std::string_view data);

// False when the text is not a block: not JSON, a member missing, or a value that does
// not convert. Sizes are not checked against the digits; readers stop where digits end.
bool ParseClipboardBlock(std::string_view text, ClipboardBlock& block);

// Cells of the font map or the view, columns left..right and rows top..bottom (clamped to
// the grid): each cell's screen code, and the glyph it shows (an inverse cell the bytes of
// its normal character; a view cell those of its line's font).
std::string MapBlockText(const Document& document, int left, int top, int right, int bottom);
std::string ViewBlockText(const Document& document, int left, int top, int right, int bottom);

// Screen code of a character byte typed by the user.
Byte AtariConvertChar(Byte character);
// Typed text as a one-row block of font 1's glyphs, at most 32 characters, each the low
// byte of its code converted; inverse sets bit 7 of every code.
constexpr std::size_t kMaxTypedText = 32;
std::string TypedTextBlockText(const Document& document, std::u16string_view text, bool inverse);

}  // namespace tessarin
