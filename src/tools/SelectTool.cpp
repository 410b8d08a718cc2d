/*
 * Has the host select the pressed cell's character: column 3, row 2 is 67.
 */
#include "tools/SelectTool.h"

namespace tessarin {

void SelectTool::press(EditSession& session, Cell cell, TMouseButton, TShiftState) {
  session.host.selectCharacter(CharacterAt(cell));
}

}  // namespace tessarin
