/*
 * Turns packed red, green, blue triples into palettes of 256 colours and searches a palette for
 * the colour nearest to a triple. The built-in palettes go through the same conversion as bytes
 * handed in by a caller. Nothing is kept between calls.
 */
#include "document/Palette.h"

#include <algorithm>

#include "base/Embedded.h"

namespace tessarin {

void PaletteFromBytes(std::span<const std::uint8_t> bytes, TMyPalette& palette) {
  // An incomplete triple at the end and triples past entry 255 are ignored.
  const std::size_t entries = std::min<std::size_t>(bytes.size() / 3, palette.size());
  for (std::size_t n = 0; n < entries; ++n)
    palette[n] = bytes[3 * n] | (bytes[3 * n + 1] << 8) | (bytes[3 * n + 2] << 16);
}

TMyPalette EmbeddedPalette() { return BuiltInPalette(PaletteModel::Ntsc); }

TMyPalette BuiltInPalette(PaletteModel model) {
  // Zeroed first, so entries the bytes do not reach are 0.
  TMyPalette p{};
  PaletteFromBytes(model == PaletteModel::Pal ? embedded::PalPalette() : embedded::DefaultPalette(), p);
  return p;
}

std::optional<PaletteModel> PaletteModelNamed(std::string_view name) {
  if (name == "ntsc") return PaletteModel::Ntsc;
  if (name == "pal") return PaletteModel::Pal;
  return std::nullopt;
}

std::uint8_t NearestAtariColor(const TMyPalette& palette, std::uint8_t red, std::uint8_t green,
                               std::uint8_t blue) {
  int best = 0;
  // Above the largest possible sum, 3 * 255 * 255 = 195075, so entry 0 is always taken first.
  long bestSum = 9999999;
  for (int n = 0; n < 256; n += 2) {
    const std::uint32_t c = palette[static_cast<std::size_t>(n)];
    const long dr = static_cast<long>(c & 0xFF) - red;
    const long dg = static_cast<long>((c >> 8) & 0xFF) - green;
    const long db = static_cast<long>((c >> 16) & 0xFF) - blue;
    const long sum = dr * dr + dg * dg + db * db;
    if (sum < bestSum) {
      bestSum = sum;
      best = n;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace tessarin
