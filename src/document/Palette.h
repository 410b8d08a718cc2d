#pragma once
// The 256 screen colours of the hardware colour bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tessarin {

// Screen colours (red in the lowest byte), indexed by hardware colour byte.
using TMyPalette = std::array<std::uint32_t, 256>;

// Fills the entries that `bytes` covers (three bytes each, red, green, blue); the rest stay.
void PaletteFromBytes(std::span<const std::uint8_t> bytes, TMyPalette& palette);

// The palette built into the program: the NTSC machine's, what tovi.act holds at first.
TMyPalette EmbeddedPalette();

// The palettes built in, one for each television standard the machines were made for.
enum class PaletteModel { Ntsc, Pal };
TMyPalette BuiltInPalette(PaletteModel model);

// "ntsc" or "pal", as the command lines name them; nothing for any other word, which is a
// file name (a file called "pal" is given as "./pal").
std::optional<PaletteModel> PaletteModelNamed(std::string_view name);

// The even hardware colour whose screen colour lies nearest to the triple (least sum of
// squared differences); a tie goes to the lowest number.
std::uint8_t NearestAtariColor(const TMyPalette& palette, std::uint8_t red, std::uint8_t green,
                               std::uint8_t blue);

}  // namespace tessarin
