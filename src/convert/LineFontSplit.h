#pragma once
// Sharing the rows of a screen or a map between the two fonts: each row (a line of the
// view) shows font 1 or font 2, and each font holds the characters of its rows.
#include <cstdint>
#include <vector>

namespace tessarin {

struct LineSplit {
  bool fits = false;              // each font's rows need at most `capacity` characters
  bool searchStopped = false;     // the search of the splits ended at its budget, before it was done
  std::vector<bool> secondFont;   // a row's font is font 2
};

// The characters (0 .. characterCount - 1) each row shows, every one once, in order.
using LineCharacters = std::vector<std::vector<int>>;

// How many steps the search of the splits takes at most where more than a screen's 26
// different rows take part; up to 26 it is complete.
constexpr std::uint64_t kSplitSearchSteps = std::uint64_t{1} << 20;

// All rows on font 1 when the characters fit one font. Otherwise a split in which each
// font's rows fit, found by grouping the rows by the characters they share: the two most
// different rows seed the fonts, every other row joins the font it adds the fewest
// characters to, single rows then move while that helps, and when that is not enough a
// search of the splits, which finds one whenever one exists (complete up to 26 rows that
// other rows do not cover; beyond that it stops after `searchSteps` and says so). Rows
// whose characters another row shows as well go with that row. Without a fitting split,
// the one that overflows the fonts least that the grouping found.
LineSplit SplitLines(const LineCharacters& lines, int characterCount, int capacity,
                     std::uint64_t searchSteps = kSplitSearchSteps);

}  // namespace tessarin
