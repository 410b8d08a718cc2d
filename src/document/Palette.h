#pragma once
// The 256 screen colours of the hardware colour bytes.
#include <array>
#include <cstdint>
#include <span>

namespace tessarin {

// Screen colours (red in the lowest byte), indexed by hardware colour byte.
using TMyPalette = std::array<std::uint32_t, 256>;

// Fills the entries that `bytes` covers (three bytes each, red, green, blue); the rest stay.
void PaletteFromBytes(std::span<const std::uint8_t> bytes, TMyPalette& palette);

// The palette built into the program.
TMyPalette EmbeddedPalette();

// The even hardware colour whose screen colour lies nearest to the triple (least sum of
// squared differences); a tie goes to the lowest number.
std::uint8_t NearestAtariColor(const TMyPalette& palette, std::uint8_t red, std::uint8_t green,
                               std::uint8_t blue);

}  // namespace tessarin
