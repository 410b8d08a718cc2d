#pragma once
// The palette file (.act): 256 entries of red, green, blue, entry n for hardware colour n.
#include <cstddef>
#include <span>

#include "document/Palette.h"

namespace tessarin {

constexpr int kPaletteFileBytes = 768;

struct PaletteRead {
  TMyPalette palette{};    // the entries the bytes cover, the rest from the palette given
  std::size_t bytes = 0;   // bytes used, at most 768
  bool complete() const { return bytes >= static_cast<std::size_t>(kPaletteFileBytes); }
};

// A palette file's bytes over `start`: a short file sets the entries it covers.
PaletteRead ReadPaletteFile(std::span<const std::uint8_t> bytes, const TMyPalette& start);

}  // namespace tessarin
