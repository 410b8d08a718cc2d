#include "base/Hex.h"

#include <algorithm>

namespace tessarin {
namespace {

// A digit's value, or 16 or more where the character is none; without a branch, so that
// the compiler reads many digits at once.
inline std::uint8_t DigitValue(std::uint8_t c) {
  const std::uint8_t digit = static_cast<std::uint8_t>(c - '0');
  const std::uint8_t letter = static_cast<std::uint8_t>((c | 0x20) - 'a');
  const std::uint8_t isDigit = static_cast<std::uint8_t>(-static_cast<int>(digit < 10));
  const std::uint8_t isLetter = static_cast<std::uint8_t>(-static_cast<int>(letter < 6));
  return static_cast<std::uint8_t>((digit & isDigit) | ((letter + 10) & isLetter) | (~(isDigit | isLetter) & 0x10));
}

}  // namespace

std::size_t DecodeHexPairs(std::string_view text, std::span<std::uint8_t> out) {
  const std::size_t pairs = std::min(out.size(), text.size() / 2);
  const auto* digits = reinterpret_cast<const std::uint8_t*>(text.data());
  // A run at a time with no test inside it; only a run with a bad digit is looked at again.
  constexpr std::size_t kRun = 512;
  for (std::size_t start = 0; start < pairs; start += kRun) {
    const std::size_t count = std::min(kRun, pairs - start);
    const std::uint8_t* from = digits + 2 * start;
    std::uint8_t* to = out.data() + start;
    std::uint8_t bad = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t hi = DigitValue(from[2 * i]), lo = DigitValue(from[2 * i + 1]);
      bad |= hi | lo;
      to[i] = static_cast<std::uint8_t>(hi << 4 | (lo & 15));
    }
    if (bad & 0x10)
      for (std::size_t i = 0; i < count; ++i)
        if ((DigitValue(from[2 * i]) | DigitValue(from[2 * i + 1])) & 0x10) return start + i;
  }
  return pairs;
}

void AppendHexPairs(std::string& out, std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::size_t at = out.size();
  out.resize(at + 2 * bytes.size());
  char* to = out.data() + at;
  for (const std::uint8_t b : bytes) {
    *to++ = kDigits[b >> 4];
    *to++ = kDigits[b & 15];
  }
}

}  // namespace tessarin
