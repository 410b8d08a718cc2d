#pragma once
// The 256 screen colours of the hardware colour bytes, and the palette file that holds them.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "base/FileIO.h"

namespace tessarin {

// Screen colours (red in the lowest byte), indexed by hardware colour byte.
using TMyPalette = std::array<std::uint32_t, 256>;

constexpr int kPaletteFileBytes = 768;

// Fills the entries that `bytes` covers (three bytes each, red, green, blue); the rest stay.
void PaletteFromBytes(std::span<const std::uint8_t> bytes, TMyPalette& palette);

// The palette built into the program.
TMyPalette EmbeddedPalette();

struct PaletteLoad {
  IoStatus status;         // failure to open or read
  std::size_t bytesRead = 0;  // fewer than 768: a short file
};
// Reads a palette file into `palette`: entries the file covers are set, the rest stay.
PaletteLoad ReadPaletteFile(const std::string& path, TMyPalette& palette);

}  // namespace tessarin
