// MegaCopy: selecting rectangles of cells in the font map or the view, and pasting blocks
// into either with a preview that follows the pointer.
#include "core/TMainForm.h"
#include "formats/ClipboardBlock.h"

namespace tessarin {

// The button's state is set first because the overload without arguments reads it to choose
// between entering and leaving.
void TMainForm::SpeedButtonMegaCopyClick(bool down) {
  SpeedButtonMegaCopy.Down = down;
  SpeedButtonMegaCopyClick();
}

void TMainForm::SpeedButtonMegaCopyClick() {
  const RepaintWhenDone repaint(*this);
  if (SpeedButtonMegaCopy.Down) {
    b_enterText.Enabled = true;
    i_ch.Visible = false;
    for (TAction* action : ActionListNormalModeOnly) action->Enabled = false;
    session.megaCopy.megaCopyStatus = TMegaCopyStatus::None;
    EnableRecolour(false);
    return;
  }
  b_enterText.Enabled = false;
  i_ch.Visible = true;
  for (TAction* action : ActionListNormalModeOnly) action->Enabled = true;
  // Leaving puts the frames back to one cell, and the session and the frames are both told that
  // the selection lies in the font map. The two records have to agree, as copying reads the
  // session while the screen shows the frames.
  megaCopyFrames_.ResetSizes();
  session.selection.picture = Picture::FontMap;
  megaCopyFrames_.ShowSelection(Picture::FontMap);
  SelectCharacter(selectedCharacterIndex);
  RevalidateCharButtons();
}

void TMainForm::ResetMegaCopyStatus() { MegaCopyTool::Reset(session); }

void TMainForm::EscapePressedExecute() {
  if (!MegaCopyOn()) return;
  const TMegaCopyStatus status = session.megaCopy.megaCopyStatus;
  // A finished selection (Selected) survives Escape, and Clipboard_copyBlock needs that status in
  // MegaCopy. Only a drag or a paste under way is given up.
  if (status == TMegaCopyStatus::Selecting || status == TMegaCopyStatus::Pasting) ResetMegaCopyStatus();
}

// Redraws the preview from what the clipboard holds now; b_pstClick calls it before it turns to
// Pasting. Text that does not parse leaves the earlier preview as it was, without a message, since
// the paste reports it.
void TMainForm::RevalidateClipboard() {
  if (!MegaCopyOn()) return;
  ClipboardBlock block;
  if (ParseClipboardBlock(platform_.clipboardText(), block)) megaCopyFrames_.ShowBlock(document, block);
}

// ---- what MegaCopy's tools show ----

void TMainForm::Host::selectionStarted(Picture picture, Cell first) {
  form_.megaCopyFrames_.SelectionStarted(picture, first);
}

void TMainForm::Host::selectionSpans(Picture picture, int columns, int rows) {
  form_.megaCopyFrames_.SelectionSpans(picture, columns, rows);
}

void TMainForm::Host::selectionCleared() { form_.megaCopyFrames_.SelectionCleared(); }

void TMainForm::Host::showPasteTarget(Picture picture, Cell target) {
  form_.megaCopyFrames_.ShowPasteTarget(picture, target);
}

void TMainForm::Host::hidePasteTarget(Picture picture) { form_.megaCopyFrames_.HidePasteTarget(picture); }

// False means that a bad hex pair stopped the paste part way, with the cells before it already
// written. Clipboard text that does not parse at all is reported too but still gives true.
bool TMainForm::Host::pasteBlock(Picture into) {
  if (into == Picture::View) return form_.Clipboard_pasteBlock(true);
  // Changes still pending and the paste become separate steps.
  form_.Add2UndoFullDifferenceScan();
  return form_.Clipboard_pasteBlock(false);
}

// The event counts x and y from ImageMegacopy's corner, while I_fnMouseDown expects them from
// I_fn's. With the corners at Left 116 and 100, an x of 3 becomes 19.
void TMainForm::ImageMegacopyMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  I_fnMouseDown(button, shift, x + ImageMegacopy.Left - I_fn.Left, y + ImageMegacopy.Top - I_fn.Top);
}
void TMainForm::ImageMegacopyMouseMove(TShiftState shift, int x, int y) {
  I_fnMouseMove(shift, x + ImageMegacopy.Left - I_fn.Left, y + ImageMegacopy.Top - I_fn.Top);
}
// The same shift for the view, so a press on the image lying over it acts on the cell beneath.
void TMainForm::ImageMegaCopyVMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  i_viewMouseDown(button, shift, x + ImageMegaCopyV.Left - i_view.Left, y + ImageMegaCopyV.Top - i_view.Top);
}
void TMainForm::ImageMegaCopyVMouseMove(TShiftState shift, int x, int y) {
  i_viewMouseMove(shift, x + ImageMegaCopyV.Left - i_view.Left, y + ImageMegaCopyV.Top - i_view.Top);
}

}  // namespace tessarin
