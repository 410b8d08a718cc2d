// The lines of a screen shared between the two fonts: whenever a split of the 26 lines
// exists in which each font holds at most 128 characters, it is found.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "convert/LineFontSplit.h"

namespace tessarin {
namespace {

// Lines of two fonts that share many of their characters: font A's lines use characters
// 0 .. 125, font B's the first `shared` of those and 126 .. 250 - shared.
LineCharacters TwoFontLines(unsigned seed, std::array<bool, 26>& second, int& count) {
  std::mt19937 rng(seed);
  const int shared = static_cast<int>(rng() % 110), fontA = static_cast<int>(1 + rng() % 25);
  const int onlyA = 126 - shared, onlyB = 125 - shared;
  const int sizeA = static_cast<int>(5 + rng() % 40), sizeB = static_cast<int>(5 + rng() % 40);
  const int biasA = static_cast<int>(rng() % 100), biasB = static_cast<int>(rng() % 100);
  std::array<int, 26> order{};
  for (int i = 0; i < 26; ++i) order[static_cast<std::size_t>(i)] = i;
  for (int i = 25; i > 0; --i) std::swap(order[static_cast<std::size_t>(i)], order[rng() % static_cast<unsigned>(i + 1)]);
  LineCharacters lines(26);
  const auto pick = [&](bool a) {
    if (static_cast<int>(rng() % 100) < (a ? biasA : biasB) && shared > 0) return static_cast<int>(rng() % static_cast<unsigned>(shared));
    return a ? shared + static_cast<int>(rng() % static_cast<unsigned>(onlyA)) : 126 + static_cast<int>(rng() % static_cast<unsigned>(onlyB));
  };
  for (int i = 0; i < 26; ++i) {
    const auto y = static_cast<std::size_t>(order[static_cast<std::size_t>(i)]);
    second[y] = i >= fontA;
    for (int k = 0; k < (second[y] ? sizeB : sizeA); ++k) lines[y].push_back(pick(!second[y]));
  }
  // Every character of each font on a line of that font.
  for (int c = 0; c < 126 + onlyB; ++c)
    for (const bool b : {false, true}) {
      if (b ? (c >= shared && c < 126) : c >= 126) continue;
      bool there = false;
      for (std::size_t y = 0; y < 26; ++y)
        there = there || (second[y] == b && std::find(lines[y].begin(), lines[y].end(), c) != lines[y].end());
      if (there || (b && fontA == 26)) continue;
      const int first = b ? fontA : 0, n = b ? 26 - fontA : fontA;
      lines[static_cast<std::size_t>(order[static_cast<std::size_t>(first + static_cast<int>(rng() % static_cast<unsigned>(n)))])].push_back(c);
    }
  for (auto& line : lines) {
    std::sort(line.begin(), line.end());
    line.erase(std::unique(line.begin(), line.end()), line.end());
  }
  count = 126 + onlyB;
  return lines;
}

// Screens drawn line by line with two fonts of 126 and 125 characters, many of them the
// same glyphs, on which the lines' characters mislead any split made line by line; these
// came back approximate before.
TEST(LineFontSplit, FindsASplitWheneverOneExists) {
  for (const unsigned seed : {3080u, 4609u, 5354u, 7209u, 7347u, 11642u, 17770u, 18326u}) {
    SCOPED_TRACE("screen " + std::to_string(seed));
    std::array<bool, 26> drawn{};
    int count = 0;
    const LineCharacters lines = TwoFontLines(seed, drawn, count);
    const LineSplit split = SplitLines(lines, count, 128);
    ASSERT_TRUE(split.fits);
    std::array<std::set<int>, 2> fonts;
    for (std::size_t y = 0; y < 26; ++y) fonts[split.secondFont[y] ? 1 : 0].insert(lines[y].begin(), lines[y].end());
    EXPECT_LE(fonts[0].size(), 128u);
    EXPECT_LE(fonts[1].size(), 128u);
  }
  // One character too many for any split: each font's lines would need 129.
  LineCharacters tooMany(26);
  for (std::size_t y = 0; y < 26; ++y)
    for (int c = 0; c < 10; ++c) tooMany[y].push_back(static_cast<int>(y) * 10 + c);
  tooMany[0].push_back(260);
  EXPECT_FALSE(SplitLines(tooMany, 261, 128).fits);
}

}  // namespace
}  // namespace tessarin
