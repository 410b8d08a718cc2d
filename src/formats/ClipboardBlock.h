#pragma once
// The clipboard block: a compact JSON text with the string members width, height, chars
// (two hexadecimal digits per cell's screen code) and data (sixteen per cell's glyph).
#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace tessarin
