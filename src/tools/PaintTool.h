#pragma once
// Painting in the view: the left button places the character under edit in a cell (its
// font dropped: the line's font decides the glyph), the right picks the cell's character
// and makes it the one under edit; a drag places it in each further cell the pointer
// enters, whichever button began it, and a press with Ctrl acts once and starts none.
#include <cstdint>

#include "tools/Tool.h"

namespace tessarin {

class PaintTool final : public Tool {
 public:
  void press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;
  void move(EditSession& session, Cell cell, TShiftState modifiers) override;
  void release(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;

  // The cell handled last, and whether a drag is going on.
  std::int32_t clxv = 0, clyv = 0;
  bool clckv = false;
};

// The character index a view cell shows: its code in the line's font.
int CharacterShownAt(const Document& document, Cell cell);

}  // namespace tessarin
