#pragma once
// Qt's mouse buttons and modifier keys in the model's terms.
#include <QPoint>
#include <Qt>
#include <optional>

#include "core/Controls.h"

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

// Only the three buttons the model knows; others (back, forward) give nothing.
std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button);

// The modifier keys and the buttons held, as the model's shift state.
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

}  // namespace tessarin
