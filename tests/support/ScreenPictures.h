#pragma once
// Screens drawn by the project's own renderer, as the pictures a conversion gets: the
// editor's view picture (each Atari pixel 2 x 2), that picture at 1x, cut or enlarged.
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "base/Canvas.h"
#include "DocumentEdits.h"
#include "base/Embedded.h"
#include "document/Document.h"
#include "render/Renderer.h"

namespace tessarin::testing {

// A view of random screen codes over two fonts in the default colours. Lines show font 2
// where `secondFont` says so; inverse codes appear when asked for.
inline Document RandomScreen(std::mt19937& rng, const std::vector<std::uint8_t>& font1,
                             const std::vector<std::uint8_t>& font2, ColorMode mode, bool inverse,
                             const std::array<bool, kViewLines>& secondFont = {}) {
  Document d;
  d.setPalette(EmbeddedPalette());
  d.setRegisters(kDefaultRegisters);
  d.setMode(mode);
  d.setFontBytes(0, std::span(font1).first(kFontBytes));
  d.setFontBytes(kFontBytes, std::span(font2).first(kFontBytes));
  for (int y = 0; y < kViewLines; ++y) d.setLineFont(y, secondFont[static_cast<std::size_t>(y)] ? 2 : 1);
  d.setCells(Drawn<ViewCells>([&] { return rng() % (inverse ? 256 : 128); }));
  return d;
}

// Every other pixel across and down: the 1x picture of a view picture (in Graphics 12 each
// wide pixel is then two pixels wide).
inline Canvas HalfSize(const Canvas& picture) {
  Canvas half(picture.width() / 2, picture.height() / 2);
  for (int y = 0; y < half.height(); ++y)
    for (int x = 0; x < half.width(); ++x) half.setPixel(x, y, picture.pixel(2 * x, 2 * y));
  return half;
}

// The top-left part of a picture.
inline Canvas Cut(const Canvas& picture, int width, int height) {
  Canvas part(width, height);
  part.copyRect(0, 0, picture, 0, 0, width, height);
  return part;
}

// The same picture in a canvas that could grow beyond it, as the editor's pictures can.
inline Canvas WithRoomToGrow(const Canvas& picture) {
  Canvas roomy(picture.width(), picture.height(), picture.width() + 37, picture.height() + 5);
  roomy.copyRect(0, 0, picture, 0, 0, picture.width(), picture.height());
  return roomy;
}

// Each pixel a block of across x down pixels.
inline Canvas Enlarged(const Canvas& picture, int across, int down) {
  Canvas big(picture.width() * across, picture.height() * down);
  for (int y = 0; y < big.height(); ++y)
    for (int x = 0; x < big.width(); ++x) big.setPixel(x, y, picture.pixel(x / across, y / down));
  return big;
}

// The picture repeated across and down to the given size.
inline Canvas Tiled(const Canvas& tile, int width, int height) {
  Canvas picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, tile.pixel(x % tile.width(), y % tile.height()));
  return picture;
}

// A picture of random colours, or of random picks among the given ones.
inline Canvas Noise(std::mt19937& rng, int width, int height, const std::vector<Pixel>& colors = {}) {
  Canvas noise(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      noise.setPixel(x, y, colors.empty() ? 0xFF000000u | (rng() & 0xFFFFFFu) : colors[rng() % colors.size()]);
  return noise;
}

}  // namespace tessarin::testing
