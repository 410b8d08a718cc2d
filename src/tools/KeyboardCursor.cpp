#include "tools/KeyboardCursor.h"

namespace tessarin {

namespace {
// Ctrl and Alt go with the button as with the mouse; Shift too where it is no button.
TShiftState KeysWithButton(const CursorPicture& picture, TShiftState shift) {
  return shift & (picture.shiftIsRightButton ? ssCtrl | ssAlt : ssCtrl | ssAlt | ssShift);
}
}  // namespace

void CursorKeyDown(const CursorPicture& picture, EditSession& session, TCursorKey key, TShiftState shift) {
  KeyboardCursor& cursor = picture.cursor;
  Cell cell = CursorCell(cursor, picture.grid);
  const TShiftState keys = KeysWithButton(picture, shift);
  if (key == TCursorKey::Space) {
    if (cursor.held) return;
    cursor.cell = picture.grid.clamp(cell);
    cursor.held = true;
    cursor.button = picture.shiftIsRightButton && (shift & ssShift) ? TMouseButton::mbRight : TMouseButton::mbLeft;
    // The press may show a modal window, whose opening lets the key go (the picture loses
    // the focus): the cursor is not touched after it.
    picture.tool.press(session, cell, cursor.button, keys | ButtonFlag(cursor.button));
    return;
  }
  StepCursor(key, cell.column, cell.row);
  cursor.cell = picture.grid.clamp(cell);
  picture.tool.move(session, cursor.cell, keys | (cursor.held ? ButtonFlag(cursor.button) : 0));
}

void CursorKeyUp(const CursorPicture& picture, EditSession& session, TCursorKey key, TShiftState shift) {
  KeyboardCursor& cursor = picture.cursor;
  if (key != TCursorKey::Space || !cursor.held) return;
  cursor.held = false;
  picture.tool.release(session, CursorCell(cursor, picture.grid), cursor.button, shift & (ssCtrl | ssAlt));
}

}  // namespace tessarin
