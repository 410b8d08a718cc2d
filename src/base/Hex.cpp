#include "base/Hex.h"

#include <algorithm>

#include "base/Simd.h"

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

// The pairs from `start` on: the number decoded before the first bad one, or `pairs`. A run
// at a time with no test inside it, which the compiler reads many digits at once in; only a
// run with a bad digit is looked at again.
std::size_t DecodeRuns(const std::uint8_t* digits, std::uint8_t* out, std::size_t start, std::size_t pairs) {
  constexpr std::size_t kRun = 512;
  for (; start < pairs; start += kRun) {
    const std::size_t count = std::min(kRun, pairs - start);
    const std::uint8_t* from = digits + 2 * start;
    std::uint8_t* to = out + start;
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

#if TESSARIN_SSE2

// 16 digits: their values, and in `valid` 0xFF for each that is a digit.
inline __m128i DigitValues(__m128i c, __m128i& valid) {
  // Each range moved to the bottom of the signed bytes, so one comparison tells it.
  const __m128i isDigit = _mm_cmpgt_epi8(_mm_set1_epi8(-118), _mm_add_epi8(c, _mm_set1_epi8(0x50)));
  const __m128i isLetter =
      _mm_cmpgt_epi8(_mm_set1_epi8(-122), _mm_add_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8(0x1F)));
  valid = _mm_or_si128(isDigit, isLetter);
  return _mm_add_epi8(_mm_and_si128(c, _mm_set1_epi8(0x0F)), _mm_and_si128(isLetter, _mm_set1_epi8(9)));
}

// 8 pairs of digit values as the low bytes of 16-bit lanes, the first digit the high half:
// a lane holds first + 256 * second, and times 0x1001 its high byte is 16 * first + second
// (what a wrong digit makes of it is never used).
inline __m128i PairBytes(__m128i values) {
  return _mm_srli_epi16(_mm_mullo_epi16(values, _mm_set1_epi16(0x1001)), 8);
}

// 16 pairs from 32 digits; false when any is no digit (what was stored is then no answer).
inline bool DecodeSixteen(const std::uint8_t* digits, std::uint8_t* out) {
  __m128i validLow, validHigh;
  const __m128i low = DigitValues(_mm_loadu_si128(reinterpret_cast<const __m128i*>(digits)), validLow);
  const __m128i high = DigitValues(_mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + 16)), validHigh);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(PairBytes(low), PairBytes(high)));
  return _mm_movemask_epi8(_mm_and_si128(validLow, validHigh)) == 0xFFFF;
}

// Sixteen digit values as their upper-case digits less '0'.
inline __m128i UpperDigitsLessZero(__m128i values) {
  return _mm_add_epi8(values, _mm_and_si128(_mm_cmpgt_epi8(values, _mm_set1_epi8(9)), _mm_set1_epi8('A' - '9' - 1)));
}

#endif

constexpr char kUpperDigits[] = "0123456789ABCDEF";

}  // namespace

bool IsUpperHexOf(std::string_view text, std::span<const std::uint8_t> bytes) {
  if (text.size() != 2 * bytes.size()) return false;
  const auto* digits = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t done = 0;
#if TESSARIN_SSE2
  // Sixteen bytes written as digits and compared at a time, both less '0', the bits that
  // differ gathered and looked at after each kilobyte, so that digits that are not those (in
  // lower case, say) cost little more than their first kilobyte.
  const auto differing = [&](std::size_t from, std::size_t to) {
    __m128i differ = _mm_setzero_si128();
    for (std::size_t at = from; at < to; at += 16) {
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
      const __m128i high = UpperDigitsLessZero(_mm_and_si128(_mm_srli_epi16(b, 4), _mm_set1_epi8(0x0F)));
      const __m128i low = UpperDigitsLessZero(_mm_and_si128(b, _mm_set1_epi8(0x0F)));
      const __m128i zero = _mm_set1_epi8('0');
      const __m128i first = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + 2 * at)), zero);
      const __m128i second =
          _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + 2 * at + 16)), zero);
      differ = _mm_or_si128(differ, _mm_or_si128(_mm_xor_si128(_mm_unpacklo_epi8(high, low), first),
                                                 _mm_xor_si128(_mm_unpackhi_epi8(high, low), second)));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) != 0xFFFF;
  };
  constexpr std::size_t kChunk = 1024;
  for (; bytes.size() - done >= kChunk; done += kChunk)
    if (differing(done, done + kChunk)) return false;
  const std::size_t blocks = (bytes.size() - done) / 16 * 16;
  if (differing(done, done + blocks)) return false;
  done += blocks;
#endif
  // A kilobyte at a time with no branch inside, so that the compiler reads many bytes at once.
  const auto digit = [](unsigned value) { return value + '0' + (value > 9 ? 'A' - '9' - 1 : 0); };
  while (done < bytes.size()) {
    const std::size_t to = std::min(bytes.size(), done + 1024);
    unsigned differ = 0;
    for (; done < to; ++done)
      differ |= (digits[2 * done] ^ digit(bytes[done] >> 4u)) | (digits[2 * done + 1] ^ digit(bytes[done] & 15u));
    if (differ != 0) return false;
  }
  return true;
}

std::size_t DecodeHexPairs(std::string_view text, std::span<std::uint8_t> out) {
  const std::size_t pairs = std::min(out.size(), text.size() / 2);
  const auto* digits = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t done = 0;
#if TESSARIN_SSE2
  // Sixteen pairs at a time; where one of them is bad, the runs find which.
  for (; pairs - done >= 16; done += 16)
    if (!DecodeSixteen(digits + 2 * done, out.data() + done)) break;
#endif
  return DecodeRuns(digits, out.data(), done, pairs);
}

void AppendHexPairs(std::string& out, std::span<const std::uint8_t> bytes) {
  const std::size_t at = out.size();
  out.resize(at + 2 * bytes.size());
  char* to = out.data() + at;
  for (const std::uint8_t b : bytes) {
    *to++ = kUpperDigits[b >> 4];
    *to++ = kUpperDigits[b & 15];
  }
}

}  // namespace tessarin
