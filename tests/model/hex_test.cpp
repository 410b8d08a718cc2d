// Many bytes at once as hexadecimal digits: the same as pair after pair, wherever a digit
// that is none stands, and back again.
#include <gtest/gtest.h>

#include <random>

#include "base/Hex.h"

namespace tessarin {
namespace {

// What DecodeHexPairs must give: the pairs read one by one, as many as `out` holds.
::testing::AssertionResult AsPairAfterPair(std::string_view text, std::size_t outSize) {
  std::vector<std::uint8_t> out(outSize, 0xEE);
  const std::size_t decoded = DecodeHexPairs(text, out);
  std::size_t expected = 0;
  std::uint8_t b = 0;
  while (expected < out.size() && ReadHexPair(text, 2 * expected, b)) {
    if (out[expected] != b)
      return ::testing::AssertionFailure() << ::testing::PrintToString(text) << " pair " << expected;
    ++expected;
  }
  if (decoded != expected)
    return ::testing::AssertionFailure() << ::testing::PrintToString(text) << ": " << decoded << " pairs, not "
                                         << expected;
  return ::testing::AssertionSuccess();
}

// Every byte value in every place of a text longer than the blocks read at once, with a
// tail of odd pairs and an odd digit over: each block and the tail tell a bad digit
// wherever it stands, and decode every good one.
TEST(Hex, EveryByteInEveryPlaceReadsAsPairAfterPair) {
  std::string good;
  for (int i = 0; good.size() < 2 * 37 + 1; ++i) good += "0123456789abcdefABCDEF"[i % 22];
  for (std::size_t at = 0; at < good.size(); ++at)
    for (int value = 0; value < 256; ++value) {
      std::string text = good;
      text[at] = static_cast<char>(value);
      ASSERT_TRUE(AsPairAfterPair(text, 37));
      ASSERT_TRUE(AsPairAfterPair(text, 20)) << "fewer pairs wanted than the text holds";
    }
}

// Digits that ought to be those of known bytes: true exactly when they are the upper-case
// digits written for them, with every byte value in every place of the digits of a run
// longer than the blocks and the kilobytes compared at once, and in the places of the bytes
// at its start, around its first kilobyte's end and in its tail.
TEST(Hex, DigitsAreThoseOfTheBytesOnlyWhenTheyAreTheDigitsWritten) {
  std::vector<std::uint8_t> bytes(1024 + 37);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(0x5A * i + 3);
  for (std::size_t at = 0; at < bytes.size(); at += at == 40 ? 1024 - 80 : 1)
    for (int value = 0; value < 256; ++value) {
      std::vector<std::uint8_t> changed = bytes;
      changed[at] = static_cast<std::uint8_t>(value);
      std::string written;
      AppendHexPairs(written, changed);
      ASSERT_TRUE(IsUpperHexOf(written, changed)) << written;
    }
  std::string written;
  AppendHexPairs(written, bytes);
  for (std::size_t at = 0; at < written.size(); ++at)
    for (int value = 0; value < 256; ++value) {
      std::string text = written;
      text[at] = static_cast<char>(value);
      ASSERT_EQ(IsUpperHexOf(text, bytes), text == written) << ::testing::PrintToString(text);
    }
  EXPECT_FALSE(IsUpperHexOf(written.substr(1), bytes));
  EXPECT_FALSE(IsUpperHexOf(written + "00", bytes));
  EXPECT_TRUE(IsUpperHexOf("", {}));
}

TEST(Hex, ManyPairsAtOnceReadAsPairAfterPair) {
  std::mt19937 rng(16);
  // Digits of either case, and the characters beside their ranges.
  const std::string alphabet = "0123456789abcdefABCDEF/:@G`g \x7F\x80\xC3\xFF";
  for (int trial = 0; trial < 2000; ++trial) {
    const std::size_t pairs = rng() % 40;
    std::string text;
    for (std::size_t i = 0; i < 2 * pairs + rng() % 2; ++i)
      text += rng() % 8 == 0 ? alphabet[rng() % alphabet.size()] : alphabet[rng() % 22];
    ASSERT_TRUE(AsPairAfterPair(text, pairs + rng() % 3));
  }
  std::vector<std::uint8_t> bytes(256);
  for (int i = 0; i < 256; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  std::string text = "x";
  AppendHexPairs(text, bytes);
  EXPECT_EQ(text.substr(0, 9), "x00010203");
  EXPECT_EQ(text.substr(text.size() - 4), "FEFF");
  std::vector<std::uint8_t> back(256);
  EXPECT_EQ(DecodeHexPairs(std::string_view(text).substr(1), back), 256u);
  EXPECT_EQ(back, bytes);
}

}  // namespace
}  // namespace tessarin
