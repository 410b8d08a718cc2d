#pragma once
// What a pointer or a key brings to a picture: the button, the modifier keys and buttons
// held, and rectangles and points of cells or pixels.
#include <cstdint>

namespace tessarin {

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys and the mouse buttons held, as a set of flags.
using TShiftState = unsigned;
enum : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};

// The flag that says the button is held.
constexpr TShiftState ButtonFlag(TMouseButton button) {
  switch (button) {
    case TMouseButton::mbLeft: return ssLeft;
    case TMouseButton::mbRight: return ssRight;
    case TMouseButton::mbMiddle: return ssMiddle;
  }
  return 0;
}

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TRect&) const = default;
};

struct TPoint {
  int X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

}  // namespace tessarin
