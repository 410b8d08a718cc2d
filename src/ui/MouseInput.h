#pragma once
// Qt's mouse buttons and modifier keys in the model's terms.
#include <Qt>
#include <optional>

#include "core/Controls.h"

namespace tessarin {

// A pointer position in whole pixels: positions are fractional on scaled screens, and a
// point left of or above a widget must stay negative.
int ToPixel(qreal coordinate);

// Only the three buttons the model knows; others (back, forward) give nothing.
std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button);

// The modifier keys and the buttons held, as the model's shift state.
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

}  // namespace tessarin
