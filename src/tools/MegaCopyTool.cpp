/*
 * Runs MegaCopy as a state machine whose status lives in the session, so tools for different
 * pictures share it. A left press moves None or Selected to Selecting, and a release within the
 * right and bottom edges moves that to Selected. While the status is Pasting, moves show the
 * target, and a completed paste or a right double click returns to Selected through Reset.
 */
#include "tools/MegaCopyTool.h"

#include <algorithm>

#include "tools/SelectTool.h"

namespace tessarin {

// Right and Bottom are inclusive, so the differences are the size less one: columns 4 to 7 in a
// grid of 32 give column < 29, and a block at 28 ends at 31. Negative cells pass, so callers check
// contains as well.
bool MegaCopyTool::Fits(const Selection& selection, const CellGrid& cells, Cell cell) {
  const TRect& r = selection.copyRange;
  return cell.column < cells.columns - (r.Right - r.Left) && cell.row < cells.rows - (r.Bottom - r.Top);
}

void MegaCopyTool::Reset(EditSession& session) {
  TMegaCopyStatus& status = session.megaCopy.megaCopyStatus;
  if (status == TMegaCopyStatus::Selecting) {
    status = TMegaCopyStatus::None;
    session.host.selectionCleared();
  } else if (status == TMegaCopyStatus::Pasting) {
    status = TMegaCopyStatus::Selected;
    // The status is shared, so the target may be showing in either picture; both are hidden.
    session.host.hidePasteTarget(Picture::FontMap);
    session.host.hidePasteTarget(Picture::View);
  }
}

void MegaCopyTool::press(EditSession& session, Cell cell, TMouseButton, TShiftState modifiers) {
  if (!cells_.contains(cell)) return;
  if (picture_ == Picture::FontMap) session.host.selectCharacter(CharacterAt(cell));
  MegaCopyState& state = session.megaCopy;
  switch (state.megaCopyStatus) {
    case TMegaCopyStatus::None:
    case TMegaCopyStatus::Selected:
      if (!(modifiers & ssLeft)) return;
      session.selection.picture = picture_;
      // Only the first corner is set here. Right and Bottom keep their earlier values until the
      // release, so the range is not usable while Selecting.
      session.selection.copyRange.Left = cell.column;
      session.selection.copyRange.Top = cell.row;
      state.megaCopyStatus = TMegaCopyStatus::Selecting;
      session.host.selectionStarted(picture_, cell);
      return;
    case TMegaCopyStatus::Selecting:
      return;
    case TMegaCopyStatus::Pasting:
      if (!Fits(session.selection, cells_, cell)) return;
      if ((modifiers & ssDouble) && (modifiers & ssRight)) {
        Reset(session);
      } else if (modifiers & ssLeft) {
        // Must be set before pasteBlock, which pastes at this cell.
        state.copyTarget = {cell.column, cell.row};
        if (session.host.pasteBlock(picture_)) Reset(session);
      }
      return;
  }
}

void MegaCopyTool::move(EditSession& session, Cell cell, TShiftState) {
  const TMegaCopyStatus status = session.megaCopy.megaCopyStatus;
  if (status == TMegaCopyStatus::Selecting) {
    // Left of or above the grid the frame shrinks to its least on that side and goes on
    // following the pointer on the other, as a release there completes the selection.
    // Far-off cells must not overflow.
    if (cell.column >= cells_.columns || cell.row >= cells_.rows) return;
    const TRect& r = session.selection.copyRange;
    // The spans can be zero or negative: a start at column 5 with the pointer at 2 gives -2, which
    // the host shows as one cell.
    session.host.selectionSpans(picture_, std::max(cell.column, -1) - r.Left + 1, std::max(cell.row, -1) - r.Top + 1);
    return;
  }
  if (status != TMegaCopyStatus::Pasting) return;
  if (cells_.contains(cell) && Fits(session.selection, cells_, cell))
    session.host.showPasteTarget(picture_, cell);
  else
    session.host.hidePasteTarget(picture_);
}

void MegaCopyTool::release(EditSession& session, Cell cell, TMouseButton, TShiftState) {
  if (session.megaCopy.megaCopyStatus != TMegaCopyStatus::Selecting) return;
  // A release beyond the right or bottom edge leaves the drag going.
  if (cell.column >= cells_.columns || cell.row >= cells_.rows) return;
  TRect& r = session.selection.copyRange;
  // A release above or left of the start collapses that side to one cell, so Right and Bottom
  // never fall below Left and Top.
  r.Bottom = std::max(cell.row, r.Top);
  r.Right = std::max(cell.column, r.Left);
  session.megaCopy.megaCopyStatus = TMegaCopyStatus::Selected;
}

}  // namespace tessarin
