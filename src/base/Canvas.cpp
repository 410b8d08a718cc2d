/*
 * Keeps a picture in one buffer sized for its capacity, with rows packed at the width now shown,
 * and records what has changed. Drawing clips to the shown area, writes the pixels and passes the
 * clipped box to markDirty, whose list takeDirty hands over and empties. A resize repacks the rows
 * in place, so a row pointer taken before a change of width no longer points at the start of that
 * row.
 */
#include "base/Canvas.h"

#include <algorithm>
#include <cstring>

namespace tessarin {

Canvas::Canvas(int width, int height, int capacityWidth, int capacityHeight, Pixel fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      capacityWidth_(std::max(width_, capacityWidth)),
      capacityHeight_(std::max(height_, capacityHeight)),
      stride_(width_),
      fill_(fill),
      pixels_(static_cast<std::size_t>(capacityWidth_) * capacityHeight_) {
  // Only the part shown is filled; resize fills whatever comes into sight later.
  std::fill(pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(stride_) * height_, fill_);
  markAllDirty();
}

void Canvas::resize(int width, int height) {
  width = std::clamp(width, 0, capacityWidth_);
  height = std::clamp(height, 0, capacityHeight_);
  if (width == width_ && height == height_) return;
  // Rows lie one after another at the width shown, so a picture shown smaller than its
  // capacity touches only the memory it shows. The part that stays in sight keeps its
  // pixels; the rest is the ground colour.
  const int keepWidth = std::min(width, width_), keepHeight = std::min(height, height_);
  Pixel* base = pixels_.data();
  const auto row = [base](int y, int stride) { return base + static_cast<std::ptrdiff_t>(y) * stride; };
  // The rows move inside one buffer, so the order matters. Narrower rows move towards the start
  // and go top down. Wider ones go bottom up: from width 4 to 6, row 1 lands on pixels 6 to 11,
  // where old row 2 began at 8, so row 2 must have moved already.
  if (width < stride_) {
    for (int y = 0; y < keepHeight; ++y) std::memmove(row(y, width), row(y, stride_), sizeof(Pixel) * keepWidth);
  } else if (width > stride_) {
    for (int y = keepHeight - 1; y >= 0; --y) std::memmove(row(y, width), row(y, stride_), sizeof(Pixel) * keepWidth);
  }
  // Kept rows are filled only right of the kept pixels, new rows from their start.
  for (int y = 0; y < height; ++y) {
    Pixel* r = row(y, width);
    std::fill(r + (y < keepHeight ? keepWidth : 0), r + width, fill_);
  }
  width_ = width;
  height_ = height;
  stride_ = width;
  markAllDirty();
}

Pixel Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * stride_ + x];
}

void Canvas::fillRect(int x, int y, int w, int h, Pixel color) {
  // In 64 bits, so a rectangle reaching past the largest int clips instead of wrapping.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  // A negative size counts as 0. With x = -3 and w = 10 the columns are 0 to 6, since x1 is 7.
  const int x1 = static_cast<int>(std::min<std::int64_t>(width_, std::int64_t{x} + std::max(0, w)));
  const int y1 = static_cast<int>(std::min<std::int64_t>(height_, std::int64_t{y} + std::max(0, h)));
  if (x0 >= x1 || y0 >= y1) return;
  for (int yy = y0; yy < y1; ++yy) {
    Pixel* row = &pixels_[static_cast<std::size_t>(yy) * stride_];
    std::fill(row + x0, row + x1, color);
  }
  markDirty(x0, y0, x1, y1);
}

void Canvas::setPixel(int x, int y, Pixel color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * stride_ + x] = color;
  markDirty(x, y, x + 1, y + 1);
}

void Canvas::copyRect(int dx, int dy, const Canvas& source, int sx, int sy, int w, int h) {
  // Clip against both images in 64 bits, keeping source and destination aligned.
  std::int64_t x0 = dx, y0 = dy, fx = sx, fy = sy, cw = w, ch = h;
  // Whatever is cut off at the left or top of one image moves the start in the other by as much.
  // With dx = -2, sx = 0 and w = 16, the copy starts at source column 2, lands on column 0 and is
  // 14 wide.
  if (fx < 0) { x0 -= fx; cw += fx; fx = 0; }
  if (fy < 0) { y0 -= fy; ch += fy; fy = 0; }
  if (x0 < 0) { fx -= x0; cw += x0; x0 = 0; }
  if (y0 < 0) { fy -= y0; ch += y0; y0 = 0; }
  cw = std::min({cw, source.width_ - fx, width_ - x0});
  ch = std::min({ch, source.height_ - fy, height_ - y0});
  // This must come before the indexing below, as a start beyond either image leaves a size of zero
  // or less.
  if (cw <= 0 || ch <= 0) return;
  const Pixel* from = &source.pixels_[static_cast<std::size_t>(fy) * source.stride_ + static_cast<std::size_t>(fx)];
  Pixel* to = &pixels_[static_cast<std::size_t>(y0) * stride_ + static_cast<std::size_t>(x0)];
  if (cw == 16 && &source != this) {
    // The view's cells: a copy of known size the compiler does in a few moves.
    for (std::int64_t yy = 0; yy < ch; ++yy, from += source.stride_, to += stride_)
      std::memcpy(to, from, 16 * sizeof(Pixel));
  } else {
    for (std::int64_t yy = 0; yy < ch; ++yy, from += source.stride_, to += stride_)
      std::memmove(to, from, static_cast<std::size_t>(cw) * sizeof(Pixel));
  }
  markDirty(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + cw), static_cast<int>(y0 + ch));
}

void Canvas::copySquare16(int dx, int dy, const Canvas& source, int sx, int sy, bool mark) {
  constexpr int kSide = 16;
  // The side is taken from the image size rather than added to the position, which could overflow.
  // An image narrower than 16 gives a negative limit and so fails the test.
  const bool inside = &source != this && dx >= 0 && dy >= 0 && sx >= 0 && sy >= 0 && dx <= width_ - kSide &&
                      dy <= height_ - kSide && sx <= source.width_ - kSide && sy <= source.height_ - kSide;
  if (!inside) {
    // copyRect marks what it copied even when mark is false.
    copyRect(dx, dy, source, sx, sy, kSide, kSide);
    return;
  }
  const Pixel* from = &source.pixels_[static_cast<std::size_t>(sy) * source.stride_ + static_cast<std::size_t>(sx)];
  Pixel* to = &pixels_[static_cast<std::size_t>(dy) * stride_ + static_cast<std::size_t>(dx)];
  for (int row = 0; row < kSide; ++row, from += source.stride_, to += stride_) std::memcpy(to, from, kSide * sizeof(Pixel));
  if (mark) markDirty(dx, dy, dx + kSide, dy + kSide);
}

void Canvas::copyFrom(const Canvas& source) {
  // The size is clamped to this canvas's own capacity, so a larger source is cut at the right and
  // bottom.
  resize(source.width_, source.height_);
  copyRect(0, 0, source, 0, 0, source.width_, source.height_);
}

void Canvas::markDirty(int x0, int y0, int x1, int y1) {
  // Counts each marking, even one whose rectangle adds nothing to the list; takeDirty leaves it
  // alone.
  ++generation_;
  dirty_.add({x0, y0, x1, y1});
}

// At least 1 x 1, so that an empty canvas still reports a rectangle that isn't empty.
void Canvas::markAllDirty() { markDirty(0, 0, std::max(1, width_), std::max(1, height_)); }

std::vector<DirtyRect> Canvas::takeDirty() { return dirty_.take(); }

}  // namespace tessarin
