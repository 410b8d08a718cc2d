#pragma once
// Fewer characters than the cells want: the most similar ones merged into one.
#include <vector>

#include "convert/ScreenCells.h"

namespace tessarin {

// Pixels in which a cell showing glyph a differs from glyph b at best: in Graphics 0 the
// cell may show either form of a, normal or inverse, so the nearer form counts.
int GlyphDistance(GlyphBits a, GlyphBits b, ColorMode mode);

// Merges the two most similar characters (fewest differing pixels) again and again until
// at most `capacity` remain; of each pair the one more cells show stays. Returns, for each
// glyph, the index of the glyph that stays in its place (itself when it stays).
std::vector<int> MergeCharacters(const std::vector<GlyphBits>& glyphs, const std::vector<int>& cellCounts,
                                 ColorMode mode, int capacity);

}  // namespace tessarin
