// Palette files read by the format alone: the entries a file covers, the rest kept.
#include <algorithm>

#include "FuzzHarness.h"
#include "formats/PaletteFile.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TMyPalette start = EmbeddedPalette();
  const PaletteRead read = ReadPaletteFile(std::span(data, size), start);
  fuzz::Check(read.bytes == std::min<std::size_t>(size, kPaletteFileBytes), "at most one palette is read");
  const std::size_t covered = read.bytes / 3;
  for (std::size_t n = 0; n < 256; ++n) {
    const std::uint32_t want = n < covered ? data[3 * n] | data[3 * n + 1] << 8 | data[3 * n + 2] << 16 : start[n];
    fuzz::Check(read.palette[n] == want, "each entry from the file or kept");
  }
  return 0;
}
