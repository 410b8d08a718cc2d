/*
 * Paints or picks view cells. The press does the work and records the cell, and a move into a
 * different cell goes back through press, so both follow one path.
 */
#include "tools/PaintTool.h"

namespace tessarin {

namespace {
constexpr CellGrid kView{kViewColumns, kViewLines};  // cells only
}  // namespace

int CharacterShownAt(const Document& document, Cell cell) {
  return document.cell(cell.column, cell.row) + (document.lineFont(cell.row) == 2 ? 256 : 0);
}

void PaintTool::press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) {
  if (!kView.contains(cell)) return;
  clckv = !(modifiers & ssCtrl);
  clxv = cell.column;
  clyv = cell.row;
  if (button == TMouseButton::mbLeft)
    session.document.setCell(cell.column, cell.row, static_cast<Byte>(session.selectedCharacterIndex % 256));
  else if (button == TMouseButton::mbRight)
    session.host.selectCharacter(CharacterShownAt(session.document, cell));
}

void PaintTool::move(EditSession& session, Cell cell, TShiftState) {
  // Passes the left button and no modifiers, so a drag begun with the right button paints the
  // character just picked, and the missing Ctrl flag keeps clckv set.
  if (clckv && kView.contains(cell) && (cell.column != clxv || cell.row != clyv))
    press(session, cell, TMouseButton::mbLeft, 0);
}

void PaintTool::release(EditSession&, Cell, TMouseButton, TShiftState) { clckv = false; }

}  // namespace tessarin
