#pragma once
// A picture at the screen's own resolution: one value per Atari pixel (per wide pixel in
// Graphics 12), whatever enlargement the picture came in. The pixels stay in the picture
// they came in, shared, so that a picture as large as a whole map is never held twice.
#include <cstdint>
#include <memory>
#include <string>

#include "base/Canvas.h"
#include "document/ColorModes.h"
#include "document/Map.h"

namespace tessarin {

// What a screen shows at most, in Atari pixels, and the largest enlargement recognised.
constexpr int kScreenWidth = 320;  // Graphics 0 pixels
constexpr int kScreenHeight = 208;
// In the mode's own pixels: 160 wide pixels in Graphics 12.
constexpr int ScreenWidthOf(ColorMode mode) { return kScreenWidth / GeometryOf(mode).pixelWidth; }
constexpr int kLargestEnlargement = 4;
// No picture larger than this can be a screen: the reader refuses it before decoding.
constexpr int kMaxPictureWidth = kLargestEnlargement * kScreenWidth;
constexpr int kMaxPictureHeight = kLargestEnlargement * kScreenHeight;
// A map's picture: 8 x 8 hi-res pixels a cell, as many cells as a map holds.
constexpr int kCellSidePixels = 8;
constexpr int kMaxMapPictureWidth = kMaxMapSide * kCellSidePixels;
constexpr int kMaxMapPictureHeight = kMaxMapSide * kCellSidePixels;

struct ScreenPicture {
  int width = 0, height = 0;   // in Atari pixels (wide pixels in Graphics 12)
  int scaleX = 1, scaleY = 1;  // picture pixels per Atari pixel across and down
  std::shared_ptr<const Canvas> source;

  // 0xRRGGBB
  std::uint32_t at(int x, int y) const { return row(y)[x * scaleX] & 0xFFFFFFu; }
  // Row y's picture pixels, 0xFFRRGGBB: pixel x of the row at [x * scaleX].
  const Pixel* row(int y) const { return source->scanLine(y * scaleY); }
};

struct ScreenPictureRead {
  bool ok = false;
  ScreenPicture screen;
  std::string error;  // for the user, when not ok
};

// Reads the picture as a screen of the mode: at its own size when it fits, else as an
// enlargement by a whole factor 2 to 4 in which every pixel is a uniform block; the
// largest such factor wins, so an enlarged picture is read at its true size. In Graphics
// 12 a wide pixel may also be two pixels wide (before any enlargement).
ScreenPictureRead ReadScreenPicture(std::shared_ptr<const Canvas> picture, ColorMode mode);

// Larger than a screen at one picture pixel a hi-res pixel: where no screen reads such a
// picture, only a map can show it.
bool LargerThanAScreen(const Canvas& picture);

// Reads the picture as a map of the mode: whole cells of 8 x 8 hi-res pixels, at most a
// map's 1024 x 1024 of them, in Graphics 12 each wide pixel two pixels wide; enlarged by a
// whole factor 2 to 4 as a screen is (the largest factor whose blocks are uniform and
// whose cells are whole wins).
ScreenPictureRead ReadMapPicture(std::shared_ptr<const Canvas> picture, ColorMode mode);

}  // namespace tessarin
