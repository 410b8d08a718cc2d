#include "ui/ImageWidget.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "ui/AccessibleNames.h"
#include "ui/MouseInput.h"
#include "ui/PixelPainting.h"

namespace tessarin {

namespace {
std::optional<TCursorKey> ToCursorKey(int key) {
  switch (key) {
    case Qt::Key_Left: return TCursorKey::Left;
    case Qt::Key_Right: return TCursorKey::Right;
    case Qt::Key_Up: return TCursorKey::Up;
    case Qt::Key_Down: return TCursorKey::Down;
    case Qt::Key_Space: return TCursorKey::Space;
    default: return std::nullopt;
  }
}

QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }
}  // namespace

ImageWidget::ImageWidget(TImage& image, QWidget* parent) : ModelMouseArea(parent), image_(image) {
  setAccessibleName(AccessibleNameOf(image.Name));
  wrap();
}

void ImageWidget::setCursorKeys(CursorKeys keys) {
  keys_ = std::move(keys);
  // Tab reaches the image; a click does not take the focus from where the keys were.
  setFocusPolicy(keys_.down ? Qt::TabFocus : Qt::NoFocus);
  syncCursor();
}

void ImageWidget::wrap() {
  const Canvas& canvas = image_.Picture;
  // The const constructor shares the model's buffer; painting only reads it.
  view_ = QImage(reinterpret_cast<const uchar*>(canvas.data()), canvas.width(), canvas.height(),
                 canvas.bytesPerLine(), QImage::Format_RGB32);
}

bool ImageWidget::syncPicture() {
  syncCursor();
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

void ImageWidget::syncCursor() {
  if (keys_.text) {
    const QString text = QString::fromStdString(keys_.text());
    if (accessibleDescription() != text) setAccessibleDescription(text);
  }
  std::optional<TRect> cell;
  if (keys_.cell && hasFocus()) cell = keys_.cell();
  const QRect shown = cell ? ToQRect(*cell) : QRect();
  if (shown == cursorShown_) return;
  update(cursorShown_);
  update(shown);
  cursorShown_ = shown;
}

std::optional<Pixel> ImageWidget::pixelAt(QPoint point) const {
  const Canvas& canvas = image_.Picture;
  if (point.x() < 0 || point.y() < 0 || point.x() >= canvas.width() || point.y() >= canvas.height())
    return std::nullopt;
  return canvas.pixel(point.x(), point.y());
}

void ImageWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (const QRect& rect : event->region()) PaintPicture(painter, view_, rect);
  // A white ring inside a black one along the cell's inner edge: one of the two shows on
  // every colour, and the red and blue frames, which lie outside their cells, stay clear.
  if (!cursorShown_.isEmpty()) {
    FillRing(painter, cursorShown_, Qt::white);
    FillRing(painter, cursorShown_.adjusted(1, 1, -1, -1), Qt::black);
  }
}

void ImageWidget::keyPressEvent(QKeyEvent* event) {
  const auto key = ToCursorKey(event->key());
  if (!keys_.down || !key) {
    ModelMouseArea::keyPressEvent(event);
    return;
  }
  // A held Space is a held button: its repeats press nothing more. Arrows repeat.
  if (!(event->isAutoRepeat() && *key == TCursorKey::Space))
    keys_.down(*key, ToShiftState(event->modifiers(), Qt::NoButton));
  event->accept();
}

void ImageWidget::keyReleaseEvent(QKeyEvent* event) {
  const auto key = ToCursorKey(event->key());
  if (!keys_.up || !key) {
    ModelMouseArea::keyReleaseEvent(event);
    return;
  }
  if (!event->isAutoRepeat()) keys_.up(*key, ToShiftState(event->modifiers(), Qt::NoButton));
  event->accept();
}

void ImageWidget::focusInEvent(QFocusEvent* event) {
  ModelMouseArea::focusInEvent(event);
  syncCursor();
}

void ImageWidget::focusOutEvent(QFocusEvent* event) {
  ModelMouseArea::focusOutEvent(event);
  // Space held as the focus goes is let go, as a button is when the pointer's window
  // loses it.
  if (keys_.up) keys_.up(TCursorKey::Space, 0);
  syncCursor();
}

QRegion DirtyRegion(const std::vector<DirtyRect>& rects) {
  QRegion region;
  for (const DirtyRect& d : rects)
    if (!d.empty()) region += QRect(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
  return region;
}

}  // namespace tessarin
