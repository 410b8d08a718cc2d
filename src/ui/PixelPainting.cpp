#include "ui/PixelPainting.h"

#include <QImage>
#include <QPainter>

namespace tessarin {

void PaintPicture(QPainter& painter, const QImage& picture, const QRect& area) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // At a scale such as 1.5 a logical pixel at the area's edge shares a device pixel with
  // its neighbour outside; drawing a pixel beyond the area lets the painter's clip, which
  // holds that shared device pixel, take it from the picture rather than leave a seam.
  const QRect part = area.adjusted(-1, -1, 1, 1) & picture.rect();
  if (!part.isEmpty()) painter.drawImage(part.topLeft(), picture, part);
}

void FillRing(QPainter& painter, const QRect& rect, const QColor& color) {
  if (rect.isEmpty()) return;
  painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
  painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
  painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), color);
  painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), color);
}

}  // namespace tessarin
