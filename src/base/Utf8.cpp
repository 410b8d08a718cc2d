/*
 * Validates UTF-8 from the lead byte of each sequence and shortens text only between sequences.
 * The shortening steps by the length the check returns and takes a 0 as one byte, so malformed
 * text still moves forward.
 */
#include "base/Utf8.h"

#include <cstdint>

namespace tessarin {

std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return 1;
  std::size_t length = 0;
  if ((c & 0xE0) == 0xC0) length = 2;
  else if ((c & 0xF0) == 0xE0) length = 3;
  else if ((c & 0xF8) == 0xF0) length = 4;
  if (length == 0 || text.size() - i < length) return 0;
  // The mask keeps the lead byte's payload bits: for E2 82 AC it is 0x0F, so cp goes 2, 0x82,
  // 0x20AC.
  std::uint32_t cp = c & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char cc = static_cast<unsigned char>(text[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and code points beyond Unicode are no UTF-8.
  static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

std::string Abbreviated(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  for (std::size_t counted = 0; at < text.size(); ++counted) {
    // Reached only while bytes remain, so a text of exactly that many characters comes back whole.
    if (counted == characters) return std::string(text.substr(0, at)) + "…";
    const std::size_t length = Utf8SequenceAt(text, at);
    at += length == 0 ? 1 : length;
  }
  return std::string(text);
}

}  // namespace tessarin
