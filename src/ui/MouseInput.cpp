#include "ui/MouseInput.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace tessarin {

namespace {
// The logical pixel of the widget whose device pixels hold a point of its window, given in
// the window's logical coordinates, unrounded (a hair's allowance for the division): the
// device pixel the point lies in, whose middle tells the logical pixel.
QPointF InDevicePixel(const QWidget* widget, QPointF inWindow) {
  const QWidget* top = widget->window();
  const QWindow* window = top->windowHandle();
  const qreal ratio = window ? window->devicePixelRatio() : 1.0;
  const QPointF device = inWindow * ratio;
  const QPointF middle(std::floor(device.x() + 1e-6) + 0.5, std::floor(device.y() + 1e-6) + 0.5);
  return middle / ratio - QPointF(widget->mapTo(top, QPoint(0, 0)));
}

QPoint Whole(QPointF point) { return QPoint(ToPixel(point.x()), ToPixel(point.y())); }

// The pointer's device pixel in the window, asked of the X server, in the window's logical
// coordinates; nothing off an X display.
std::optional<QPointF> PointerOnDisplay(const QWidget* top) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  const QWindow* window = top->windowHandle();
  if (!x11 || !x11->connection() || !window) return std::nullopt;
  xcb_connection_t* connection = x11->connection();
  const xcb_query_pointer_cookie_t cookie = xcb_query_pointer(connection, static_cast<xcb_window_t>(window->winId()));
  const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
      xcb_query_pointer_reply(connection, cookie, nullptr), &std::free);
  if (!reply || !reply->same_screen) return std::nullopt;
  return QPointF(reply->win_x + 0.5, reply->win_y + 0.5) / window->devicePixelRatio();
}
}  // namespace

QPoint PointerPixel(const QWidget* widget, const QMouseEvent* event) {
  // The window's position of a mouse event is the device position divided by the scale,
  // as the X server gave it; an event made without one (a synthesised one) keeps its own.
  const QPointF exact = InDevicePixel(widget, event->scenePosition());
  const QPointF own = event->position();
  const bool agrees = std::abs(exact.x() - own.x()) <= 1 && std::abs(exact.y() - own.y()) <= 1;
  return Whole(agrees ? exact : own);
}

QPoint DropPixel(const QWidget* widget, const QDropEvent* event) {
  if (const auto pointer = PointerOnDisplay(widget->window())) return Whole(InDevicePixel(widget, *pointer));
  return Whole(event->position());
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
