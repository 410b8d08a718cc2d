/*
 * Turns Qt mouse events into calls of the stored handlers, converting button, shift state and
 * position on the way. Presses and double clicks share one path. An event with no handler, or from
 * a button the model lacks, is ignored so that Qt offers it to the parent widget.
 */
#include "ui/ModelMouseArea.h"

#include <QMouseEvent>

#include "ui/MouseInput.h"

namespace tessarin {

ModelMouseArea::ModelMouseArea(QWidget* parent) : QWidget(parent) {}

void ModelMouseArea::setHandlers(MouseHandlers handlers) {
  handlers_ = std::move(handlers);
  // Without tracking, Qt sends moves only while a button is held.
  setMouseTracking(static_cast<bool>(handlers_.move));
}

void ModelMouseArea::setHoverHooks(std::function<void()> entered, std::function<void()> left) {
  entered_ = std::move(entered);
  left_ = std::move(left);
}

void ModelMouseArea::press(QMouseEvent* event, TShiftState extra) {
  const auto button = ToMouseButton(event->button());
  if (!handlers_.down || !button) {
    event->ignore();
    return;
  }
  // Qt already counts the pressed button in buttons(), so a plain left double click gives ssLeft |
  // ssDouble.
  const TShiftState shift = ToShiftState(event->modifiers(), event->buttons()) | extra;
  const QPoint at = PointerPixel(this, event);
  handlers_.down(*button, shift, at.x(), at.y());
}

void ModelMouseArea::mousePressEvent(QMouseEvent* event) { press(event, 0); }

void ModelMouseArea::mouseDoubleClickEvent(QMouseEvent* event) { press(event, ssDouble); }

void ModelMouseArea::mouseMoveEvent(QMouseEvent* event) {
  if (!handlers_.move) {
    event->ignore();
    return;
  }
  const QPoint at = PointerPixel(this, event);
  handlers_.move(ToShiftState(event->modifiers(), event->buttons()), at.x(), at.y());
}

void ModelMouseArea::mouseReleaseEvent(QMouseEvent* event) {
  const auto button = ToMouseButton(event->button());
  if (!handlers_.up || !button) {
    event->ignore();
    return;
  }
  const QPoint at = PointerPixel(this, event);
  // The released button has left buttons(): letting go of left alone passes mbLeft without ssLeft.
  handlers_.up(*button, ToShiftState(event->modifiers(), event->buttons()), at.x(), at.y());
}

void ModelMouseArea::enterEvent(QEnterEvent*) {
  if (entered_) entered_();
}

void ModelMouseArea::leaveEvent(QEvent*) {
  if (left_) left_();
}

}  // namespace tessarin
