/*
 * Keeps an image whose visible size can change within a buffer allocated once, and tracks what was
 * altered. Rows lie capacityWidth_ apart whatever the visible width, so a resize moves no pixels.
 * The drawing calls clip to the visible area and report what they touched to markDirty, which
 * grows a single bounding rectangle and raises generation_; takeDirty hands that rectangle over
 * and starts afresh.
 */
#include "display/Canvas.h"

#include <algorithm>
#include <cstring>

namespace tessarin {

Canvas::Canvas(int width, int height, int capacityWidth, int capacityHeight, Pixel fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      capacityWidth_(std::max(width_, capacityWidth)),
      capacityHeight_(std::max(height_, capacityHeight)),
      pixels_(static_cast<std::size_t>(capacityWidth_) * capacityHeight_, fill) {
  markAllDirty();
}

// Sizes beyond the capacity are clamped, and an unchanged size marks nothing dirty. Growing
// uncovers whatever the buffer already holds there.
void Canvas::resize(int width, int height) {
  width = std::clamp(width, 0, capacityWidth_);
  height = std::clamp(height, 0, capacityHeight_);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  markAllDirty();
}

Pixel Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * capacityWidth_ + x];
}

void Canvas::fillRect(int x, int y, int w, int h, Pixel color) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  // A negative size counts as zero. The far edges are exclusive: x = -3 with w = 5 fills columns 0
  // and 1.
  const int x1 = std::min(width_, x + std::max(0, w)), y1 = std::min(height_, y + std::max(0, h));
  if (x0 >= x1 || y0 >= y1) return;
  for (int yy = y0; yy < y1; ++yy) {
    Pixel* row = &pixels_[static_cast<std::size_t>(yy) * capacityWidth_];
    std::fill(row + x0, row + x1, color);
  }
  markDirty(x0, y0, x1, y1);
}

void Canvas::setPixel(int x, int y, Pixel color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * capacityWidth_ + x] = color;
  markDirty(x, y, x + 1, y + 1);
}

void Canvas::copyRect(int dx, int dy, const Canvas& source, int sx, int sy, int w, int h) {
  // Clip against both images, keeping source and destination aligned.
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  // Cutting one origin moves the other by the same amount: sy = -2, dy = 5, h = 10 becomes sy = 0,
  // dy = 7, h = 8.
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  w = std::min({w, source.width_ - sx, width_ - dx});
  h = std::min({h, source.height_ - sy, height_ - dy});
  if (w <= 0 || h <= 0) return;
  for (int yy = 0; yy < h; ++yy) {
    const Pixel* from = &source.pixels_[static_cast<std::size_t>(sy + yy) * source.capacityWidth_ + sx];
    Pixel* to = &pixels_[static_cast<std::size_t>(dy + yy) * capacityWidth_ + dx];
    std::memmove(to, from, static_cast<std::size_t>(w) * sizeof(Pixel));
  }
  markDirty(dx, dy, dx + w, dy + h);
}

// A source larger than this canvas's capacity is cropped: resize clamps the size and copyRect
// clips to it.
void Canvas::copyFrom(const Canvas& source) {
  resize(source.width_, source.height_);
  copyRect(0, 0, source, 0, 0, source.width_, source.height_);
}

void Canvas::markDirty(int x0, int y0, int x1, int y1) {
  ++generation_;
  if (dirty_.empty()) {
    dirty_ = {x0, y0, x1, y1};
    return;
  }
  dirty_.x0 = std::min(dirty_.x0, x0);
  dirty_.y0 = std::min(dirty_.y0, y0);
  dirty_.x1 = std::max(dirty_.x1, x1);
  dirty_.y1 = std::max(dirty_.y1, y1);
}

// The rectangle is at least 1 x 1, so it has an area even when the canvas has none.
void Canvas::markAllDirty() { markDirty(0, 0, std::max(1, width_), std::max(1, height_)); }

DirtyRect Canvas::takeDirty() {
  const DirtyRect d = dirty_;
  dirty_ = {};
  return d;
}

}  // namespace tessarin
