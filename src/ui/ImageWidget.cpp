#include "ui/ImageWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace tessarin {

ImageWidget::ImageWidget(TImage& image, QWidget* parent) : ModelMouseArea(parent), image_(image) {
  setAccessibleName(QString::fromStdString(image.Name));
  wrap();
}

void ImageWidget::wrap() {
  const Canvas& canvas = image_.Picture;
  // The const constructor shares the model's buffer; painting only reads it.
  view_ = QImage(reinterpret_cast<const uchar*>(canvas.data()), canvas.width(), canvas.height(),
                 canvas.bytesPerLine(), QImage::Format_RGB32);
}

bool ImageWidget::syncPicture() {
  Canvas& canvas = image_.Picture;
  const std::vector<DirtyRect> dirty = canvas.takeDirty();
  if (view_.width() != canvas.width() || view_.height() != canvas.height()) {
    wrap();
    update();
    return true;
  }
  if (dirty.empty()) return false;
  update(DirtyRegion(dirty));
  return true;
}

std::optional<Pixel> ImageWidget::pixelAt(QPoint point) const {
  const Canvas& canvas = image_.Picture;
  if (point.x() < 0 || point.y() < 0 || point.x() >= canvas.width() || point.y() >= canvas.height())
    return std::nullopt;
  return canvas.pixel(point.x(), point.y());
}

void ImageWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (const QRect& rect : event->region()) {
    const QRect area = rect & view_.rect();
    if (!area.isEmpty()) painter.drawImage(area.topLeft(), view_, area);
  }
}

QRegion DirtyRegion(const std::vector<DirtyRect>& rects) {
  QRegion region;
  for (const DirtyRect& d : rects)
    if (!d.empty()) region += QRect(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
  return region;
}

}  // namespace tessarin
