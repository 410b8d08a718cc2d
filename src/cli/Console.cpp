#include "cli/Console.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace tessarin {
namespace {

void AppendByteEscape(std::string& out, unsigned char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out.push_back(kDigits[c >> 4]);
  out.push_back(kDigits[c & 0xF]);
}

// The length of the UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t Utf8Length(std::string_view text, std::size_t i, std::uint32_t& cp) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  if (c >= 0xC2 && c <= 0xDF) length = 2;
  else if (c >= 0xE0 && c <= 0xEF) length = 3;
  else if (c >= 0xF0 && c <= 0xF4) length = 4;
  if (length == 0 || text.size() - i < length) return 0;
  cp = c & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char cc = static_cast<unsigned char>(text[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::uint32_t cp = 0;
    std::size_t length = 1;
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      AppendByteEscape(out, c);
    } else if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if ((length = Utf8Length(text, i, cp)) != 0 && cp >= 0xA0) {
      out.append(text.substr(i, length));
    } else {
      // The C1 controls, and bytes that are no UTF-8, which some terminals take for them.
      length = std::max<std::size_t>(length, 1);
      for (std::size_t k = 0; k < length; ++k) AppendByteEscape(out, static_cast<unsigned char>(text[i + k]));
    }
    i += length;
  }
  return out;
}

void Console::printLine(const std::string& text) {
  // Control characters from a file name or a file's content must not break the line or
  // drive the terminal.
  err_ << EscapeControls(prefix_ + text) << '\n';
  err_.flush();
}

}  // namespace tessarin
