// The map window's edits: the tools under the pointer and the keyboard's cursor, clipboard
// blocks, undo and redo, and the actions' state.
#include <algorithm>

#include "base/Hex.h"
#include "formats/ClipboardBlock.h"
#include "editing/CharacterNames.h"
#include "mapwindow/TMapForm.h"

namespace tessarin {

// ---- the tools ----

Tool& TMapForm::CurrentTool() {
  switch (tool) {
    case MapToolKind::Pen: return pen_;
    case MapToolKind::Rectangle: return rectangle_;
    case MapToolKind::Fill: return fill_;
    case MapToolKind::MakeTile: return makeTile_;
  }
  // Reached only when tool holds none of the four kinds; the pen then stands in, so callers get a
  // usable tool.
  return pen_;
}

void TMapForm::SelectTool(MapToolKind kind) {
  tool = kind;
  UpdateActions();
}

void TMapForm::refused(const std::string& problem) { main.messages_.ShowWarning(problem); }

void TMapForm::tileMade(int tile, bool) {
  // The new tile in the strip's sight.
  const int shown = std::max(1, i_tiles.Picture.width() / kTileSlot);
  // A strip 680 pixels wide shows 10 tiles. If tile 12 is made while firstTile_ is 0, the strip
  // starts at 12 - 10 + 1 = 3 and the tile comes last; a tile already in sight moves nothing.
  if (tile < firstTile_ || tile >= firstTile_ + shown) firstTile_ = std::max(0, tile - shown + 1);
  DrawTiles();
}

void TMapForm::MapMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Declared before the work so that its destructor runs after it: that is where the repaint and
  // the undo step happen. A stroke still held makes no step yet, so press, moves and release end
  // as one.
  const ActionDone done(*this);
  const Cell cell = CellAt(x, y);
  CurrentTool().press(main.session, cell, button, shift | ButtonFlag(button));
  ShowStatus(cell);
}

void TMapForm::MapMouseMove(TShiftState shift, int x, int y) {
  const ActionDone done(*this);
  const Cell cell = CellAt(x, y);
  CurrentTool().move(main.session, cell, shift);
  ShowStatus(cell);
}

void TMapForm::MapMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  const ActionDone done(*this);
  CurrentTool().release(main.session, CellAt(x, y), button, shift);
}

void TMapForm::MapMouseLeave() {
  pointer_.reset();
  l_status.Caption.clear();
}

void TMapForm::ShowStatus(Cell cell) {
  // MapKeyDown comes here too, so this is the last cell reported, by pointer or by keyboard.
  pointer_ = cell;
  l_status.Caption = StatusText(cell);
}

std::string TMapForm::StatusText(Cell cell) const {
  const Map& map = document.map();
  // CellAt also gives cells beyond the map, and these must not reach the lookups below.
  // KeyboardCursorText relies on the empty text to leave out its prefix.
  if (!OnMap(map, cell)) return {};
  std::string text = "column " + std::to_string(cell.column) + ", row " + std::to_string(cell.row) + ", " +
                     CharacterName(CharacterOnMap(map, cell));
  const int c = cell.column / map.tileWidth(), r = cell.row / map.tileHeight();
  int tile = -1;
  // A map stored as tiles knows the number; otherwise the block around the cell is looked up in
  // the set. Only a whole block is tried: on a map 10 cells wide with tiles 4 wide, column 9 gives
  // c = 2, and (2 + 1) * 4 = 12 is past the edge, so no tile is named.
  if (map.storedAsTiles())
    tile = map.tileAt(c, r);
  else if ((c + 1) * map.tileWidth() <= map.width() && (r + 1) * map.tileHeight() <= map.height())
    tile = map.findTile(map.blockCells(c, r));
  if (tile >= 0) text += ", tile " + std::to_string(tile);
  return text;
}

std::optional<TRect> TMapForm::SelectionFrame() const {
  if (toolState.selection.empty()) return std::nullopt;
  return CellFrame(toolState.selection);
}

// ---- the keyboard ----

void TMapForm::MapKeyDown(TCursorKey key, TShiftState shift) {
  const ActionDone done(*this);
  CursorKeyDown({cursor, Grid(), CurrentTool()}, main.session, key, shift);
  KeepCursorInSight();
  ShowStatus(CursorCell(cursor, Grid()));
}

void TMapForm::MapKeyUp(TCursorKey key, TShiftState shift) {
  const ActionDone done(*this);
  CursorKeyUp({cursor, Grid(), CurrentTool()}, main.session, key, shift);
}

// Scrolls by the least that shows the whole cursor cell. With cells of 16 pixels and a view 320
// wide at scroll 0, column 20 spans 320 to 336, so x becomes 16. The right and bottom tests come
// last and so win when the view is smaller than a cell.
void TMapForm::KeepCursorInSight() {
  const Cell cell = CursorCell(cursor, Grid());
  const int c = cellPixels();
  const Canvas& view = i_map.Picture;
  std::int64_t x = scrollX_, y = scrollY_;
  const std::int64_t left = std::int64_t{cell.column} * c, top = std::int64_t{cell.row} * c;
  if (left < x) x = left;
  if (left + c > x + view.width()) x = left + c - view.width();
  if (top < y) y = top;
  if (top + c > y + view.height()) y = top + c - view.height();
  ScrollTo(x, y);
}

std::optional<TRect> TMapForm::KeyboardCursorCell() const {
  const Cell cell = CursorCell(cursor, Grid());
  return CellFrame({cell.column, cell.row, 1, 1});
}

std::string TMapForm::KeyboardCursorText() const {
  const std::string text = StatusText(CursorCell(cursor, Grid()));
  return text.empty() ? text : "Map cell " + text;
}

// ---- the clipboard ----

void TMapForm::Map_copyExecute() {
  const MapRect area = toolState.selection;
  if (area.empty()) {
    main.messages_.ShowWarning("Select a block of the map with the rectangle (R) first.");
    return;
  }
  const Map& map = document.map();
  const CellBlock block = map.block(area);
  std::string chars, data;
  chars.reserve(block.cells.size() * 2);
  data.reserve(block.cells.size() * 16);
  for (int y = 0; y < block.height; ++y) {
    // The font belongs to the map's row, hence area.y + y rather than the block's own y.
    const int font = map.rowFont(area.y + y);
    for (int x = 0; x < block.width; ++x) {
      const Byte code = block.at(x, y);
      AppendHex(chars, code);
      // The glyph the cell shows; an inverse cell carries its normal character's bytes.
      for (const Byte row : document.glyph(GlyphOf(font - 1, code))) AppendHex(data, row);
    }
  }
  main.platform_.setClipboardText(ClipboardBlockText(block.width, block.height, chars, data));
}

void TMapForm::Map_pasteExecute() {
  const ActionDone done(*this);
  ClipboardBlock text;
  if (!ParseClipboardBlock(main.platform_.clipboardText(), text) || text.width < 1 || text.height < 1) {
    main.messages_.ShowMessage("Clipboard data parsing error");
    return;
  }
  const Map& map = document.map();
  const Cell at = toolState.selection.empty() ? CursorCell(cursor, Grid())
                                              : Cell{toolState.selection.x, toolState.selection.y};
  // Only what lands on the map is read, so a block of any declared size costs the map's
  // part; a bad pair there refuses the whole paste.
  CellBlock block;
  block.width = std::min(text.width, map.width() - at.column);
  block.height = std::min(text.height, map.height() - at.row);
  for (int y = 0; y < block.height; ++y) {
    for (int x = 0; x < block.width; ++x) {
      // Rows are as long as the declared width, not the clipped one: with text.width 10, column 2
      // of row 1 is pair 12, at position 24. The casts come before the multiplication so that a
      // huge declared width does not overflow an int.
      const std::size_t pos = 2 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(text.width) + static_cast<std::size_t>(x));
      Byte code = 0;
      if (pos >= text.chars.size() || !ReadHexPair(text.chars, pos, code)) {
        main.messages_.ShowError(BadHexMessage(pos < text.chars.size() ? HexPairText(text.chars, pos) : ""));
        return;
      }
      block.cells.push_back(code);
    }
  }
  // The block's row fonts stay empty and the copied glyph bytes are not used: a paste brings
  // character codes only. Nothing was written before this point, so a bad pair leaves the map as
  // it was.
  const MapOutcome outcome = document.editMap().placeBlock(at.column, at.row, block);
  if (!outcome) {
    main.messages_.ShowWarning(outcome.problem);
    return;
  }
  // The pasted part becomes the selection, so a second paste lands on the same place.
  toolState.selection = {at.column, at.row, block.width, block.height};
}

void TMapForm::Map_undoExecute() {
  const ActionDone done(*this);
  main.Undo();
}

void TMapForm::Map_redoExecute() {
  const ActionDone done(*this);
  main.Redo();
}

void TMapForm::UpdateActions() {
  const Map& map = document.map();
  Tool_pen.Enabled = Tool_rectangle.Enabled = Tool_fill.Enabled = Tool_makeTile.Enabled = true;
  Zoom_in.Enabled = zoom_ < kMostMapZoom;
  Zoom_out.Enabled = zoom_ > 1;
  Map_storeAsCells.Enabled = map.storedAsTiles();
  Tile_replace.Enabled = Tile_delete.Enabled = selectedTile() >= 0;
  Tile_left.Enabled = selectedTile() > 0;
  Tile_right.Enabled = selectedTile() >= 0 && selectedTile() + 1 < map.tileCount();
  // The main window's history holds the map's steps too, so its actions' state is copied, not
  // worked out here.
  Map_undo.Enabled = main.Undo_Font.Enabled;
  Map_redo.Enabled = main.Redo_Font.Enabled;
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  std::string name = fileName.empty() ? "untitled" : fileName.substr(fileName.find_last_of('/') + 1);
  Caption = "Map - " + name + " (" + std::to_string(map.width()) + " x " + std::to_string(map.height()) + ", tiles " +
            std::to_string(map.tileWidth()) + " x " + std::to_string(map.tileHeight()) + ")";
}

}  // namespace tessarin
