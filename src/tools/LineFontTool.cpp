/*
 * Flips a view line between its two fonts: 2 becomes 1, and whatever else is stored becomes 2.
 */
#include "tools/LineFontTool.h"

namespace tessarin {

void LineFontTool::press(EditSession& session, Cell cell, TMouseButton, TShiftState) {
  if (cell.row < 0 || cell.row >= kViewLines) return;
  Document& document = session.document;
  document.setLineFont(cell.row, document.lineFont(cell.row) == 2 ? 1 : 2);
}

}  // namespace tessarin
