#pragma once
// Drawing in the editing grid: the left button draws (the write mode decides between
// toggling and setting), the right clears, the middle changes nothing; a drag draws each
// cell it enters once per entry, and a press with Ctrl draws one pixel and starts none.
// A cell is a pixel of the character under edit: its column and row in the glyph.
#include <cstdint>

#include "tools/Tool.h"

namespace tessarin {

class DrawTool final : public Tool {
 public:
  void press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;
  void move(EditSession& session, Cell cell, TShiftState modifiers) override;
  void release(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;

  // The grid's cell drawn last, and the drag with the button that began it.
  std::int32_t clx = 0, cly = 0;
  bool clck = false;
  TMouseButton ButtonHeld = TMouseButton::mbLeft;
};

}  // namespace tessarin
