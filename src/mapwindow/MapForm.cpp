// The map window's picture: what is in sight at the zoom and the scroll, the grids over it,
// the two strips, and the repaint of what changed.
#include <algorithm>
#include <cstring>

#include "mapwindow/TMapForm.h"
#include "render/BitmapFont.h"
#include "render/MapPicture.h"

namespace tessarin {

namespace {
constexpr int kFirstViewWidth = 640, kFirstViewHeight = 416;
constexpr Pixel kStripGround = 0xFFF0F0F0u;
constexpr Pixel kStripText = 0xFF000000u;
constexpr Pixel kFontTwoBand = 0xFFB8C8E8u;  // a row in font 2 stands out in the strip
constexpr Pixel kSelectedFrame = 0xFFE00000u;
// More changed glyphs than this and every cell in sight is drawn, not looked up one by one.
constexpr std::size_t kGlyphsLookedUp = 64;

// Moves the picture's pixels by (-dx, -dy): what stays in sight after a scroll by (dx, dy).
void ShiftPicture(Canvas& canvas, int dx, int dy) {
  const int w = canvas.width(), h = canvas.height();
  const int span = w - std::abs(dx);
  // Nothing stays in sight, so there is nothing to move and the caller has to draw it all.
  if (span <= 0 || h - std::abs(dy) <= 0) return;
  // In a picture 100 wide, dx = 5 moves columns 5 to 99 to 0 to 94 (from 5, to 0); dx = -5 moves
  // columns 0 to 94 to 5 to 99 (from 0, to 5).
  const int from = std::max(0, dx), to = std::max(0, -dx);
  const auto moveRow = [&](int y) {
    Pixel* line = canvas.scanLine(y);
    const Pixel* source = canvas.scanLine(y + dy);
    // With dy = 0 source and target overlap within one row, which memmove allows and memcpy does
    // not.
    std::memmove(line + to, source + from, sizeof(Pixel) * static_cast<std::size_t>(span));
  };
  // A row is filled from the one dy below it, so the rows go from the top down; for a negative dy
  // they go from the bottom up. The other order would overwrite rows before they were read.
  if (dy >= 0)
    for (int y = 0; y + dy < h; ++y) moveRow(y);
  else
    for (int y = h - 1; y + dy >= 0; --y) moveRow(y);
  canvas.markPainted(0, 0, w, h);
}
}  // namespace

TMapForm::TMapForm(TMainForm& main_)
    : main(main_),
      document(main_.document),
      i_map(kFirstViewWidth, kFirstViewHeight, kMostViewWidth, kMostViewHeight),
      i_rows(kRowStripWidth, kFirstViewHeight, kRowStripWidth, kMostViewHeight),
      i_tiles(kFirstViewWidth + kRowStripWidth, kTileSlot, kMostViewWidth + kRowStripWidth, kTileSlot) {
  i_map.Name = "i_map";
  i_map.Hint = "The map: the tool chosen acts on it; Ctrl+wheel zooms, the wheel scrolls (Shift: across)";
  i_rows.Name = "i_rows";
  i_rows.Hint = "The rows' fonts: a click switches a row between font 1 and font 2";
  i_tiles.Name = "i_tiles";
  i_tiles.Hint = "The tile set: a click chooses the tile the pen and the fill place; the wheel scrolls";
  l_status.Name = "l_status";
  l_status.Kind = ControlKind::Label;
  const auto check = [](TCheckBox& box, const char* name, const char* caption, const char* hint, bool on) {
    box.Name = name;
    box.Kind = ControlKind::CheckBox;
    box.Caption = caption;
    box.Hint = hint;
    box.Checked = on;
  };
  check(CheckBoxCellGrid, "CheckBoxCellGrid", "Cell grid", "A line between the map's cells", false);
  check(CheckBoxTileGrid, "CheckBoxTileGrid", "Tile grid", "A line between the map's tiles", true);
  check(CheckBoxExportTiles, "CheckBoxExportTiles", "Export as tiles",
        "Export the tile numbers and the tile set instead of the screen codes", false);
  const auto action = [](TAction& a, const char* name, const char* caption, const char* hint, const char* keys) {
    a.Name = name;
    a.Caption = caption;
    a.Hint = hint;
    a.ShortCut = keys;
  };
  const auto tools = MapToolEntries();
  // Paired with MapToolEntries by position: the order must match, and there must be at least as
  // many actions here as entries there.
  TAction* toolActions[] = {&Tool_pen, &Tool_rectangle, &Tool_fill, &Tool_makeTile};
  for (std::size_t k = 0; k < tools.size(); ++k)
    action(*toolActions[k], "", tools[k].name, tools[k].hint, tools[k].key);
  // The loop passes an empty name, so the names are set after it.
  Tool_pen.Name = "Tool_pen";
  Tool_rectangle.Name = "Tool_rectangle";
  Tool_fill.Name = "Tool_fill";
  Tool_makeTile.Name = "Tool_makeTile";
  action(Zoom_in, "Zoom_in", "Zoom in", "Larger pixels (Ctrl++ or Ctrl+wheel)", "Ctrl++");
  action(Zoom_out, "Zoom_out", "Zoom out", "Smaller pixels (Ctrl+- or Ctrl+wheel)", "Ctrl+-");
  action(Map_copy, "Map_copy", "Copy", "The selected block onto the clipboard", "Ctrl+C");
  action(Map_paste, "Map_paste", "Paste", "The clipboard's block at the selection or the cursor", "Ctrl+V");
  action(Map_undo, "Map_undo", "Undo", "Undo the last change (of the map or anything else)", "Ctrl+Z");
  action(Map_redo, "Map_redo", "Redo", "Redo what was undone", "Ctrl+Y");
  action(Map_new, "Map_new", "New map…", "A blank map of a size and a tile size", "Ctrl+N");
  action(Map_resize, "Map_resize", "Resize…", "Another size: what fits stays", "");
  action(Map_load, "Map_load", "Load Map…", "A map file (.atrmap), with its fonts and colours", "Ctrl+O");
  action(Map_save, "Map_save", "Save Map", "The map to its file", "Ctrl+S");
  action(Map_saveAs, "Map_saveAs", "Save Map as…", "The map to a file of another name", "Ctrl+Shift+S");
  action(Map_export, "Map_export", "Export…", "The map for a game: binary, ca65 or C source, or a picture", "");
  action(Map_storeAsCells, "Map_storeAsCells", "Store as cells",
         "The map no longer stored as tiles: an edit of a tile then changes only the tile", "");
  action(Map_viewIntoMap, "Map_viewIntoMap", "Copy view into map",
         "The main window's view into the map at the top-left cell in sight", "");
  action(Map_mapIntoView, "Map_mapIntoView", "Copy map into view",
         "The map from the top-left cell in sight into the main window's view", "");
  action(Tile_replace, "Tile_replace", "Replace tile", "The selected block's cells become the chosen tile's", "");
  action(Tile_delete, "Tile_delete", "Delete tile", "The chosen tile out of the set", "");
  action(Tile_left, "Tile_left", "Move tile left", "The chosen tile one number lower", "");
  action(Tile_right, "Tile_right", "Move tile right", "The chosen tile one number higher", "");
  action(Map_run, "Map_run", "Run", "The map as an Atari program that scrolls it, in the emulator", "Ctrl+R");
  action(Map_exportProgram, "Map_exportProgram", "Export as program…",
         "The map as an Atari program (.xex) that scrolls it", "Ctrl+E");
  // From here on the main window can reach this one, so it comes after the controls are set up.
  main.dialogs.map = this;
  UpdateActions();
  RepaintAll();
}

TMapForm::~TMapForm() {
  // Cleared only while it still points here, so that another map window registered since then
  // stays registered.
  if (main.dialogs.map == this) main.dialogs.map = nullptr;
}

TMapForm::ActionDone::~ActionDone() {
  // ActionDone objects may nest: depth_ counts them, and only the end of the outermost one
  // repaints and records, so an action that calls others becomes one step.
  if (--form_.depth_ != 0) return;
  // The main window's repaint takes the document's record and hands it on to this window.
  form_.main.RepaintChanges();
  // During a pen stroke or while the cursor is held no step is taken; the changes wait for the
  // first outermost end after it.
  if (!form_.pen_.stroking() && !form_.cursor.held)
    form_.main.history.record(form_.document.takeStep(GlyphOf(form_.main.selectedCharacterIndex)));
  // After the recording, so that the buttons take the new step into account.
  form_.main.UpdateUndoButtons(form_.main.CharacterEdited());
  form_.UpdateActions();
}

// ---- what is in sight ----

std::int64_t TMapForm::contentWidth() const { return std::int64_t{document.map().width()} * cellPixels(); }
std::int64_t TMapForm::contentHeight() const { return std::int64_t{document.map().height()} * cellPixels(); }

CellGrid TMapForm::Grid() const {
  return {document.map().width(), document.map().height(), cellPixels(), cellPixels()};
}

Cell TMapForm::CellAt(int x, int y) const { return Grid().cellAt(x + scrollX_, y + scrollY_); }

// Map cells to picture pixels, with Right and Bottom exclusive. With 16-pixel cells and a scroll
// of 20, column 2 spans 12 to 28. The frame may start below 0 or end beyond the picture; callers
// clip it.
TRect TMapForm::CellFrame(MapRect cells) const {
  const int c = cellPixels();
  return {cells.x * c - scrollX_, cells.y * c - scrollY_, (cells.x + cells.width) * c - scrollX_,
          (cells.y + cells.height) * c - scrollY_};
}

// Keeps the picture within the map: for a map 1000 pixels wide in a view of 640 the scroll ends at
// 360. A map smaller than the view gets an upper limit of 0, since std::clamp needs a limit that
// is not below the lower one.
void TMapForm::ClampScroll() {
  const Canvas& view = i_map.Picture;
  scrollX_ = static_cast<int>(std::clamp<std::int64_t>(scrollX_, 0, std::max<std::int64_t>(0, contentWidth() - view.width())));
  scrollY_ = static_cast<int>(std::clamp<std::int64_t>(scrollY_, 0, std::max<std::int64_t>(0, contentHeight() - view.height())));
}

// Fits the picture and both strips to a new size, at least one pixel each way, and redraws as
// little as it can.
void TMapForm::SetViewSize(int width, int height) {
  Canvas& view = i_map.Picture;
  const int oldWidth = view.width(), oldHeight = view.height();
  view.resize(std::max(1, width), std::max(1, height));
  i_rows.Picture.resize(kRowStripWidth, view.height());
  i_tiles.Picture.resize(view.width() + kRowStripWidth, kTileSlot);
  const int x = scrollX_, y = scrollY_;
  ClampScroll();
  // A larger view can pull the scroll back: at scroll 360 of a 1000-pixel map, growing from 640 to
  // 800 gives 200. The pixels already drawn are then in the wrong place.
  if (x != scrollX_ || y != scrollY_) {
    RepaintAll();
    return;
  }
  // Only what came into sight is drawn.
  if (view.width() > oldWidth) DrawPixels(oldWidth, 0, view.width(), view.height());
  // Stops at the old width because the band on the right already covers the full new height,
  // corner included.
  if (view.height() > oldHeight) DrawPixels(0, oldHeight, std::min(oldWidth, view.width()), view.height());
  DrawRows();
  DrawTiles();
}

void TMapForm::ScrollTo(std::int64_t x, std::int64_t y) {
  const int oldX = scrollX_, oldY = scrollY_;
  // This first limit only brings the 64-bit position into the range of an int; ClampScroll then
  // applies the limit of the actual map and view.
  scrollX_ = static_cast<int>(std::clamp<std::int64_t>(x, 0, kMaxMapSide * kMapCellPixels * kMostMapZoom));
  scrollY_ = static_cast<int>(std::clamp<std::int64_t>(y, 0, kMaxMapSide * kMapCellPixels * kMostMapZoom));
  ClampScroll();
  const int dx = scrollX_ - oldX, dy = scrollY_ - oldY;
  if (dx == 0 && dy == 0) return;
  Canvas& view = i_map.Picture;
  const int w = view.width(), h = view.height();
  // No old pixel stays in sight, so shifting would gain nothing.
  if (std::abs(dx) >= w || std::abs(dy) >= h) {
    RepaintAll();
    return;
  }
  ShiftPicture(view, dx, dy);
  // What came into sight: a band across (dy) and one down (dx).
  if (dy > 0) DrawPixels(0, h - dy, w, h);
  if (dy < 0) DrawPixels(0, 0, w, -dy);
  // The rows the band across did not draw, so the corner is drawn once. In a view 416 high, dy =
  // 16 draws rows 400 to 415 across and leaves 0 to 399 for the band down; dy = -16 leaves 16 to
  // 415.
  const int y0 = dy > 0 ? 0 : -dy, y1 = dy > 0 ? h - dy : h;
  if (dx > 0) DrawPixels(w - dx, y0, w, y1);
  if (dx < 0) DrawPixels(0, y0, -dx, y1);
  // The row strip depends on the vertical scroll alone.
  if (dy != 0) DrawRows();
}

void TMapForm::ZoomAt(int zoom, int x, int y) {
  zoom = std::clamp(zoom, 1, kMostMapZoom);
  // Also the way out at either end of the zoom range, where clamping gives the zoom already set.
  if (zoom == zoom_) return;
  // The hi-res pixel under the point stays under it.
  const std::int64_t hx = (std::int64_t{scrollX_} + x) / zoom_, hy = (std::int64_t{scrollY_} + y) / zoom_;
  // Only now, since hx and hy had to be worked out with the old zoom. From zoom 2 to 3 with scroll
  // 100 and x = 50, hx is 75 and the new scroll 75 * 3 - 50 = 175, which puts pixel 75 under x
  // again.
  zoom_ = zoom;
  scrollX_ = static_cast<int>(std::max<std::int64_t>(0, hx * zoom - x));
  scrollY_ = static_cast<int>(std::max<std::int64_t>(0, hy * zoom - y));
  // Near the map's edges this may move the point after all: staying within the map comes first.
  ClampScroll();
  RepaintAll();
  UpdateActions();
}

void TMapForm::Zoom_inExecute() { ZoomAt(zoom_ + 1, i_map.Picture.width() / 2, i_map.Picture.height() / 2); }
void TMapForm::Zoom_outExecute() { ZoomAt(zoom_ - 1, i_map.Picture.width() / 2, i_map.Picture.height() / 2); }

// A positive delta scrolls towards the top or left: 120 with 16-pixel cells gives a step of -48.
// The product is formed before the division, so part of a notch still counts: a delta of 40 gives
// -16. Ctrl wins over Shift.
void TMapForm::MapMouseWheel(TShiftState shift, int wheelDelta, int x, int y) {
  if (wheelDelta == 0) return;
  if (shift & ssCtrl) {
    ZoomAt(zoom_ + (wheelDelta > 0 ? 1 : -1), x, y);
    return;
  }
  // Three cells a notch, as a text scrolls three lines.
  const int step = -wheelDelta * 3 * cellPixels() / 120;
  if (shift & ssShift)
    ScrollBy(step, 0);
  else
    ScrollBy(0, step);
}

void TMapForm::CheckBoxCellGridClick() {
  // The box does not switch itself: the handler does. The lines are part of the map picture, so
  // switching them off means drawing the cells again.
  CheckBoxCellGrid.Checked = !CheckBoxCellGrid.Checked;
  RepaintAll();
}

void TMapForm::CheckBoxTileGridClick() {
  CheckBoxTileGrid.Checked = !CheckBoxTileGrid.Checked;
  RepaintAll();
}

// ---- drawing ----

void TMapForm::DrawPixels(int x0, int y0, int x1, int y1) {
  Canvas& view = i_map.Picture;
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(view.width(), x1);
  y1 = std::min(view.height(), y1);
  // After the clipping, so that x1 - 1 and y1 - 1 below are pixels of the picture.
  if (x0 >= x1 || y0 >= y1) return;
  const Map& map = document.map();
  // The whole cells the rectangle touches, drawn whole: the grid lines go over them again.
  const Cell first = CellAt(x0, y0), last = CellAt(x1 - 1, y1 - 1);
  const MapRect cells{first.column, first.row, last.column - first.column + 1, last.row - first.row + 1};
  const TRect frame = CellFrame(cells);
  RenderMapCells(document, map, cells, zoom_, view, frame.Left, frame.Top);
  // Beyond the map's edge: the ground.
  const std::int64_t mapRight = contentWidth() - scrollX_, mapBottom = contentHeight() - scrollY_;
  if (mapRight < x1) view.fillRect(static_cast<int>(std::max<std::int64_t>(x0, mapRight)), y0, x1, y1 - y0, kGroundColor);
  if (mapBottom < y1) view.fillRect(x0, static_cast<int>(std::max<std::int64_t>(y0, mapBottom)), x1 - x0, y1, kGroundColor);
  const int gx0 = std::max(0, frame.Left), gy0 = std::max(0, frame.Top);
  const int gx1 = std::min(view.width(), frame.Right), gy1 = std::min(view.height(), frame.Bottom);
  // Counts the whole cells drawn, cut to the picture, and so may exceed the rectangle asked for.
  pixelsDrawn_ += std::int64_t{std::max(0, gx1 - gx0)} * std::max(0, gy1 - gy0);
  // Takes in the whole cells, not just the rectangle, because drawing them wiped out their grid
  // lines outside it too.
  DrawGrids(gx0, gy0, gx1, gy1);
  view.markPainted(x0, y0, x1, y1);
}

// Draws lines on the first pixel column and row of a cell or tile, over pixels that are already
// there, and only as far as the map reaches.
void TMapForm::DrawGrids(int x0, int y0, int x1, int y1) {
  if (x0 >= x1 || y0 >= y1) return;
  const Map& map = document.map();
  Canvas& view = i_map.Picture;
  const int c = cellPixels();
  const std::int64_t right = std::min<std::int64_t>(x1, contentWidth() - scrollX_);
  const std::int64_t bottom = std::min<std::int64_t>(y1, contentHeight() - scrollY_);
  if (right <= x0 || bottom <= y0) return;
  const bool cells = CheckBoxCellGrid.Checked, tiles = CheckBoxTileGrid.Checked;
  if (!cells && !tiles) return;
  // Row by row, in the order the pixels lie in memory; the tile grid (its sides may differ)
  // over the cell grid, and in each the lines across over those down.
  const int tw = c * map.tileWidth(), th = c * map.tileHeight();
  std::vector<int> cellColumns, tileColumns;
  // The columns are worked out once and reused for each row. The test is on map pixels: with
  // 16-pixel cells and a scroll of 20 the first line falls on x = 12, since 12 + 20 = 32.
  for (int x = x0; x < right; ++x) {
    if (cells && (x + scrollX_) % c == 0) cellColumns.push_back(x);
    if (tiles && (x + scrollX_) % tw == 0) tileColumns.push_back(x);
  }
  const int width = static_cast<int>(right) - x0;
  for (int y = y0; y < bottom; ++y) {
    Pixel* row = view.scanLine(y);
    if (tiles && (y + scrollY_) % th == 0) {
      std::fill(row + x0, row + x0 + width, kTileGridColor);
      // The tile line fills the row from side to side, so no other line could show on it.
      continue;
    }
    if (cells && (y + scrollY_) % c == 0)
      std::fill(row + x0, row + x0 + width, kCellGridColor);
    else
      for (const int x : cellColumns) row[x] = kCellGridColor;
    // After the cell grid in either case, so that a tile line crosses over a cell line.
    for (const int x : tileColumns) row[x] = kTileGridColor;
  }
  view.markPainted(x0, y0, static_cast<int>(right), static_cast<int>(bottom));
}

void TMapForm::DrawCells(MapRect area) {
  // An empty area has no last cell for the frame to end on. Others may reach out of sight, as
  // DrawPixels clips them.
  if (area.empty()) return;
  const TRect frame = CellFrame(area);
  DrawPixels(frame.Left, frame.Top, frame.Right, frame.Bottom);
}

void TMapForm::DrawRows() {
  Canvas& strip = i_rows.Picture;
  const Map& map = document.map();
  strip.fill(kStripGround);
  const int c = cellPixels();
  // Starts with the row cut by the upper edge: at scroll 20 with 16-pixel cells that is row 1,
  // drawn from y = -4.
  for (int row = scrollY_ / c; row < map.height() && row * c - scrollY_ < strip.height(); ++row) {
    const int y = row * c - scrollY_;
    const int font = map.rowFont(row);
    if (font == 2) strip.fillRect(0, y, strip.width(), c, kFontTwoBand);
    // A digit where a row is tall enough for one.
    if (c >= kTextCellHeight + 2) DrawText(strip, 6, y + (c - kTextCellHeight) / 2 + 1, font == 2 ? "2" : "1", kStripText);
    // Drawn last, over the lowest pixel row of the band, so that neighbouring rows of the same
    // font stay apart.
    strip.fillRect(0, y + c - 1, strip.width(), 1, 0xFFD0D0D0u);
  }
  strip.markPainted(0, 0, strip.width(), strip.height());
}

void TMapForm::DrawTiles() {
  Canvas& strip = i_tiles.Picture;
  strip.fill(kStripGround);
  // The set may have shrunk since the last drawing; this brings the first slot back to an existing
  // tile, or to 0 for an empty set.
  firstTile_ = std::clamp(firstTile_, 0, std::max(0, document.map().tileCount() - 1));
  for (int t = firstTile_; t < document.map().tileCount() && (t - firstTile_) * kTileSlot < strip.width(); ++t) DrawTile(t);
  strip.markPainted(0, 0, strip.width(), strip.height());
}

// Redraws slots in place, without clearing the strip or correcting firstTile_, so it suits only
// changes that leave the number and order of the tiles alone. RepaintMap calls the full DrawTiles
// for the rest.
void TMapForm::DrawTiles(const std::bitset<kMaxTiles>& changed) {
  Canvas& strip = i_tiles.Picture;
  for (int t = firstTile_; t < document.map().tileCount() && (t - firstTile_) * kTileSlot < strip.width(); ++t)
    if (changed.test(static_cast<std::size_t>(t))) {
      DrawTile(t);
      strip.markPainted((t - firstTile_) * kTileSlot, 0, (t - firstTile_ + 1) * kTileSlot, kTileSlot);
    }
}

void TMapForm::DrawTile(int t) {
  Canvas& strip = i_tiles.Picture;
  const Map& map = document.map();
  // The longer side decides the zoom, so that tiles of different shapes fit the slot; it does not
  // go below 1.
  const int zoom = std::max(1, kMostMapZoom / std::max(map.tileWidth(), map.tileHeight()));
  const int x = (t - firstTile_) * kTileSlot;
  // The whole slot is filled and then all but a border of 2 pixels is filled again, which leaves
  // the frame. Marking the slot as painted is left to the callers.
  strip.fillRect(x, 0, kTileSlot, kTileSlot, t == selectedTile() ? kSelectedFrame : kStripGround);
  strip.fillRect(x + 2, 2, kTileSlot - 4, kTileSlot - 4, kStripGround);
  RenderMapTile(document, map, t, 1, zoom, strip, x + 2, 2);
}

// Draws from the document's present state and does not take the map's change record, so a later
// RepaintMap may draw the same cells again.
void TMapForm::RepaintAll() {
  DrawPixels(0, 0, i_map.Picture.width(), i_map.Picture.height());
  DrawRows();
  DrawTiles();
}

void TMapForm::Repaint(const DocumentChanges& changed) {
  RepaintMap(changed);
  // A change made in the main window (its Undo of a resize, say) shows in the caption and
  // the actions here as well as in the cells.
  UpdateActions();
}

void TMapForm::RepaintMap(const DocumentChanges& changed) {
  // Taken before any return, so that changes covered by a full repaint do not come back the next
  // time.
  MapChanges map = document.editMap().takeChanges();
  // The exchange stands first so that it runs, and clears the flag, whatever else changed; behind
  // another condition it could be skipped and cause one more full repaint later. A new shape can
  // leave the scroll outside the map, hence the clamping.
  if (std::exchange(wholeNext_, false) || map.shape || changed.colors || changed.mode) {
    ClampScroll();
    RepaintAll();
    return;
  }
  const Canvas& view = i_map.Picture;
  const Cell first = CellAt(0, 0), last = CellAt(view.width() - 1, view.height() - 1);
  const int x0 = std::max(0, first.column), y0 = std::max(0, first.row);
  // x1 and y1 are the last column and row in sight, inclusive, and end at the map's edge when the
  // view reaches beyond it.
  const int x1 = std::min(document.map().width() - 1, last.column);
  const int y1 = std::min(document.map().height() - 1, last.row);
  const std::size_t glyphs = changed.glyphs.count();
  if (glyphs > kGlyphsLookedUp) {
    RepaintAll();
    return;
  }
  if (glyphs > 0) {
    // The cells in sight that show a changed glyph, in runs along each row.
    const Map& m = document.map();
    for (int y = y0; y <= y1; ++y) {
      // The same byte stands for different glyphs in font 1 and font 2, so the lookup needs the
      // row's font, counted from 0.
      const int font = m.rowFont(y) - 1;
      const std::span<const Byte> row = m.row(y);
      for (int x = x0; x <= x1; ++x) {
        if (!changed.glyphs.test(static_cast<std::size_t>(GlyphOf(font, row[static_cast<std::size_t>(x)])))) continue;
        int end = x;
        while (end + 1 <= x1 && changed.glyphs.test(static_cast<std::size_t>(GlyphOf(font, row[static_cast<std::size_t>(end + 1)])))) ++end;
        DrawCells({x, y, end - x + 1, 1});
        // The loop goes on behind the run: changed cells 4, 5 and 6 are drawn by one call of width
        // 3, and the search resumes at 7.
        x = end;
      }
    }
  }
  for (const DirtyRect& r : map.cells.rects()) {
    const int cx0 = std::max(r.x0, x0), cy0 = std::max(r.y0, y0);
    // A dirty rectangle's x1 and y1 are exclusive while those in sight are inclusive, hence the +
    // 1. With columns 0 to 39 in sight, a rectangle from 38 to 45 is cut to 38 to 40, two columns
    // wide.
    const int cx1 = std::min(r.x1, x1 + 1), cy1 = std::min(r.y1, y1 + 1);
    if (cx0 < cx1 && cy0 < cy1) DrawCells({cx0, cy0, cx1 - cx0, cy1 - cy0});
  }
  // endRow is exclusive, so equal values mean that no row is to be drawn. The strip is redrawn
  // even when the rows themselves are out of sight.
  if (map.firstRow < map.endRow) {
    const int r0 = std::max(map.firstRow, y0), r1 = std::min(map.endRow, y1 + 1);
    if (r0 < r1) DrawCells({x0, r0, x1 - x0 + 1, r1 - r0});
    DrawRows();
  }
  // A tile's cells changed in place: only its slot of the strip.
  if (glyphs > 0 || map.tileSet || map.storage)
    DrawTiles();
  else if (map.tiles.any())
    DrawTiles(map.tiles);
}

}  // namespace tessarin
