#pragma once
// Qt's mouse buttons and modifier keys in the model's terms.
#include <QPoint>
#include <Qt>
#include <optional>

#include "core/Controls.h"

class QDropEvent;
class QMouseEvent;
class QWidget;

namespace tessarin {

// A pointer position in whole pixels: positions are fractional on scaled screens, and a
// point left of or above a widget must stay negative.
int ToPixel(qreal coordinate);

// The pointer's position in the widget's pixels: the logical pixel whose device pixels
// hold the pointer. On a scaled screen the toolkit hands a widget its position rounded to
// whole logical points (device x 195 at a scale of 2, logical 97.5, comes as 98 though it
// lies on logical pixel 97); the event's position in its window is still the unrounded
// device position divided by the scale, and is taken instead.
QPoint PointerPixel(const QWidget* widget, const QMouseEvent* event);

// The same for a drop: it lands where the pointer is let go. A drop's own point is the
// last one the program it comes from reported, rounded to whole logical points on a scaled
// screen, so on an X display the pointer's device pixel is asked of the server; elsewhere
// (another display system, a drop made by a test) the drop keeps its own point.
QPoint DropPixel(const QWidget* widget, const QDropEvent* event);

// Only the three buttons the model knows; others (back, forward) give nothing.
std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button);

// The modifier keys and the buttons held, as the model's shift state.
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

}  // namespace tessarin
