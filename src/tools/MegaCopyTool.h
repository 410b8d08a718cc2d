#pragma once
// MegaCopy in a picture (the font map or the view): with nothing armed, a left press starts
// a rectangle, the moves size its frame and the release completes the selection; with a
// paste armed, the moves carry the target and its preview over the cells where the block
// fits, a left press pastes there and a right double click gives the paste up. A press in
// the font map also makes its cell the character under edit.
#include "tools/Tool.h"

namespace tessarin {

class MegaCopyTool final : public Tool {
 public:
  MegaCopyTool(Picture picture, CellGrid cells) : picture_(picture), cells_(cells) {}

  void press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;
  void move(EditSession& session, Cell cell, TShiftState modifiers) override;
  void release(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;

  // Ends a selection drag (nothing selected) or an armed paste (the selection stays).
  static void Reset(EditSession& session);
  // Whether a block of the selection's size placed with its first cell there stays within
  // the grid on the right and at the bottom.
  static bool Fits(const Selection& selection, const CellGrid& cells, Cell cell);

 private:
  Picture picture_;
  CellGrid cells_;
};

}  // namespace tessarin
