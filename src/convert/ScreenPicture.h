#pragma once
// A picture at the screen's own resolution: one value per Atari pixel (per wide pixel in
// Graphics 12), whatever enlargement the picture came in.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Canvas.h"
#include "document/ColorModes.h"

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

struct ScreenPicture {
  int width = 0, height = 0;   // in Atari pixels (wide pixels in Graphics 12)
  int scaleX = 1, scaleY = 1;  // picture pixels per Atari pixel across and down
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row

  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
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
ScreenPictureRead ReadScreenPicture(const Canvas& picture, ColorMode mode);

}  // namespace tessarin
