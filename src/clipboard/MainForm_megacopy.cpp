// MegaCopy: selecting rectangles of cells in the font map or the view, and pasting blocks
// into either with a preview that follows the pointer.
#include <algorithm>

#include "core/TMainForm.h"
#include "formats/ClipboardBlock.h"

namespace tessarin {

namespace {
constexpr int kFrameSize = 20;
constexpr int kOutOfSight = -30;

void PlaceFrame(TShape& frame, const TImage& image, int column, int row) {
  frame.Left = image.Left + 16 * column - 2;
  frame.Top = image.Top + 16 * row - 2;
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
    megaCopy.megaCopyStatus = TMegaCopyStatus::None;
    EnableRecolour(false);
    return;
  }
  b_enterText.Enabled = false;
  i_ch.Visible = true;
  for (TAction* action : ActionListNormalModeOnly) action->Enabled = true;
  Shape1.Width = Shape1.Height = kFrameSize;
  Shape1.Visible = true;
  Shape1v.Visible = false;
  Shape2v.Width = Shape2v.Height = kFrameSize;
  SelectCharacter(selectedCharacterIndex);
  RevalidateCharButtons();
}

void TMainForm::ResetMegaCopyStatus() {
  if (megaCopy.megaCopyStatus == TMegaCopyStatus::Selecting) {
    megaCopy.megaCopyStatus = TMegaCopyStatus::None;
    Shape1.Width = Shape1.Height = kFrameSize;
    Shape1v.Width = Shape1v.Height = kFrameSize;
    Shape1.Left = kOutOfSight;
    Shape1v.Left = kOutOfSight;
  } else if (megaCopy.megaCopyStatus == TMegaCopyStatus::Pasting) {
    megaCopy.megaCopyStatus = TMegaCopyStatus::Selected;
    Shape2.Visible = false;
    ImageMegacopy.Visible = false;
    Shape2v.Visible = false;
    ImageMegaCopyV.Visible = false;
  }
}

void TMainForm::EscapePressedExecute() {
  if (!MegaCopyOn()) return;
  if (megaCopy.megaCopyStatus == TMegaCopyStatus::Selecting || megaCopy.megaCopyStatus == TMegaCopyStatus::Pasting)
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
  ImageMegacopy.Picture.fill(ToPixel(document.registerColor(1)));
  // A bad pair leaves the rest of the preview blank; the paste itself reports it.
  DrawChars(ImageMegacopy.Picture, block.data, block.chars, 0, 0, block.width, block.height, document.mode(), 2);
  ImageMegaCopyV.Picture.copyFrom(ImageMegacopy.Picture);
  Shape2.Width = Shape2v.Width = width + 4;
  Shape2.Height = Shape2v.Height = height + 4;
}

void TMainForm::MegaCopyFontMouseDown(TMouseButton, TShiftState shift, int x, int y) {
  const int column = x / 16, row = y / 16;
  switch (megaCopy.megaCopyStatus) {
    case TMegaCopyStatus::None:
    case TMegaCopyStatus::Selected:
      if (!(shift & ssLeft)) return;
      megaCopy.copyRange.Left = column;
      megaCopy.copyRange.Top = row;
      PlaceFrame(Shape1, I_fn, column, row);
      Shape1.Width = Shape1.Height = kFrameSize;
      Shape1.Visible = true;
      Shape1v.Visible = false;
      megaCopy.megaCopyStatus = TMegaCopyStatus::Selecting;
      return;
    case TMegaCopyStatus::Selecting:
      return;
    case TMegaCopyStatus::Pasting:
      if (!MouseValidFont(x, y)) return;
      if ((shift & ssDouble) && (shift & ssRight)) {
        ResetMegaCopyStatus();
      } else if (shift & ssLeft) {
        megaCopy.copyTarget = {column, row};
        // Changes still pending and the paste become separate steps.
        Add2UndoFullDifferenceScan();
        if (Clipboard_pasteBlock(false)) ResetMegaCopyStatus();
      }
      return;
  }
}

void TMainForm::MegaCopyViewMouseDown(TMouseButton, TShiftState shift, int x, int y) {
  const int column = x / 16, line = y / 16;
  switch (megaCopy.megaCopyStatus) {
    case TMegaCopyStatus::None:
    case TMegaCopyStatus::Selected:
      if (!(shift & ssLeft)) return;
      megaCopy.copyRange.Left = column;
      megaCopy.copyRange.Top = line;
      PlaceFrame(Shape1v, i_view, column, line);
      Shape1v.Width = Shape1v.Height = kFrameSize;
      Shape1v.Visible = true;
      Shape1.Visible = false;
      megaCopy.megaCopyStatus = TMegaCopyStatus::Selecting;
      return;
    case TMegaCopyStatus::Selecting:
      return;
    case TMegaCopyStatus::Pasting:
      if (!MouseValidView(x, y)) return;
      if ((shift & ssDouble) && (shift & ssRight)) {
        ResetMegaCopyStatus();
      } else if (shift & ssLeft) {
        megaCopy.copyTarget = {column, line};
        if (Clipboard_pasteBlock(true)) ResetMegaCopyStatus();
      }
      return;
  }
}

void TMainForm::MegaCopyMouseMove(bool inView, int x, int y) {
  const TImage& image = inView ? i_view : I_fn;
  const int column = x / 16, row = y / 16;
  if (megaCopy.megaCopyStatus == TMegaCopyStatus::Selecting) {
    // Left of or above the image the frame shrinks to its least on that side and goes on
    // following the pointer on the other, as the release there will complete it. Any cell
    // before the pressed one gives the least size; far-off points must not overflow.
    if (x >= image.Width || y >= image.Height) return;
    TShape& frame = inView ? Shape1v : Shape1;
    frame.Width = std::max(20, 16 * (std::max(column, -1) - megaCopy.copyRange.Left + 1) + 4);
    frame.Height = std::max(20, 16 * (std::max(row, -1) - megaCopy.copyRange.Top + 1) + 4);
    return;
  }
  if (megaCopy.megaCopyStatus != TMegaCopyStatus::Pasting) return;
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
  if (megaCopy.megaCopyStatus != TMegaCopyStatus::Selecting) return;
  const TImage& image = inView ? i_view : I_fn;
  // A release beyond the right or bottom edge leaves the drag going.
  if (x >= image.Width || y >= image.Height) return;
  const int column = x / 16, row = y / 16;
  megaCopy.copyRange.Bottom = row > megaCopy.copyRange.Top ? row : megaCopy.copyRange.Top;
  megaCopy.copyRange.Right = column > megaCopy.copyRange.Left ? column : megaCopy.copyRange.Left;
  megaCopy.megaCopyStatus = TMegaCopyStatus::Selected;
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
