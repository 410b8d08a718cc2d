#pragma once
// Maps drawn at random with random fonts, and their pictures as the renderer draws them at
// one pixel a hi-res pixel: the pictures a map conversion gets and must give back.
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "base/Canvas.h"
#include "base/Embedded.h"
#include "document/Document.h"
#include "document/Map.h"
#include "render/MapPicture.h"

namespace tessarin::testing {

// Glyphs of random bits, all different and none empty but character 0 of font 1.
inline std::vector<std::uint8_t> RandomFonts(std::mt19937& rng) {
  std::vector<std::uint8_t> fonts(2 * kFontBytes);
  std::set<std::uint64_t> seen{0};
  for (int n = 1; n < 256; ++n) {
    std::uint64_t bits = 0;
    do {
      bits = (std::uint64_t{rng()} << 32) | rng();
    } while (!seen.insert(bits).second);
    for (int r = 0; r < 8; ++r) fonts[static_cast<std::size_t>(n * 8 + r)] = static_cast<std::uint8_t>(bits >> (8 * r));
  }
  return fonts;
}

inline Document DrawingDocument(std::mt19937& rng, ColorMode mode) {
  Document d;
  d.setPalette(EmbeddedPalette());
  d.setRegisters(kDefaultRegisters);
  d.setMode(mode);
  const std::vector<std::uint8_t> fonts = RandomFonts(rng);
  d.setFontBytes(0, fonts);
  return d;
}

// A map whose rows take font 2 where `second` says so, each cell a random code of the
// first `characters` of its row's font, inverse ones among them.
inline Map DrawnMap(std::mt19937& rng, int width, int height, int characters, const std::function<bool(int)>& second) {
  Map map = *Map::Blank(width, height, 2, 2);
  for (int y = 0; y < height; ++y) {
    map.setRowFont(y, second(y) ? 2 : 1);
    for (int x = 0; x < width; ++x)
      map.setCell(x, y, static_cast<Byte>(rng() % static_cast<unsigned>(characters) | (rng() % 4 == 0 ? 0x80 : 0)));
  }
  return map;
}

inline Canvas PictureOf(const Document& d, const Map& map) {
  Canvas picture(map.width() * kMapCellPixels, map.height() * kMapCellPixels);
  RenderMapCells(d, map, {0, 0, map.width(), map.height()}, 1, picture, 0, 0);
  return picture;
}

inline bool SamePixels(const Canvas& a, const Canvas& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu)) return false;
  return true;
}

}  // namespace tessarin::testing
