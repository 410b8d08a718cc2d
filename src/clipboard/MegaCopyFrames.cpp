/*
 * Moves, sizes and shows the selection frames, paste target frames and previews of the two
 * pictures. A selection is first placed on one cell and then grows with the pointer, while a paste
 * has its block drawn by ShowBlock and is then only moved by ShowPasteTarget. Position, size and
 * visibility are set separately, so a call that changes one leaves the others as an earlier call
 * set them.
 */
#include "clipboard/MegaCopyFrames.h"

#include <algorithm>

#include "render/Renderer.h"

namespace tessarin {

namespace {
// One cell of 16 pixels with the 2 pixels that a frame lies outside it on either side.
constexpr int kFrameSize = 20;
// A frame 20 wide placed here ends at -10, left of the visible area.
constexpr int kOutOfSight = -30;

// A frame lies 2 pixels outside the cells it frames.
void Place(const MegaCopyPicture& p, TShape& frame, Cell cell) {
  frame.Left = p.image.Left + p.grid.left(cell) - 2;
  frame.Top = p.image.Top + p.grid.top(cell) - 2;
}
}  // namespace

void MegaCopyFrames::SelectionStarted(Picture picture, Cell first) {
  const MegaCopyPicture& p = Of(picture);
  Place(p, p.selectionFrame, first);
  p.selectionFrame.Width = p.selectionFrame.Height = kFrameSize;
  ShowSelection(picture);
}

void MegaCopyFrames::SelectionSpans(Picture picture, int columns, int rows) {
  TShape& frame = Of(picture).selectionFrame;
  // Three columns give 16 * 3 + 4 = 52 pixels; a span of 0 would give 4 and is raised to one cell.
  frame.Width = std::max(kFrameSize, 16 * columns + 4);
  frame.Height = std::max(kFrameSize, 16 * rows + 4);
}

// The frames are moved away rather than hidden, so Visible stays as ShowSelection left it.
// SelectionStarted gives the frame a position again.
void MegaCopyFrames::SelectionCleared() {
  for (TShape* frame : {&fontMap_.selectionFrame, &view_.selectionFrame}) {
    frame->Width = frame->Height = kFrameSize;
    frame->Left = kOutOfSight;
  }
}

void MegaCopyFrames::ShowSelection(Picture picture) {
  fontMap_.selectionFrame.Visible = picture == Picture::FontMap;
  view_.selectionFrame.Visible = picture == Picture::View;
}

void MegaCopyFrames::ShowPasteTarget(Picture picture, Cell target) {
  const MegaCopyPicture& p = Of(picture);
  Place(p, p.targetFrame, target);
  p.preview.Left = p.image.Left + p.grid.left(target);
  p.preview.Top = p.image.Top + p.grid.top(target);
  p.targetFrame.Visible = true;
  p.preview.Visible = true;
  HidePasteTarget(picture == Picture::View ? Picture::FontMap : Picture::View);
}

void MegaCopyFrames::HidePasteTarget(Picture picture) {
  const MegaCopyPicture& p = Of(picture);
  p.targetFrame.Visible = false;
  p.preview.Visible = false;
}

// The sizes are widened to 64 bits before the multiplication, so a huge declared size cannot
// overflow ahead of the clamp, and a negative one becomes 0.
void MegaCopyFrames::ShowBlock(const Document& document, const ClipboardBlock& block) {
  // The preview never grows beyond the view, whatever size the block declares.
  const int width = static_cast<int>(std::clamp<std::int64_t>(16 * static_cast<std::int64_t>(block.width), 0, kViewWidth));
  const int height = static_cast<int>(std::clamp<std::int64_t>(16 * static_cast<std::int64_t>(block.height), 0, kViewHeight));
  Canvas& picture = fontMap_.preview.Picture;
  for (TImage* preview : {&fontMap_.preview, &view_.preview}) {
    preview->Width = width;
    preview->Height = height;
  }
  picture.resize(width, height);
  // Filled before drawing, so that whatever the block's text does not cover shows the colour of
  // register 1 and nothing of the previous block.
  picture.fill(ToPixel(document.registerColor(1)));
  RenderBlockText(picture, block.data, block.chars, 0, 0, block.width, block.height, document.mode(), 2,
                  RegisterPixelsOf(document));
  // The block is drawn once, into the font map's preview, and copied, so both pictures show the
  // same.
  view_.preview.Picture.copyFrom(picture);
  for (TShape* frame : {&fontMap_.targetFrame, &view_.targetFrame}) {
    frame->Width = width + 4;
    frame->Height = height + 4;
  }
}

void MegaCopyFrames::ResetSizes() {
  fontMap_.selectionFrame.Width = fontMap_.selectionFrame.Height = kFrameSize;
  view_.targetFrame.Width = view_.targetFrame.Height = kFrameSize;
}

}  // namespace tessarin
