#pragma once
// The keyboard's hand in a picture: the arrow keys move a cell cursor, and Space holds the
// left button there (Shift+Space the right) until it is let go, so a drag is Space held
// while the arrows move. The keys drive the picture's tool at the cursor's cell, as the
// mouse drives it at the cell under the pointer.
#include "tools/Tool.h"

namespace tessarin {

enum class TCursorKey { Left, Right, Up, Down, Space };

// The cell an arrow moves a cursor to, before it is kept within its grid; Space stays.
inline void StepCursor(TCursorKey key, int& column, int& row) {
  switch (key) {
    case TCursorKey::Left: --column; break;
    case TCursorKey::Right: ++column; break;
    case TCursorKey::Up: --row; break;
    case TCursorKey::Down: ++row; break;
    case TCursorKey::Space: break;
  }
}

struct KeyboardCursor {
  Cell cell;
  bool held = false;  // Space is down, holding `button` at the cursor
  TMouseButton button = TMouseButton::mbLeft;
};

// A picture as its cursor walks it: the cursor, the grid as it is now (a grid may have
// fewer cells than before, and the cursor then stands on the nearest), the tool its keys
// drive, and whether Shift+Space is the right button (where Shift+click has a meaning of
// its own, Shift goes with the left).
struct CursorPicture {
  KeyboardCursor& cursor;
  CellGrid grid;
  Tool& tool;
  bool shiftIsRightButton = true;
};

// The cursor's cell within the grid as it is now: where the ring shows, where Space
// presses and where an arrow steps from.
inline Cell CursorCell(const KeyboardCursor& cursor, const CellGrid& grid) { return grid.clamp(cursor.cell); }
void CursorKeyDown(const CursorPicture& picture, EditSession& session, TCursorKey key, TShiftState shift);
void CursorKeyUp(const CursorPicture& picture, EditSession& session, TCursorKey key, TShiftState shift);

}  // namespace tessarin
