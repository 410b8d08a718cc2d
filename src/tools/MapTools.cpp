/*
 * Turns presses and drags on map cells into map edits, selections and picks. The four tools share
 * one MapToolState: the pen and the fill read its brush, which a right press of the pen or a made
 * tile changes, and the rectangle leaves its block in the selection. The fill has no drag logic of
 * its own; it runs a rectangle tool and fills the selection that leaves. Edits go through the
 * document's editMap, and the outcome is checked so that a refusal reaches the host.
 */
#include "tools/MapTools.h"

#include <algorithm>

namespace tessarin {

namespace {
// The cell's block of the tile grid, as its first cell.
Cell BlockOf(const Map& map, Cell cell) {
  // Integer division drops the remainder, so the product is the block's first cell: with tiles 4
  // wide, column 10 gives 10 / 4 * 4 = 8. This rounds down only for cells that are not negative,
  // so callers check OnMap first.
  return {cell.column / map.tileWidth() * map.tileWidth(), cell.row / map.tileHeight() * map.tileHeight()};
}

constexpr MapToolEntry kEntries[] = {
    {MapToolKind::Pen, "Pen", "P",
     "Pen (P): the left button places the character under edit, or the tile chosen in the tile strip; the right "
     "button picks what is under the pointer"},
    {MapToolKind::Rectangle, "Rectangle", "R",
     "Rectangle (R): drag to select a block of cells, for Ctrl+C and Ctrl+V"},
    {MapToolKind::Fill, "Fill", "F", "Fill (F): drag a rectangle and fill it with what the pen places"},
    {MapToolKind::MakeTile, "Make tile", "T",
     "Make tile (T): a click makes the block of the tile's size there a tile (or finds the tile it equals)"},
};
}  // namespace

std::span<const MapToolEntry> MapToolEntries() { return kEntries; }

bool OnMap(const Map& map, Cell cell) {
  return cell.column >= 0 && cell.row >= 0 && cell.column < map.width() && cell.row < map.height();
}

// The corners may come in either order and may lie off the map. From column 7 back to column 3
// gives x0 = 3 and a width of 7 - 3 + 1 = 5.
MapRect CellsBetween(const Map& map, Cell from, Cell to) {
  const CellGrid grid{map.width(), map.height()};
  const Cell a = grid.clamp(from), b = grid.clamp(to);
  const int x0 = std::min(a.column, b.column), y0 = std::min(a.row, b.row);
  return {x0, y0, std::max(a.column, b.column) - x0 + 1, std::max(a.row, b.row) - y0 + 1};
}

// The cell must be on the map. Code 65 is character 65 in a row of font 1 and 321 in a row of font
// 2.
int CharacterOnMap(const Map& map, Cell cell) {
  return map.cell(cell.column, cell.row) + (map.rowFont(cell.row) == 2 ? 256 : 0);
}

// ---- the pen ----

void MapPenTool::place(EditSession& session, Cell cell) {
  Map& map = session.document.editMap();
  const MapBrush& brush = state_.brush;
  MapOutcome outcome;
  if (!brush.tile) {
    outcome = map.setCell(cell.column, cell.row, CodeOfCharacter(session.selectedCharacterIndex));
  } else if (cellsOnly_ && !map.storedAsTiles()) {
    const std::span<const Byte> cells = map.tile(brush.number);
    const Cell at = BlockOf(map, cell);
    // The block goes to the first cell of its tile-grid block, not to the cell under the pointer,
    // so the cells line up with the tile grid.
    outcome = map.placeBlock(at.column, at.row, CellBlock{map.tileWidth(), map.tileHeight(), {cells.begin(), cells.end()}, {}});
  } else {
    outcome = map.placeTile(cell.column, cell.row, brush.number);
    // Read after placeTile, since that call may change how the map is stored. If it is still
    // stored as cells, later places of this stroke take the branch above until the next press
    // clears the flag.
    cellsOnly_ = !map.storedAsTiles();
  }
  if (!outcome && !told_) {
    told_ = true;
    state_.host.refused(outcome.problem);
  }
}

void MapPenTool::press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) {
  const Map& map = session.document.map();
  if (!OnMap(map, cell)) return;
  // Set before placing, so that a first move within the same cell or block places nothing more.
  last_ = cell;
  told_ = false;
  cellsOnly_ = false;
  if (button == TMouseButton::mbLeft) {
    stroking_ = !(modifiers & ssCtrl);
    place(session, cell);
  } else if (button == TMouseButton::mbRight) {
    // With a tile in the brush, the tile its block is (stored as cells: the tile it equals).
    const int c = cell.column / map.tileWidth(), r = cell.row / map.tileHeight();
    // c and r count blocks, not cells. A negative tile, from a brush without a tile or a block
    // that equals none, falls through to picking the character, which also takes the brush out of
    // tile mode.
    const int tile = !state_.brush.tile ? -1 : map.storedAsTiles() ? map.tileAt(c, r) : map.findTile(map.blockCells(c, r));
    if (tile >= 0) {
      state_.brush.number = tile;
    } else {
      state_.brush.tile = false;
      session.host.selectCharacter(CharacterOnMap(map, cell));
    }
  }
}

void MapPenTool::move(EditSession& session, Cell cell, TShiftState) {
  const Map& map = session.document.map();
  if (!stroking_ || !OnMap(map, cell)) return;
  // A tile is placed once in each block the stroke enters.
  const bool same = state_.brush.tile ? BlockOf(map, cell) == BlockOf(map, last_) : cell == last_;
  // Updated even when nothing is placed, so each move is compared with the cell before it: with
  // tiles 4 wide, going from column 5 to 7 stays in one block and 8 enters the next. A block left
  // and entered again is placed again.
  last_ = cell;
  if (!same) place(session, cell);
}

void MapPenTool::release(EditSession&, Cell, TMouseButton, TShiftState) { stroking_ = false; }

// ---- the rectangle ----

void MapRectangleTool::press(EditSession& session, Cell cell, TMouseButton button, TShiftState) {
  const Map& map = session.document.map();
  if (button != TMouseButton::mbLeft) {
    // Handled ahead of the OnMap check, so a right press clears the selection even off the map.
    if (button == TMouseButton::mbRight) state_.selection = {};
    return;
  }
  if (!OnMap(map, cell)) return;
  dragging_ = true;
  anchor_ = cell;
  state_.selection = CellsBetween(map, cell, cell);
}

void MapRectangleTool::move(EditSession& session, Cell cell, TShiftState) {
  // Recomputed from the anchor each time, so the block can shrink or flip to the anchor's other
  // side, and a pointer off the map sizes it to the edge.
  if (dragging_) state_.selection = CellsBetween(session.document.map(), anchor_, cell);
}

void MapRectangleTool::release(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) {
  if (!dragging_ || button != TMouseButton::mbLeft) return;
  // The release cell counts as a last move. This has to come before dragging_ is cleared, or move
  // would ignore it.
  move(session, cell, modifiers);
  dragging_ = false;
}

// ---- the fill ----

void MapFillTool::press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) {
  if (button != TMouseButton::mbLeft || !OnMap(session.document.map(), cell)) return;
  dragging_ = true;
  drag_.press(session, cell, button, modifiers);
}

// Needs no check of its own: drag_ ignores moves unless a left press on the map started it.
void MapFillTool::move(EditSession& session, Cell cell, TShiftState modifiers) { drag_.move(session, cell, modifiers); }

void MapFillTool::release(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) {
  if (!dragging_ || button != TMouseButton::mbLeft) return;
  dragging_ = false;
  // Lets the rectangle take in the release cell first; the selection read below is final only
  // after this.
  drag_.release(session, cell, button, modifiers);
  Map& map = session.document.editMap();
  const MapRect area = state_.selection;
  const MapBrush& brush = state_.brush;
  const MapOutcome outcome =
      brush.tile ? map.fillTile(area, brush.number) : map.fill(area, CodeOfCharacter(session.selectedCharacterIndex));
  if (!outcome) state_.host.refused(outcome.problem);
}

// ---- make tile ----

void MakeTileTool::press(EditSession& session, Cell cell, TMouseButton button, TShiftState) {
  if (button != TMouseButton::mbLeft || !OnMap(session.document.map(), cell)) return;
  Map& map = session.document.editMap();
  // On a map stored as cells the block starts at the pressed cell itself, so a tile can be taken
  // from any offset.
  const Cell first = map.storedAsTiles() ? BlockOf(map, cell) : cell;
  const MapRect block{first.column, first.row, map.tileWidth(), map.tileHeight()};
  const MapOutcome made = map.makeTile(block);
  if (!made) {
    state_.host.refused(made.problem);
    return;
  }
  // Reached only on success, so a refusal leaves selection and brush as they were. Both are set
  // before the host is told, so it finds the new state in place.
  state_.selection = block;
  state_.brush = {true, made.tile};
  state_.host.tileMade(made.tile, made.added);
}

}  // namespace tessarin
