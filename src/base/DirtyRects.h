#pragma once
// What changed in a picture or a grid, as a few rectangles: whoever shows it repaints those
// and nothing else. A few scattered changes stay apart; beyond kMost they are taken
// together as the box around them.
#include <cstddef>
#include <vector>

namespace tessarin {

struct DirtyRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open; empty when x0 >= x1
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  bool contains(const DirtyRect& r) const { return x0 <= r.x0 && y0 <= r.y0 && x1 >= r.x1 && y1 >= r.y1; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

class DirtyRects {
 public:
  static constexpr std::size_t kMost = 64;

  void add(const DirtyRect& r);
  bool empty() const { return rects_.empty(); }
  const std::vector<DirtyRect>& rects() const { return rects_; }
  // The rectangles since the last take, leaving none.
  std::vector<DirtyRect> take();

 private:
  std::vector<DirtyRect> rects_;
  bool collapsed_ = false;
};

}  // namespace tessarin
