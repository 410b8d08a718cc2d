// MegaCopy: selecting rectangles of cells in the font map or the view, and pasting blocks
// into either with a preview that follows the pointer.
#include <algorithm>

#include "core/TMainForm.h"
#include "formats/ClipboardBlock.h"

namespace tessarin {

namespace {
constexpr int kFrameSize = 20;
constexpr int kOutOfSight = -30;

// A picture MegaCopy works in, with its frames and preview.
struct MegaCopyPicture {
  const TImage& image;
  const CellGrid& grid;
  TShape& selectionFrame;
  TShape& targetFrame;
  TImage& preview;

  // A frame lies 2 pixels outside the cells it frames.
  void place(TShape& frame, Cell cell) const {
    frame.Left = image.Left + grid.left(cell) - 2;
    frame.Top = image.Top + grid.top(cell) - 2;
  }
};

MegaCopyPicture PictureOf(TMainForm& f, Picture picture) {
  if (picture == Picture::View) return {f.i_view, kViewGrid, f.Shape1v, f.Shape2v, f.ImageMegaCopyV};
  return {f.I_fn, kFontMapGrid, f.Shape1, f.Shape2, f.ImageMegacopy};
}
}  // namespace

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
  Shape1.Width = Shape1.Height = kFrameSize;
  session.selection.picture = Picture::FontMap;
  ShowSelectionFrames();
  Shape2v.Width = Shape2v.Height = kFrameSize;
  SelectCharacter(selectedCharacterIndex);
  RevalidateCharButtons();
}

void TMainForm::ResetMegaCopyStatus() { MegaCopyTool::Reset(session); }

void TMainForm::EscapePressedExecute() {
  if (!MegaCopyOn()) return;
  const TMegaCopyStatus status = session.megaCopy.megaCopyStatus;
  if (status == TMegaCopyStatus::Selecting || status == TMegaCopyStatus::Pasting) ResetMegaCopyStatus();
}

void TMainForm::ShowSelectionFrames() {
  Shape1.Visible = session.selection.picture == Picture::FontMap;
  Shape1v.Visible = session.selection.picture == Picture::View;
}

void TMainForm::RevalidateClipboard() {
  if (!MegaCopyOn()) return;
  ClipboardBlock block;
  if (!ParseClipboardBlock(platform.clipboardText(), block)) return;
  // The preview never grows beyond the view, whatever size the block declares.
  const int width = static_cast<int>(std::clamp<std::int64_t>(16 * static_cast<std::int64_t>(block.width), 0, 640));
  const int height = static_cast<int>(std::clamp<std::int64_t>(16 * static_cast<std::int64_t>(block.height), 0, 416));
  ImageMegacopy.Width = ImageMegaCopyV.Width = width;
  ImageMegacopy.Height = ImageMegaCopyV.Height = height;
  ImageMegacopy.Picture.resize(width, height);
  ImageMegacopy.Picture.fill(ToPixel(document.registerColor(1)));
  // A bad pair leaves the rest of the preview blank; the paste itself reports it.
  DrawChars(ImageMegacopy.Picture, block.data, block.chars, 0, 0, block.width, block.height, document.mode(), 2);
  ImageMegaCopyV.Picture.copyFrom(ImageMegacopy.Picture);
  Shape2.Width = Shape2v.Width = width + 4;
  Shape2.Height = Shape2v.Height = height + 4;
}

// ---- what MegaCopy's tools show ----

void TMainForm::Host::selectionStarted(Picture picture, Cell first) {
  const MegaCopyPicture p = PictureOf(form_, picture);
  p.place(p.selectionFrame, first);
  p.selectionFrame.Width = p.selectionFrame.Height = kFrameSize;
  form_.ShowSelectionFrames();
}

void TMainForm::Host::selectionSpans(Picture picture, int columns, int rows) {
  TShape& frame = PictureOf(form_, picture).selectionFrame;
  frame.Width = std::max(kFrameSize, 16 * columns + 4);
  frame.Height = std::max(kFrameSize, 16 * rows + 4);
}

void TMainForm::Host::selectionCleared() {
  for (TShape* frame : {&form_.Shape1, &form_.Shape1v}) {
    frame->Width = frame->Height = kFrameSize;
    frame->Left = kOutOfSight;
  }
}

void TMainForm::Host::showPasteTarget(Picture picture, Cell target) {
  const MegaCopyPicture p = PictureOf(form_, picture);
  p.place(p.targetFrame, target);
  p.preview.Left = p.image.Left + p.grid.left(target);
  p.preview.Top = p.image.Top + p.grid.top(target);
  p.targetFrame.Visible = true;
  p.preview.Visible = true;
  hidePasteTarget(picture == Picture::View ? Picture::FontMap : Picture::View);
}

void TMainForm::Host::hidePasteTarget(Picture picture) {
  const MegaCopyPicture p = PictureOf(form_, picture);
  p.targetFrame.Visible = false;
  p.preview.Visible = false;
}

bool TMainForm::Host::pasteBlock(Picture into) {
  if (into == Picture::View) return form_.Clipboard_pasteBlock(true);
  // Changes still pending and the paste become separate steps.
  form_.Add2UndoFullDifferenceScan();
  return form_.Clipboard_pasteBlock(false);
}

void TMainForm::ImageMegacopyMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  I_fnMouseDown(button, shift, x + ImageMegacopy.Left - I_fn.Left, y + ImageMegacopy.Top - I_fn.Top);
}
void TMainForm::ImageMegacopyMouseMove(TShiftState shift, int x, int y) {
  I_fnMouseMove(shift, x + ImageMegacopy.Left - I_fn.Left, y + ImageMegacopy.Top - I_fn.Top);
}
void TMainForm::ImageMegaCopyVMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  i_viewMouseDown(button, shift, x + ImageMegaCopyV.Left - i_view.Left, y + ImageMegaCopyV.Top - i_view.Top);
}
void TMainForm::ImageMegaCopyVMouseMove(TShiftState shift, int x, int y) {
  i_viewMouseMove(shift, x + ImageMegaCopyV.Left - i_view.Left, y + ImageMegaCopyV.Top - i_view.Top);
}

}  // namespace tessarin
