#pragma once
// A fixed-size image buffer that the model draws into and the shell shows 1:1.
// Pixels are stored as 0xFFRRGGBB (the layout QImage::Format_RGB32 wraps without a copy);
// the editor's screen colours (red in the lowest byte) are converted when drawn.
#include <cstdint>
#include <vector>

#include "base/DirtyRects.h"
#include "base/UntouchedAllocator.h"

namespace tessarin {

using Pixel = std::uint32_t;

constexpr Pixel ToPixel(std::uint32_t screenColor) {
  return 0xFF000000u | ((screenColor & 0xFFu) << 16) | (screenColor & 0xFF00u) |
         ((screenColor >> 16) & 0xFFu);
}
constexpr std::uint32_t ToScreenColor(Pixel p) {
  return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

class Canvas {
 public:
  // The buffer is allocated once for the largest size the image can take.
  Canvas(int width, int height, int capacityWidth = 0, int capacityHeight = 0,
         Pixel fill = 0xFFFFFFFFu);

  int width() const { return width_; }
  int height() const { return height_; }
  int capacityWidth() const { return capacityWidth_; }
  int capacityHeight() const { return capacityHeight_; }
  int bytesPerLine() const { return stride_ * 4; }
  int pixelsPerLine() const { return stride_; }
  const Pixel* data() const { return pixels_.data(); }

  // Changes the visible size within the capacity; sizes are clamped to it. What stays in
  // sight keeps its pixels, what comes into sight is the ground colour the canvas was
  // made with.
  void resize(int width, int height);

  Pixel pixel(int x, int y) const;  // 0 outside the image
  std::uint32_t screenColorAt(int x, int y) const { return ToScreenColor(pixel(x, y)); }

  // All drawing is clipped to the image.
  void fillRect(int x, int y, int w, int h, Pixel color);
  void fill(Pixel color) { fillRect(0, 0, width_, height_, color); }
  void setPixel(int x, int y, Pixel color);
  void copyRect(int dx, int dy, const Canvas& source, int sx, int sy, int w, int h);
  void copyFrom(const Canvas& source);
  // A 16 x 16 square, the size of the font map's and the view's cells, as copyRect copies
  // it but in a few moves when it lies wholly inside both pictures, as cells do.
  // With mark false the caller marks what it painted itself (markPainted), once for many.
  void copySquare16(int dx, int dy, const Canvas& source, int sx, int sy, bool mark = true);

  // Direct access to one row for whole-image painters; y must lie inside the image and
  // the caller marks what it painted.
  Pixel* scanLine(int y) { return &pixels_[static_cast<std::size_t>(y) * stride_]; }
  const Pixel* scanLine(int y) const { return &pixels_[static_cast<std::size_t>(y) * stride_]; }
  void markPainted(int x0, int y0, int x1, int y1) { markDirty(x0, y0, x1, y1); }

  // What changed since the last call, as rectangles; the shell repaints only those. A few
  // scattered cells stay apart; beyond kMostDirtyRects they are taken together.
  static constexpr std::size_t kMostDirtyRects = DirtyRects::kMost;
  std::vector<DirtyRect> takeDirty();
  void markAllDirty();
  std::uint64_t generation() const { return generation_; }

 private:
  void markDirty(int x0, int y0, int x1, int y1);

  int width_, height_, capacityWidth_, capacityHeight_;
  int stride_;  // pixels from one row to the next: the width shown
  Pixel fill_;
  std::vector<Pixel, UntouchedAllocator<Pixel>> pixels_;
  DirtyRects dirty_;
  std::uint64_t generation_ = 0;
};

}  // namespace tessarin
