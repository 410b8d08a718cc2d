#include "convert/ScreenPicture.h"

namespace tessarin {
namespace {

// Every blockWidth x blockHeight block of the picture is one colour.
bool UniformBlocks(const Canvas& picture, int blockWidth, int blockHeight) {
  if (picture.width() % blockWidth != 0 || picture.height() % blockHeight != 0) return false;
  for (int y = 0; y < picture.height(); ++y) {
    const Pixel* row = picture.scanLine(y);
    const Pixel* top = picture.scanLine(y - y % blockHeight);
    for (int x = 0; x < picture.width(); ++x)
      if (row[x] != top[x - x % blockWidth]) return false;
  }
  return true;
}

ScreenPicture Reduced(const Canvas& picture, int scaleX, int scaleY) {
  ScreenPicture screen;
  screen.width = picture.width() / scaleX;
  screen.height = picture.height() / scaleY;
  screen.scaleX = scaleX;
  screen.scaleY = scaleY;
  screen.rgb.resize(static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height));
  for (int y = 0; y < screen.height; ++y) {
    const Pixel* row = picture.scanLine(y * scaleY);
    for (int x = 0; x < screen.width; ++x)
      screen.rgb[static_cast<std::size_t>(y) * screen.width + x] = row[x * scaleX] & 0xFFFFFFu;
  }
  return screen;
}

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

std::string Point(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Why a picture is no picture of wide pixels two pixels wide: an odd width, or the first
// pair in reading order whose pixels differ.
std::string UnpairedPixel(const Canvas& picture) {
  if (picture.width() % 2 != 0) return "and its width is odd";
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); x += 2)
      if (picture.pixel(x, y) != picture.pixel(x + 1, y))
        return "and pixels " + Point(x, y) + " and " + Point(x + 1, y) + " differ";
  return "and its pixels are paired";
}

}  // namespace

ScreenPictureRead ReadScreenPicture(const Canvas& picture, ColorMode mode) {
  ScreenPictureRead read;
  if (picture.width() <= 0 || picture.height() <= 0) {
    read.error = "the picture is empty";
    return read;
  }
  const ModeGeometry& g = GeometryOf(mode);
  const int maxWidth = ScreenWidthOf(mode);
  for (int factor = kLargestEnlargement; factor >= 1; --factor) {
    // A wide pixel as wide as its Graphics 0 pixels is tried first: a picture that allows
    // it is one.
    for (const int across : {g.pixelWidth * factor, factor}) {
      if (picture.width() / across > maxWidth || picture.height() / factor > kScreenHeight) continue;
      if (across * factor > 1 && !UniformBlocks(picture, across, factor)) continue;
      read.screen = Reduced(picture, across, factor);
      read.ok = true;
      return read;
    }
  }
  // A picture twice as wide as Graphics 12 shows it is one of paired pixels, and the pair
  // that differs is the reason it is not read.
  const std::string name = g.name;
  if (g.pixelWidth == 2 && picture.width() <= 2 * maxWidth && picture.height() <= kScreenHeight) {
    read.error = "the picture is " + Size(picture.width(), picture.height()) + " pixels, which " + name +
                 " takes only with each wide pixel two pixels wide, " + UnpairedPixel(picture);
    return read;
  }
  read.error = "the picture is " + Size(picture.width(), picture.height()) + " pixels; " + name + " takes at most " +
               Size(maxWidth, kScreenHeight) +
               (g.pixelWidth == 2 ? " (" + Size(kScreenWidth, kScreenHeight) + " with each wide pixel two pixels wide)" : "") +
               ", or such a picture enlarged 2, 3 or 4 times with every pixel a uniform block";
  return read;
}

}  // namespace tessarin
