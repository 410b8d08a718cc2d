#pragma once
// Qt's mouse buttons and modifier keys in the model's terms.
#include <Qt>
#include <optional>

#include "core/Controls.h"

namespace tessarin {

// Only the three buttons the model knows; others (back, forward) give nothing.
std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button);

// The modifier keys and the buttons held, as the model's shift state.
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

}  // namespace tessarin
