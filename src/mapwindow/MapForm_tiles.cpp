// The tile strip and its edits of the tile set, the row-font strip, and the map stored as
// cells.
#include <algorithm>
#include <cstdio>

#include "mapwindow/TMapForm.h"

namespace tessarin {

// ---- the tile strip and the row-font strip ----

void TMapForm::TilesMouseDown(TMouseButton button, TShiftState, int x, int) {
  // Only the brush changes, not the document, so there is no ActionDone and the strip and actions
  // are refreshed directly. A negative x must stop here: -10 / 68 is 0 and would pick the first
  // tile shown.
  if (button != TMouseButton::mbLeft || x < 0) return;
  const int tile = firstTile_ + x / kTileSlot;
  if (tile >= document.map().tileCount()) return;
  toolState.brush = {true, tile};
  DrawTiles();
  UpdateActions();
}

void TMapForm::TilesMouseWheel(int wheelDelta) {
  // A wheel notch is 120, and a positive turn goes back towards tile 0. The inner max keeps the
  // upper bound at 0 for an empty set, since clamp needs its bounds in order.
  firstTile_ = std::clamp(firstTile_ - wheelDelta / 120, 0, std::max(0, document.map().tileCount() - 1));
  DrawTiles();
}

void TMapForm::Tile_replaceExecute() {
  const ActionDone done(*this);
  const Map& map = document.map();
  const MapRect& block = toolState.selection;
  // An empty selection fails here too, as a tile is at least one cell each way.
  if (selectedTile() < 0 || block.width != map.tileWidth() || block.height != map.tileHeight()) {
    main.messages_.ShowWarning("Select a block of " + std::to_string(map.tileWidth()) + " x " + std::to_string(map.tileHeight()) +
                     " cells with the rectangle, and a tile in the strip, to replace the tile's cells with the block's.");
    return;
  }
  const MapOutcome outcome = document.editMap().replaceTile(selectedTile(), document.map().block(block).cells);
  if (!outcome) main.messages_.ShowWarning(outcome.problem);
}

void TMapForm::Tile_deleteExecute() {
  const ActionDone done(*this);
  const int tile = selectedTile();
  if (tile < 0) return;
  // Tried first without a replacement; only if that is refused and another tile exists is the user
  // asked for one.
  MapOutcome outcome = document.editMap().deleteTile(tile);
  if (!outcome && document.map().tileCount() > 1) {
    // It stands on the map: another tile takes its places.
    const int other = tile > 0 ? tile - 1 : 1;
    const auto answer = main.platform_.inputBox(
        "Delete tile", "Tile " + std::to_string(tile) + " stands on the map. The tile that takes its places:",
        std::to_string(other));
    if (!answer) return;
    int replacement = -1;
    if (std::sscanf(answer->c_str(), "%d", &replacement) != 1) replacement = -1;
    outcome = document.editMap().deleteTile(tile, replacement);
  }
  if (!outcome) {
    main.messages_.ShowWarning(outcome.problem);
    return;
  }
  if (document.map().tileCount() == 0)
    toolState.brush = {};
  else
    toolState.brush.number = std::min(tile, document.map().tileCount() - 1);
}

void TMapForm::Tile_leftExecute() {
  const ActionDone done(*this);
  const int tile = selectedTile();
  if (tile <= 0) return;
  // The selection follows the tile, but only if the move was accepted.
  if (document.editMap().moveTile(tile, tile - 1)) toolState.brush.number = tile - 1;
}

void TMapForm::Tile_rightExecute() {
  const ActionDone done(*this);
  const int tile = selectedTile();
  if (tile < 0 || tile + 1 >= document.map().tileCount()) return;
  if (document.editMap().moveTile(tile, tile + 1)) toolState.brush.number = tile + 1;
}

void TMapForm::Map_storeAsCellsExecute() {
  const ActionDone done(*this);
  document.editMap().storeAsCells();
}

void TMapForm::RowsMouseDown(TMouseButton button, TShiftState, int, int y) {
  if (button != TMouseButton::mbLeft || y < 0) return;
  const ActionDone done(*this);
  // From a point of the strip to a map row: y = 20 with scrollY_ 100 and cells of 16 pixels gives
  // 120 / 16 = 7.
  const int row = (y + scrollY_) / cellPixels();
  if (row >= document.map().height()) return;
  document.editMap().setRowFont(row, document.map().rowFont(row) == 2 ? 1 : 2);
}

}  // namespace tessarin
