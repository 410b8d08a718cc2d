#include "ui/MouseInput.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace tessarin {
QPoint PointerPixel(const QWidget* widget, const QMouseEvent* event) {
  const QWidget* top = widget->window();
  const QWindow* window = top->windowHandle();
  const qreal ratio = window ? window->devicePixelRatio() : 1.0;
  // The window's position of the event is the device position divided by the scale, as
  // the X server gave it; the device pixel under the pointer is the one it lies in (a
  // hair's allowance for the division), and its middle tells the logical pixel.
  const QPointF device = event->scenePosition() * ratio;
  const QPointF middle(std::floor(device.x() + 1e-6) + 0.5, std::floor(device.y() + 1e-6) + 0.5);
  const QPointF exact = middle / ratio - QPointF(widget->mapTo(top, QPoint(0, 0)));
  // An event made without a window position (a synthesised one) keeps its own.
  const QPointF position = event->position();
  const bool agrees = std::abs(exact.x() - position.x()) <= 1 && std::abs(exact.y() - position.y()) <= 1;
  return agrees ? QPoint(ToPixel(exact.x()), ToPixel(exact.y())) : QPoint(ToPixel(position.x()), ToPixel(position.y()));
}

int ToPixel(qreal coordinate) { return static_cast<int>(std::floor(coordinate)); }

std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return TMouseButton::mbLeft;
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return std::nullopt;
  }
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}

}  // namespace tessarin
