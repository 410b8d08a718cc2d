#include "base/DirtyRects.h"

#include <algorithm>

namespace tessarin {

void DirtyRects::add(const DirtyRect& r) {
  const auto join = [](const DirtyRect& a, const DirtyRect& b) {
    return DirtyRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
  };
  // Once there are too many to keep apart, one box takes in everything until the next take.
  if (collapsed_) {
    rects_.front() = join(rects_.front(), r);
    return;
  }
  // Painters mostly go on where they were: only the last rectangle is worth comparing.
  if (!rects_.empty()) {
    DirtyRect& last = rects_.back();
    if (last.contains(r)) return;
    if (r.contains(last)) {
      last = r;
      return;
    }
  }
  if (rects_.size() < kMost) {
    rects_.push_back(r);
    return;
  }
  DirtyRect all = r;
  for (const DirtyRect& d : rects_) all = join(all, d);
  rects_.assign(1, all);
  collapsed_ = true;
}

std::vector<DirtyRect> DirtyRects::take() {
  std::vector<DirtyRect> taken;
  taken.swap(rects_);
  collapsed_ = false;
  rects_.reserve(kMost);
  return taken;
}

}  // namespace tessarin
