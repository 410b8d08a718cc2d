#include "document/Palette.h"

#include "base/Embedded.h"

namespace tessarin {

void PaletteFromBytes(std::span<const std::uint8_t> bytes, TMyPalette& palette) {
  const std::size_t entries = std::min<std::size_t>(bytes.size() / 3, palette.size());
  for (std::size_t n = 0; n < entries; ++n)
    palette[n] = bytes[3 * n] | (bytes[3 * n + 1] << 8) | (bytes[3 * n + 2] << 16);
}

TMyPalette EmbeddedPalette() {
  TMyPalette p{};
  PaletteFromBytes(embedded::DefaultPalette(), p);
  return p;
}

PaletteLoad ReadPaletteFile(const std::string& path, TMyPalette& palette) {
  std::array<std::uint8_t, kPaletteFileBytes> bytes{};
  PaletteLoad result;
  result.status = ReadAtMost(path, bytes, result.bytesRead);
  if (result.status) PaletteFromBytes(std::span(bytes.data(), result.bytesRead), palette);
  return result;
}

}  // namespace tessarin
