#include "convert/ScreenPicture.h"

#include <array>
#include <span>

namespace tessarin {
namespace {

// Every blockWidth x blockHeight block of the picture is one colour.
bool UniformBlocks(const Canvas& picture, int blockWidth, int blockHeight) {
  if (picture.width() % blockWidth != 0 || picture.height() % blockHeight != 0) return false;
  for (int y = 0; y < picture.height(); ++y) {
    const Pixel* row = picture.scanLine(y);
    // The top row of the block that y lies in: for y = 5 and blocks 2 high, row 4.
    const Pixel* top = picture.scanLine(y - y % blockHeight);
    for (int x = 0; x < picture.width(); ++x)
      if (row[x] != top[x - x % blockWidth]) return false;
  }
  return true;
}

ScreenPicture Reduced(std::shared_ptr<const Canvas> picture, int scaleX, int scaleY) {
  ScreenPicture screen;
  screen.width = picture->width() / scaleX;
  screen.height = picture->height() / scaleY;
  screen.scaleX = scaleX;
  screen.scaleY = scaleY;
  screen.source = std::move(picture);
  return screen;
}

// The largest enlargement the picture is whose size `fits` takes, a mode's pixel as wide
// as each of `widths` (in picture pixels before the enlargement, in the order tried): the
// reduced picture, or nothing.
template <class Fits>
bool ReadEnlarged(const std::shared_ptr<const Canvas>& picture, std::span<const int> widths, Fits fits,
                  ScreenPictureRead& read) {
  for (int factor = kLargestEnlargement; factor >= 1; --factor)
    for (const int width : widths) {
      const int wide = width * factor;
      if (picture->width() % wide != 0 || picture->height() % factor != 0) continue;
      if (!fits(picture->width() / wide, picture->height() / factor)) continue;
      if (wide * factor > 1 && !UniformBlocks(*picture, wide, factor)) continue;
      read.screen = Reduced(picture, wide, factor);
      read.ok = true;
      return true;
    }
  return false;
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

const char* EmptyPicture = "the picture is empty";

}  // namespace

bool LargerThanAScreen(const Canvas& picture) {
  return picture.width() > kScreenWidth || picture.height() > kScreenHeight;
}

ScreenPictureRead ReadScreenPicture(std::shared_ptr<const Canvas> picture, ColorMode mode) {
  ScreenPictureRead read;
  if (picture->width() <= 0 || picture->height() <= 0) {
    read.error = EmptyPicture;
    return read;
  }
  const ModeGeometry& g = GeometryOf(mode);
  const int maxWidth = ScreenWidthOf(mode);
  // A wide pixel as wide as its Graphics 0 pixels is tried first: a picture that allows it
  // is one.
  const std::array<int, 2> widths = {g.pixelWidth, 1};
  const auto fits = [maxWidth](int width, int height) { return width <= maxWidth && height <= kScreenHeight; };
  if (ReadEnlarged(picture, widths, fits, read)) return read;
  // A picture twice as wide as Graphics 12 shows it is one of paired pixels, and the pair
  // that differs is the reason it is not read.
  const std::string name = g.name;
  const int width = picture->width(), height = picture->height();
  if (g.pixelWidth == 2 && width <= 2 * maxWidth && height <= kScreenHeight) {
    read.error = "the picture is " + Size(width, height) + " pixels, which " + name +
                 " takes only with each wide pixel two pixels wide, " + UnpairedPixel(*picture);
    return read;
  }
  read.error = "the picture is " + Size(width, height) + " pixels; " + name + " takes at most " +
               Size(maxWidth, kScreenHeight) +
               (g.pixelWidth == 2 ? " (" + Size(kScreenWidth, kScreenHeight) + " with each wide pixel two pixels wide)" : "") +
               ", or such a picture enlarged 2, 3 or 4 times with every pixel a uniform block";
  return read;
}

ScreenPictureRead ReadMapPicture(std::shared_ptr<const Canvas> picture, ColorMode mode) {
  ScreenPictureRead read;
  const int width = picture->width(), height = picture->height();
  if (width <= 0 || height <= 0) {
    read.error = EmptyPicture;
    return read;
  }
  const std::string size = "the picture is " + Size(width, height) + " pixels";
  if (width > kMaxMapPictureWidth || height > kMaxMapPictureHeight) {
    read.error = size + "; a map takes at most " + Size(kMaxMapPictureWidth, kMaxMapPictureHeight) + " (" +
                 Size(kMaxMapSide, kMaxMapSide) + " characters of 8 x 8 pixels)";
    return read;
  }
  if (width % kCellSidePixels != 0 || height % kCellSidePixels != 0) {
    read.error = size + "; a map takes only whole characters, a multiple of 8 x 8 pixels";
    return read;
  }
  const ModeGeometry& g = GeometryOf(mode);
  const std::array<int, 1> widths = {g.pixelWidth};
  const auto fits = [&g](int across, int down) { return across % g.pixelColumns == 0 && down % kCellSidePixels == 0; };
  if (ReadEnlarged(picture, widths, fits, read)) return read;
  // Whole cells at one pixel a hi-res pixel always fit: only Graphics 12's pairs can fail.
  read.error = size + ", which a " + std::string(g.name) + " map takes only with each wide pixel two pixels wide, " +
               UnpairedPixel(*picture);
  return read;
}

}  // namespace tessarin
