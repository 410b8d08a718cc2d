#pragma once
// A shot of a window in device pixels against the model pictures it shows: at a whole scale
// each model pixel a square of scale x scale device pixels, at 1.5 each device pixel the
// colour of a model pixel it overlaps, nothing smoothed.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/Canvas.h"

namespace tessarin::testing {

// The colours a logical pixel may show; empty: not checked.
using Expected = std::function<std::vector<QRgb>(int x, int y)>;

// Compares a device-pixel shot with what its logical pixels must show, over a logical
// rectangle; names the first device pixel that differs.
inline std::string Mismatch(const QImage& shot, const QRect& logical, const Expected& expected) {
  const qreal r = shot.devicePixelRatio();
  const int x0 = static_cast<int>(std::floor(logical.left() * r)), y0 = static_cast<int>(std::floor(logical.top() * r));
  const int x1 = static_cast<int>(std::ceil((logical.right() + 1) * r));
  const int y1 = static_cast<int>(std::ceil((logical.bottom() + 1) * r));
  for (int dy = y0; dy < y1; ++dy)
    for (int dx = x0; dx < x1; ++dx) {
      // The logical pixels this device pixel overlaps (one at a whole scale), within the area.
      const int lx0 = std::max(logical.left(), static_cast<int>(std::floor(dx / r)));
      const int lx1 = std::min(logical.right(), static_cast<int>(std::ceil((dx + 1) / r)) - 1);
      const int ly0 = std::max(logical.top(), static_cast<int>(std::floor(dy / r)));
      const int ly1 = std::min(logical.bottom(), static_cast<int>(std::ceil((dy + 1) / r)) - 1);
      std::set<QRgb> allowed;
      bool checked = false;
      for (int ly = ly0; ly <= ly1; ++ly)
        for (int lx = lx0; lx <= lx1; ++lx) {
          const auto colours = expected(lx, ly);
          checked = checked || !colours.empty();
          allowed.insert(colours.begin(), colours.end());
        }
      if (!checked) continue;
      // A device pixel across the area's edge may take the colour of what lies outside.
      constexpr qreal kHair = 1e-9;
      const bool edge = dx / r < logical.left() - kHair || dy / r < logical.top() - kHair ||
                        (dx + 1) / r > logical.right() + 1 + kHair || (dy + 1) / r > logical.bottom() + 1 + kHair;
      if (edge) continue;
      if (!allowed.count(shot.pixel(dx, dy) | 0xFF000000u))
        return "device pixel (" + std::to_string(dx) + ", " + std::to_string(dy) + ") of logical (" +
               std::to_string(lx0) + ", " + std::to_string(ly0) + ")";
    }
  return {};
}

// A model picture lying at a logical point of the shot.
inline Expected Picture(const Canvas& canvas, QPoint at) {
  return [&canvas, at](int x, int y) -> std::vector<QRgb> {
    return {canvas.pixel(x - at.x(), y - at.y()) | 0xFF000000u};
  };
}

inline bool WholeScale(qreal r) { return std::abs(r - std::round(r)) < 1e-9; }

}  // namespace tessarin::testing
