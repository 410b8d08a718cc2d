/*
 * Draws a model shape as a two-pixel outline and masks the widget to it. Each resize rebuilds the
 * mask; each paint reads the shape's current pen colour and asks the backdrop callback what lies
 * under every inner pixel.
 */
#include "ui/FrameWidget.h"

#include <QPainter>
#include <QRegion>

#include "ui/AccessibleNames.h"
#include "ui/PixelPainting.h"

namespace tessarin {

namespace {
constexpr int kPen = 2;

QRegion Ring(QRect outer) {
  const QRect inner = outer.adjusted(kPen, kPen, -kPen, -kPen);
  // With under 5 pixels in either direction no interior is left (4 - 2 - 2 = 0), so the whole
  // rectangle serves as the ring.
  return inner.isValid() ? QRegion(outer).subtracted(QRegion(inner)) : QRegion(outer);
}
}  // namespace

FrameWidget::FrameWidget(const TShape& shape, Backdrop backdrop, QWidget* parent)
    : ModelMouseArea(parent), shape_(shape), backdrop_(std::move(backdrop)) {
  setAccessibleName(AccessibleNameOf(shape.Name));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FrameWidget::resizeEvent(QResizeEvent*) { setMask(Ring(rect())); }

QColor FrameWidget::contrastAt(QPoint local) const {
  const auto beneath = backdrop_ ? backdrop_(mapTo(window(), local)) : std::nullopt;
  const QColor ground = beneath ? QColor::fromRgb(*beneath) : palette().color(QPalette::Window);
  // The weights add up to 1000, keeping luma within 0 to 255: pure green gives 149 and gets black,
  // pure red gives 76 and gets white.
  const int luma = (299 * ground.red() + 587 * ground.green() + 114 * ground.blue()) / 1000;
  return luma >= 128 ? Qt::black : Qt::white;
}

void FrameWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect outer = rect();
  FillRing(painter, outer, QColor::fromRgb(ToPixel(shape_.PenColor)));
  const QRect inner = outer.adjusted(1, 1, -1, -1);
  if (inner.isEmpty()) return;
  const auto dot = [&](int x, int y) { painter.fillRect(QRect(x, y, 1, 1), contrastAt({x, y})); };
  for (int x = inner.left(); x <= inner.right(); ++x) {
    dot(x, inner.top());
    dot(x, inner.bottom());
  }
  for (int y = inner.top() + 1; y < inner.bottom(); ++y) {
    dot(inner.left(), y);
    dot(inner.right(), y);
  }
}

}  // namespace tessarin
