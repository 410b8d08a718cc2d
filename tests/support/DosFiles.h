#pragma once
// Atari DOS binary load files made by the tests: one segment, and what follows it.
#include <algorithm>
#include <iterator>
#include <vector>

namespace tessarin::testing {

// The run address segment: RUNAD ($02E0-$02E1) set to $A000.
inline const std::vector<unsigned char> kRunAddressSegment = {0xE0, 0x02, 0xE1, 0x02, 0x00, 0xA0};

// $FF $FF, the first and last address of the segment at `first`, the segment, then `after`.
inline std::vector<unsigned char> DosFile(const std::vector<unsigned char>& segment,
                                          const std::vector<unsigned char>& after = {}, unsigned first = 0xA000) {
  const unsigned last = first + static_cast<unsigned>(segment.size()) - 1;
  const unsigned char header[] = {0xFF,
                                  0xFF,
                                  static_cast<unsigned char>(first),
                                  static_cast<unsigned char>(first >> 8),
                                  static_cast<unsigned char>(last),
                                  static_cast<unsigned char>(last >> 8)};
  // Made at its size at once: growing a vector of six bytes trips GCC's array bounds check.
  std::vector<unsigned char> file(std::size(header) + segment.size() + after.size());
  const auto at = std::copy(std::begin(header), std::end(header), file.begin());
  std::copy(after.begin(), after.end(), std::copy(segment.begin(), segment.end(), at));
  return file;
}

}  // namespace tessarin::testing
