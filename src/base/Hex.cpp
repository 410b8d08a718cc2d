#include "base/Hex.h"

#include <algorithm>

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

}  // namespace

std::size_t DecodeHexPairs(std::string_view text, std::span<std::uint8_t> out) {
  const std::size_t pairs = std::min(out.size(), text.size() / 2);
  const auto* digits = reinterpret_cast<const unsigned char*>(text.data());
  // A run at a time with no test inside it; only a run with a bad digit is looked at again.
  constexpr std::size_t kRun = 256;
  for (std::size_t start = 0; start < pairs; start += kRun) {
    const std::size_t end = std::min(pairs, start + kRun);
    std::uint8_t bad = 0;
    for (std::size_t i = start; i < end; ++i) {
      const std::uint8_t hi = kDigitValues[digits[2 * i]], lo = kDigitValues[digits[2 * i + 1]];
      bad |= hi | lo;
      out[i] = static_cast<std::uint8_t>(hi << 4 | (lo & 15));
    }
    if (bad & 0x80)
      for (std::size_t i = start; i < end; ++i)
        if ((kDigitValues[digits[2 * i]] | kDigitValues[digits[2 * i + 1]]) & 0x80) return i;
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
