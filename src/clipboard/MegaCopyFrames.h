#pragma once
// What MegaCopy shows over the font map and the view: the selection's frame (red), the
// paste's target frame (blue) and the preview of the block that follows the pointer. The
// tools say what happens; this puts the frames and previews where it shows.
#include "core/Controls.h"
#include "document/Document.h"
#include "formats/ClipboardBlock.h"
#include "tools/EditSession.h"

namespace tessarin {

// A picture MegaCopy works in, with its grid, frames and preview.
struct MegaCopyPicture {
  const TImage& image;
  CellGrid grid;
  TShape& selectionFrame;
  TShape& targetFrame;
  TImage& preview;
};

class MegaCopyFrames {
 public:
  MegaCopyFrames(MegaCopyPicture fontMap, MegaCopyPicture view) : fontMap_(fontMap), view_(view) {}

  // The selection's frame around the cell, one cell large; then spanning so many cells from
  // the selection's first one (one at least shows); then both out of sight.
  void SelectionStarted(Picture picture, Cell first);
  void SelectionSpans(Picture picture, int columns, int rows);
  void SelectionCleared();
  // The selection's frame shows in the picture it lies in, and only there.
  void ShowSelection(Picture picture);
  // The paste's target frame and preview at the cell (the other picture's hidden), or hidden.
  void ShowPasteTarget(Picture picture, Cell target);
  void HidePasteTarget(Picture picture);
  // The preview and the target frames sized for the block and drawn; a bad pair leaves the
  // rest of the preview blank (the paste itself reports it).
  void ShowBlock(const Document& document, const ClipboardBlock& block);
  // The frames one cell large again, as outside MegaCopy.
  void ResetSizes();

 private:
  const MegaCopyPicture& Of(Picture picture) const { return picture == Picture::View ? view_ : fontMap_; }

  MegaCopyPicture fontMap_;
  MegaCopyPicture view_;
};

}  // namespace tessarin
