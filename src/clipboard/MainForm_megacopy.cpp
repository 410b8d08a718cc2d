// MegaCopy: selecting rectangles of cells in the font map or the view, and pasting blocks
// into either with a preview that follows the pointer.
#include <algorithm>

#include "formats/ClipboardBlock.h"
#include "core/TMainForm.h"

namespace tessarin {

namespace {
constexpr int kFrameSize = 20;
constexpr int kOutOfSight = -30;

void PlaceFrame(TShape& frame, const TImage& image, int column, int row) {
  frame.Left = image.Left + 16 * column - 2;
  frame.Top = image.Top + 16 * row - 2;
}
}  // namespace

void TMainForm::SpeedButtonMegaCopyClick() {
  if (SpeedButtonMegaCopy.Down) {
    b_enterText.Enabled = true;
    i_ch.Visible = false;
    for (TAction* action : ActionListNormalModeOnly) action->Enabled = false;
    megaCopyStatus = TMegaCopyStatus::None;
    b_colorSwitch.Enabled = false;
    b_colorSwSetup.Enabled = false;
    return;
  }
  b_enterText.Enabled = false;
  i_ch.Visible = true;
  for (TAction* action : ActionListNormalModeOnly) action->Enabled = true;
  Shape1.Width = Shape1.Height = kFrameSize;
  Shape1.Visible = true;
  Shape1v.Visible = false;
  Shape2v.Width = Shape2v.Height = kFrameSize;
  SelectCell(selectedCharacterIndex & 511);
  RevalidateCharButtons();
}

void TMainForm::ResetMegaCopyStatus() {
  if (megaCopyStatus == TMegaCopyStatus::Selecting) {
    megaCopyStatus = TMegaCopyStatus::None;
    Shape1.Width = Shape1.Height = kFrameSize;
    Shape1v.Width = Shape1v.Height = kFrameSize;
    Shape1.Left = kOutOfSight;
    Shape1v.Left = kOutOfSight;
  } else if (megaCopyStatus == TMegaCopyStatus::Pasting) {
    megaCopyStatus = TMegaCopyStatus::Selected;
    Shape2.Visible = false;
    ImageMegacopy.Visible = false;
    Shape2v.Visible = false;
    ImageMegaCopyV.Visible = false;
  }
}

void TMainForm::EscapePressedExecute() {
  if (!MegaCopyOn()) return;
  if (megaCopyStatus == TMegaCopyStatus::Selecting || megaCopyStatus == TMegaCopyStatus::Pasting)
    ResetMegaCopyStatus();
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
  ImageMegacopy.Picture.fill(RegisterPixel(1));
  // A bad pair leaves the rest of the preview blank; the paste itself reports it.
  DrawChars(ImageMegacopy.Picture, block.data, block.chars, 0, 0, block.width, block.height, !gfx, 2);
  ImageMegaCopyV.Picture.copyFrom(ImageMegacopy.Picture);
  Shape2.Width = Shape2v.Width = width + 4;
  Shape2.Height = Shape2v.Height = height + 4;
}

void TMainForm::MegaCopyFontMouseDown(TMouseButton, TShiftState shift, int x, int y) {
  const int column = x / 16, row = y / 16;
  switch (megaCopyStatus) {
    case TMegaCopyStatus::None:
    case TMegaCopyStatus::Selected:
      if (!(shift & ssLeft)) return;
      copyRange.Left = column;
      copyRange.Top = row;
      PlaceFrame(Shape1, I_fn, column, row);
      Shape1.Width = Shape1.Height = kFrameSize;
      Shape1.Visible = true;
      Shape1v.Visible = false;
      megaCopyStatus = TMegaCopyStatus::Selecting;
      return;
    case TMegaCopyStatus::Selecting:
      return;
    case TMegaCopyStatus::Pasting:
      if (!MouseValidFont(x, y)) return;
      if ((shift & ssDouble) && (shift & ssRight)) {
        ResetMegaCopyStatus();
      } else if (shift & ssLeft) {
        copyTarget = {column, row};
        Add2UndoFullDifferenceScan();
        if (Clipboard_pasteBlock(false)) ResetMegaCopyStatus();
      }
      return;
  }
}

void TMainForm::MegaCopyViewMouseDown(TMouseButton, TShiftState shift, int x, int y) {
  const int column = x / 16, line = y / 16;
  switch (megaCopyStatus) {
    case TMegaCopyStatus::None:
    case TMegaCopyStatus::Selected:
      if (!(shift & ssLeft)) return;
      copyRange.Left = column;
      copyRange.Top = line;
      PlaceFrame(Shape1v, i_view, column, line);
      Shape1v.Width = Shape1v.Height = kFrameSize;
      Shape1v.Visible = true;
      Shape1.Visible = false;
      megaCopyStatus = TMegaCopyStatus::Selecting;
      return;
    case TMegaCopyStatus::Selecting:
      return;
    case TMegaCopyStatus::Pasting:
      if (!MouseValidView(x, y)) return;
      if ((shift & ssDouble) && (shift & ssRight)) {
        ResetMegaCopyStatus();
      } else if (shift & ssLeft) {
        copyTarget = {column, line};
        if (Clipboard_pasteBlock(true)) ResetMegaCopyStatus();
      }
      return;
  }
}

void TMainForm::MegaCopyMouseMove(bool inView, int x, int y) {
  const TImage& image = inView ? i_view : I_fn;
  const int column = x / 16, row = y / 16;
  if (megaCopyStatus == TMegaCopyStatus::Selecting) {
    // Left of or above the image the frame shrinks to its least on that side and goes on
    // following the pointer on the other, as the release there will complete it. Any cell
    // before the pressed one gives the least size; far-off points must not overflow.
    if (x >= image.Width || y >= image.Height) return;
    TShape& frame = inView ? Shape1v : Shape1;
    frame.Width = std::max(20, 16 * (std::max(column, -1) - copyRange.Left + 1) + 4);
    frame.Height = std::max(20, 16 * (std::max(row, -1) - copyRange.Top + 1) + 4);
    return;
  }
  if (megaCopyStatus != TMegaCopyStatus::Pasting) return;
  TShape& frame = inView ? Shape2v : Shape2;
  TImage& preview = inView ? ImageMegaCopyV : ImageMegacopy;
  const bool inside = x > -16 && y > -16 && x < image.Width && y < image.Height;
  const bool valid = inside && (inView ? MouseValidView(x, y) : MouseValidFont(x, y));
  if (!valid) {
    frame.Visible = false;
    preview.Visible = false;
    return;
  }
  PlaceFrame(frame, image, column, row);
  preview.Left = image.Left + 16 * column;
  preview.Top = image.Top + 16 * row;
  frame.Visible = true;
  preview.Visible = true;
  TShape& otherFrame = inView ? Shape2 : Shape2v;
  TImage& otherPreview = inView ? ImageMegacopy : ImageMegaCopyV;
  otherFrame.Visible = false;
  otherPreview.Visible = false;
}

void TMainForm::MegaCopyMouseUp(bool inView, int x, int y) {
  if (megaCopyStatus != TMegaCopyStatus::Selecting) return;
  const TImage& image = inView ? i_view : I_fn;
  // A release beyond the right or bottom edge leaves the drag going.
  if (x >= image.Width || y >= image.Height) return;
  const int column = x / 16, row = y / 16;
  copyRange.Bottom = row > copyRange.Top ? row : copyRange.Top;
  copyRange.Right = column > copyRange.Left ? column : copyRange.Left;
  megaCopyStatus = TMegaCopyStatus::Selected;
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
