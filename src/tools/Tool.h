#pragma once
// A tool: what a picture does with a press, the pointer's moves and the release, each at a
// cell of the picture's grid. The mouse and the keyboard cursor drive the same tools; the
// cell may lie beyond the grid (a drag carried off the picture), and each tool says what
// that means for it. `modifiers` holds the keys and the buttons held, as the mouse gives
// them.
#include "tools/CellGrid.h"
#include "tools/EditSession.h"
#include "tools/Input.h"

namespace tessarin {

class Tool {
 public:
  virtual void press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) = 0;
  virtual void move(EditSession&, Cell, TShiftState) {}
  virtual void release(EditSession&, Cell, TMouseButton, TShiftState) {}

 protected:
  Tool() = default;
  Tool(const Tool&) = default;
  Tool& operator=(const Tool&) = default;
  ~Tool() = default;
};

}  // namespace tessarin
