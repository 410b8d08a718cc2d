#pragma once
// Choosing the character under edit in the font map: a press with any button selects the
// cell's character.
#include "tools/Tool.h"

namespace tessarin {

class SelectTool final : public Tool {
 public:
  void press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;
};

// The character index of a font map cell: 32 a row, font 1 and its inverse forms above
// font 2 and its inverse forms.
constexpr int CharacterAt(Cell cell) { return cell.column + 32 * cell.row; }

}  // namespace tessarin
