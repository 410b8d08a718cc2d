#pragma once
// A character as the status line and the keyboard cursors name it.
#include <string>

#include "base/Hex.h"

namespace tessarin {

// "Font 2 $2C #44": the number within its font (the inverse forms 128 to 255).
inline std::string CharacterName(int characterIndex) {
  const int index = characterIndex & 511;
  const int n = index % 256;
  return "Font " + std::to_string(index < 256 ? 1 : 2) + " $" + Hex2(static_cast<std::uint8_t>(n)) + " #" + std::to_string(n);
}

}  // namespace tessarin
