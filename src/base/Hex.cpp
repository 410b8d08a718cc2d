#include "base/Hex.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tessarin {
namespace {

constexpr std::uint8_t kBad = 0xFF;

constexpr std::array<std::uint8_t, 256> DigitValues() {
  std::array<std::uint8_t, 256> values{};
  for (int c = 0; c < 256; ++c) {
    const int v = HexDigitValue(static_cast<char>(c));
    values[static_cast<std::size_t>(c)] = v < 0 ? kBad : static_cast<std::uint8_t>(v);
  }
  return values;
}

constexpr std::array<std::uint8_t, 256> kDigitValues = DigitValues();

// Eight digits at a time, four bytes of them, if all eight are hexadecimal digits.
bool DecodeEight(const unsigned char* digits, std::uint8_t* out) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
  std::uint64_t x;
  std::memcpy(&x, digits, 8);
  if (x & kHigh) return false;
  // In lower case; for bytes below 0x80 no sum below carries into the next byte.
  const std::uint64_t v = x | (kOnes * 0x20);
  const auto atLeast = [&](std::uint8_t n) { return (v + kOnes * (0x80 - n)) & kHigh; };
  const std::uint64_t digit = atLeast('0') & ~atLeast('9' + 1);
  const std::uint64_t letter = atLeast('a') & ~atLeast('f' + 1);
  if ((digit | letter) != kHigh) return false;
  // A digit's value is its low four bits, a letter's those plus 9.
  const std::uint64_t values = (v & (kOnes * 0x0F)) + (letter >> 7) * 9;
  // Byte 2k holds the high digit of pair k, byte 2k + 1 the low one.
  std::uint64_t pairs = ((values & 0x000F000F000F000Fu) << 4) | ((values >> 8) & 0x000F000F000F000Fu);
  pairs = (pairs | (pairs >> 8)) & 0x0000FFFF0000FFFFu;
  pairs = (pairs | (pairs >> 16)) & 0x00000000FFFFFFFFu;
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint32_t four = static_cast<std::uint32_t>(pairs);
    std::memcpy(out, &four, 4);
  } else {
    for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(pairs >> (8 * k));
  }
  return true;
}

}  // namespace

std::size_t DecodeHexPairs(std::string_view text, std::span<std::uint8_t> out) {
  const std::size_t pairs = std::min(out.size(), text.size() / 2);
  const auto* digits = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little)
    while (i + 4 <= pairs && DecodeEight(digits + 2 * i, out.data() + i)) i += 4;
  for (; i < pairs; ++i) {
    const std::uint8_t hi = kDigitValues[digits[2 * i]], lo = kDigitValues[digits[2 * i + 1]];
    if ((hi | lo) & 0x80) return i;
    out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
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
