#pragma once
// Sharing the view's lines between the two fonts: each line shows font 1 or font 2, and
// each font holds the characters of its lines.
#include <array>
#include <vector>

#include "document/Document.h"

namespace tessarin {

struct LineSplit {
  bool fits = false;  // each font's lines need at most `capacity` characters
  std::array<bool, kViewLines> secondFont{};
};

// The characters (0 .. characterCount - 1) each line shows, every one once.
using LineCharacters = std::array<std::vector<int>, kViewLines>;

// All lines on font 1 when the characters fit one font. Otherwise a split in which each
// font's lines fit, found by grouping the lines by the characters they share: the two most
// different lines seed the fonts, every other line joins the font it adds the fewest
// characters to, single lines then move while that helps, and when that is not enough a
// complete search of the splits, which finds one whenever one exists. Lines whose
// characters another line shows as well go with that line. Without a fitting split, the
// one that overflows the fonts least.
LineSplit SplitLines(const LineCharacters& lines, int characterCount, int capacity);

}  // namespace tessarin
