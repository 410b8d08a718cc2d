/*
 * Copies the starting palette first, then overlays at most 768 file bytes, so the order of the two
 * matters.
 */
#include "formats/PaletteFile.h"

#include <algorithm>

namespace tessarin {

PaletteRead ReadPaletteFile(std::span<const std::uint8_t> bytes, const TMyPalette& start) {
  PaletteRead read;
  read.palette = start;
  read.bytes = std::min<std::size_t>(bytes.size(), kPaletteFileBytes);
  PaletteFromBytes(bytes.first(read.bytes), read.palette);
  return read;
}

}  // namespace tessarin
