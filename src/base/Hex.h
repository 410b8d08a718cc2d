#pragma once
// Bytes as two hexadecimal digits: written in upper case, read in either case.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessarin {

constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The two digits at pos; false when the text ends first or a digit is not hexadecimal.
inline bool ReadHexPair(std::string_view text, std::size_t pos, std::uint8_t& out) {
  if (pos > text.size() || text.size() - pos < 2) return false;
  const int hi = HexDigitValue(text[pos]), lo = HexDigitValue(text[pos + 1]);
  if (hi < 0 || lo < 0) return false;
  out = static_cast<std::uint8_t>(hi * 16 + lo);
  return true;
}

// What stands where a pair was expected, for the error message.
inline std::string HexPairText(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return {};
  return std::string(text.substr(pos, 2));
}

inline std::string BadHexMessage(std::string_view bad) {
  return "'" + std::string(bad) + "' is not a valid hexadecimal byte";
}

inline void AppendHex(std::string& out, std::uint8_t b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out.push_back(kDigits[b >> 4]);
  out.push_back(kDigits[b & 15]);
}

// Many bytes at once, for texts of megabytes: out.size() pairs from the start of the text.
// The number of pairs decoded before the first that is not two hexadecimal digits (or
// before the text ends), out.size() when all are.
std::size_t DecodeHexPairs(std::string_view text, std::span<std::uint8_t> out);
// True when the text is the digits AppendHexPairs writes for the bytes, and no more: a
// quick test of digits that ought to say what is known already.
bool IsUpperHexOf(std::string_view text, std::span<const std::uint8_t> bytes);
// Appends two upper-case digits for each byte.
void AppendHexPairs(std::string& out, std::span<const std::uint8_t> bytes);

inline std::string Hex2(std::uint8_t b) {
  std::string s;
  AppendHex(s, b);
  return s;
}

}  // namespace tessarin
