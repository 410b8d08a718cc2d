/*
 * Reduces a set of glyphs to a given number by merging the closest pair over and over.
 * MergeCharacters first fills a table of all pair distances from GlyphDistance, then keeps for
 * each living glyph its nearest living neighbour, so that a round need not compare every pair
 * again. The merges are recorded as links from the dropped glyph to the kept one, and the links
 * are followed to their ends last.
 */
#include "convert/CharacterMerge.h"

#include <bit>
#include <cstdint>
#include <numeric>

namespace tessarin {

int GlyphDistance(GlyphBits a, GlyphBits b, ColorMode mode) {
  const GlyphBits differ = a ^ b;
  if (mode == ColorMode::Graphics0) {
    const int bits = std::popcount(differ);
    // The inverse form flips all 64 pixels, so glyphs that differ in 60 of them are only 4 apart.
    return std::min(bits, 64 - bits);
  }
  // A pixel is two bits here. The shift folds the upper bit onto the lower and the mask keeps one
  // bit a pair, so a pixel that differs in both bits still counts once.
  return std::popcount((differ | differ >> 1) & 0x5555555555555555u);
}

std::vector<int> MergeCharacters(const std::vector<GlyphBits>& glyphs, const std::vector<int>& cellCounts,
                                 ColorMode mode, int capacity) {
  const std::size_t m = glyphs.size();
  std::vector<int> into(m);
  std::iota(into.begin(), into.end(), 0);
  if (static_cast<int>(m) <= capacity) return into;

  // Distances fit a byte (at most 64 pixels); a screen has at most 1040 glyphs.
  std::vector<std::uint8_t> distance(m * m);
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = i + 1; j < m; ++j)
      distance[i * m + j] = distance[j * m + i] = static_cast<std::uint8_t>(GlyphDistance(glyphs[i], glyphs[j], mode));

  std::vector<bool> alive(m, true);
  std::vector<int> count(cellCounts);
  std::vector<std::size_t> nearest(m);
  // While best is still i, no candidate has been found; a glyph with no other one alive stays its
  // own nearest.
  const auto findNearest = [&](std::size_t i) {
    std::size_t best = i;
    for (std::size_t j = 0; j < m; ++j)
      if (j != i && alive[j] && (best == i || distance[i * m + j] < distance[i * m + best])) best = j;
    nearest[i] = best;
  };
  for (std::size_t i = 0; i < m; ++i) findNearest(i);

  for (std::size_t remaining = m; static_cast<int>(remaining) > capacity; --remaining) {
    // The closest pair; among equally close ones that of the rarest character.
    std::size_t a = m;
    for (std::size_t i = 0; i < m; ++i) {
      if (!alive[i]) continue;
      if (a == m || distance[i * m + nearest[i]] < distance[a * m + nearest[a]] ||
          (distance[i * m + nearest[i]] == distance[a * m + nearest[a]] && count[i] < count[a]))
        a = i;
    }
    const std::size_t b = nearest[a];
    // On equal counts b stays. The kept glyph takes over the cells of the dropped one, which makes
    // it harder to displace in later rounds.
    const std::size_t keep = count[b] >= count[a] ? b : a;
    const std::size_t drop = keep == a ? b : a;
    alive[drop] = false;
    into[drop] = static_cast<int>(keep);
    count[keep] += count[drop];
    // Glyphs never change, so distances stay valid, and only those whose nearest was just dropped
    // need a new search.
    for (std::size_t i = 0; i < m; ++i)
      if (alive[i] && nearest[i] == drop) findNearest(i);
  }
  // A character merged into one that was merged in turn shows the one that stayed.
  for (std::size_t i = 0; i < m; ++i) {
    // With 5 merged into 3 and 3 later into 8, glyph 5 ends at 8. The walk ends because a dropped
    // glyph is never merged into again, so the links form no circle.
    std::size_t k = i;
    while (into[k] != static_cast<int>(k)) k = static_cast<std::size_t>(into[k]);
    into[i] = static_cast<int>(k);
  }
  return into;
}

}  // namespace tessarin
