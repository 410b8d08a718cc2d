#pragma once
// The set bits of a bitset in order, a word at a time, so that a few set among many cost
// little: the repaint and the undo journal walk what the change record names this way.
#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>

namespace tessarin {

template <std::size_t N, typename Visit>
void ForEachSet(const std::bitset<N>& bits, Visit&& visit) {
  if (bits.none()) return;
  constexpr std::size_t kWord = 64;
  const std::bitset<N> mask(~std::uint64_t{0});
  for (std::size_t base = 0; base < N; base += kWord) {
    std::uint64_t word = ((bits >> base) & mask).to_ullong();
    for (; word != 0; word &= word - 1) visit(static_cast<int>(base + static_cast<std::size_t>(std::countr_zero(word))));
  }
}

}  // namespace tessarin
