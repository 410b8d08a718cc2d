#include "ui/ImageWidget.h"

#include <QPaintEvent>
#include <QPainter>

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
  const DirtyRect dirty = canvas.takeDirty();
  if (view_.width() != canvas.width() || view_.height() != canvas.height()) {
    wrap();
    update();
    return true;
  }
  if (dirty.empty()) return false;
  update(QRect(dirty.x0, dirty.y0, dirty.x1 - dirty.x0, dirty.y1 - dirty.y0));
  return true;
}

std::optional<Pixel> ImageWidget::pixelAt(QPoint point) const {
  const Canvas& canvas = image_.Picture;
  if (point.x() < 0 || point.y() < 0 || point.x() >= canvas.width() || point.y() >= canvas.height())
    return std::nullopt;
  return canvas.pixel(point.x(), point.y());
}

void ImageWidget::paintEvent(QPaintEvent* event) {
  const QRect area = event->rect() & view_.rect();
  if (area.isEmpty()) return;
  QPainter painter(this);
  painter.drawImage(area.topLeft(), view_, area);
}

}  // namespace tessarin
