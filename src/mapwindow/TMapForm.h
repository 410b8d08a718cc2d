#pragma once
// The map window's model: the part of the document's map in sight at a zoom of 1 to 8
// screen pixels an Atari hi-res pixel, scrolled anywhere over the map, with the grids of
// cells and of tiles, the status line, the map tools, the tile strip, the row-font strip,
// the keyboard's cell cursor, and the map's files, exports and clipboard blocks.
//
// It works on the main window's document, edit session and undo history, so the map uses
// the fonts, registers and mode the main window shows, the right button's pick selects the
// main window's character, and Ctrl+Z / Ctrl+Y walk map steps among all the others. Only
// what is in sight is ever drawn: the picture is the window's size, a scroll moves what
// stays in sight and draws what comes into it, and a change draws the cells it touched.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Controls.h"
#include "core/TMainForm.h"
#include "document/Map.h"
#include "render/MapPicture.h"
#include "tools/KeyboardCursor.h"
#include "tools/MapTools.h"

namespace tessarin {

class TMapForm final : private MapToolHost {
 public:
  // The largest picture a screen shows: the window is resizable up to it.
  static constexpr int kMostViewWidth = 3840, kMostViewHeight = 2160;
  static constexpr int kRowStripWidth = 20;
  static constexpr int kTileSlot = 68;  // a tile of the strip: 64 pixels and a frame
  static constexpr Pixel kGroundColor = 0xFF6E6E6Eu;   // beyond the map's edge
  static constexpr Pixel kCellGridColor = 0xFF505050u;
  static constexpr Pixel kTileGridColor = 0xFFE0C000u;

  explicit TMapForm(TMainForm& main);
  ~TMapForm();
  TMapForm(const TMapForm&) = delete;
  TMapForm& operator=(const TMapForm&) = delete;

  TMainForm& main;
  Document& document;

  // ---- the window ----
  std::string Caption = "Map";
  TImage i_map;     // the map in sight, the window's size
  TImage i_rows;    // the row-font strip beside it, row for row
  TImage i_tiles;   // the tile strip
  TControl l_status;  // the cell and tile under the pointer
  TCheckBox CheckBoxCellGrid, CheckBoxTileGrid, CheckBoxExportTiles;
  TAction Tool_pen, Tool_rectangle, Tool_fill, Tool_makeTile, Zoom_in, Zoom_out, Map_copy, Map_paste,
      Map_undo, Map_redo, Map_new, Map_resize, Map_load, Map_save, Map_saveAs, Map_export, Map_storeAsCells,
      Map_viewIntoMap, Map_mapIntoView, Tile_replace, Tile_delete, Tile_left, Tile_right, Map_run,
      Map_exportProgram;
  std::string fileName;  // the map file it was loaded from or saved to last; empty: none

  // ---- what is in sight ----
  int zoom() const { return zoom_; }
  int cellPixels() const { return kMapCellPixels * zoom_; }
  int scrollX() const { return scrollX_; }
  int scrollY() const { return scrollY_; }
  // The map's size in pixels at the zoom; the scroll bars' ranges are these less the view's.
  std::int64_t contentWidth() const;
  std::int64_t contentHeight() const;
  // The window's map area resized (clamped to the largest); what stays in sight stays.
  void SetViewSize(int width, int height);
  // Scrolls so that the pixel (x, y) of the map at this zoom is the view's top-left one
  // (kept within the map).
  void ScrollTo(std::int64_t x, std::int64_t y);
  void ScrollBy(int dx, int dy) { ScrollTo(std::int64_t{scrollX_} + dx, std::int64_t{scrollY_} + dy); }
  // The zoom (1 to 8) with the map's point under (x, y) of the view staying there.
  void ZoomAt(int zoom, int x, int y);
  void Zoom_inExecute();
  void Zoom_outExecute();
  // A wheel turn over the map: with Ctrl a zoom step about the pointer, with Shift across,
  // else up and down.
  void MapMouseWheel(TShiftState shift, int wheelDelta, int x, int y);
  void CheckBoxCellGridClick();
  void CheckBoxTileGridClick();
  // The cell of the map at a point of the view (also beyond the map).
  Cell CellAt(int x, int y) const;
  // The rectangle of the view a cell takes, for the frames the window draws over the map.
  TRect CellFrame(MapRect cells) const;
  // Pixels the renderer drew since the last call: what a repaint cost.
  std::int64_t TakePixelsDrawn() { return std::exchange(pixelsDrawn_, 0); }

  // ---- the pointer and the tools ----
  MapToolKind tool = MapToolKind::Pen;
  MapToolState toolState{*this};
  void SelectTool(MapToolKind kind);
  void MapMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MapMouseMove(TShiftState shift, int x, int y);
  void MapMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void MapMouseLeave();
  // "column 70, row 12, Font 1 $21 #33, tile 5" for the cell under the pointer (the
  // keyboard's cell while the keys move it); the tile where the block is one of the set.
  std::string StatusText(Cell cell) const;
  // The selected block's frame, when there is one.
  std::optional<TRect> SelectionFrame() const;

  // ---- the keyboard ----
  KeyboardCursor cursor;
  void MapKeyDown(TCursorKey key, TShiftState shift);
  void MapKeyUp(TCursorKey key, TShiftState shift);
  std::optional<TRect> KeyboardCursorCell() const;
  // The cell under the cursor in words, for assistive technology.
  std::string KeyboardCursorText() const;

  // ---- the tile strip and the row-font strip ----
  int selectedTile() const { return toolState.brush.tile ? toolState.brush.number : -1; }
  int firstTileShown() const { return firstTile_; }
  void TilesMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void TilesMouseWheel(int wheelDelta);
  void Tile_replaceExecute();  // the selected block's cells become the selected tile's
  void Tile_deleteExecute();
  void Tile_leftExecute();     // the selected tile one place earlier in the set
  void Tile_rightExecute();
  void Map_storeAsCellsExecute();
  void RowsMouseDown(TMouseButton button, TShiftState shift, int x, int y);

  // ---- the map as a whole ----
  void Map_newExecute();
  void Map_resizeExecute();
  // The view's columns in use and its line fonts into the map at the top-left cell in
  // sight, and back.
  void Map_viewIntoMapExecute();
  void Map_mapIntoViewExecute();
  // The map shown in the window: replaces the document's (one undo step), scrolled to its
  // top-left corner. Where another part of the editor makes a map (a picture converted).
  void ShowMap(const Map& map);

  // ---- files, exports, the clipboard ----
  void Map_loadExecute();
  void Map_saveExecute();
  void Map_saveAsExecute();
  // A map file into the window and the document (its fonts, registers and mode); false
  // when it was refused (reported), which changes nothing.
  bool LoadMapFile(const std::string& path);
  bool SaveMapFile(const std::string& path);
  void Map_exportExecute();
  // The map in the format named as export-map names it, cells or tiles, under the label;
  // false when refused or not written (reported).
  bool ExportMap(const std::string& path, std::string_view format, bool tiles, std::string_view label);
  void Map_copyExecute();
  void Map_pasteExecute();
  void Map_undoExecute();
  void Map_redoExecute();
  void Map_runExecute();
  void Map_exportProgramExecute();

  // ---- repainting ----
  // What the document's record named (the main window took it) and the map's own record,
  // drawn: only the cells in sight that changed or show a changed glyph.
  void Repaint(const DocumentChanges& changed);
  // Everything in sight drawn anew.
  void RepaintAll();

 private:
  void RepaintMap(const DocumentChanges& changed);
  // Ends a user action: repaints what it changed and makes it an undo step (unless a
  // stroke is still held).
  class ActionDone {
   public:
    explicit ActionDone(TMapForm& form) : form_(form) { ++form_.depth_; }
    ~ActionDone();
    ActionDone(const ActionDone&) = delete;
    ActionDone& operator=(const ActionDone&) = delete;

   private:
    TMapForm& form_;
  };

  void refused(const std::string& problem) override;
  void tileMade(int tile, bool added) override;
  Tool& CurrentTool();
  CellGrid Grid() const;
  void ClampScroll();
  // The view's pixels of the map's cells in `area` drawn, with the grids over them.
  void DrawCells(MapRect area);
  void DrawPixels(int x0, int y0, int x1, int y1);  // a rectangle of the view
  void DrawGrids(int x0, int y0, int x1, int y1);
  void DrawRows();
  void DrawTiles();
  void DrawTiles(const std::bitset<kMaxTiles>& changed);
  void DrawTile(int tile);
  void ShowStatus(Cell cell);
  void UpdateActions();
  std::optional<std::string> AskSize(const std::string& title, const std::string& prompt, const std::string& start,
                                     int& width, int& height);
  void KeepCursorInSight();
  // The map's scrolling program; nothing when the map does not fit the Atari (reported).
  std::optional<std::vector<std::uint8_t>> MapProgram();

  MapPenTool pen_{toolState};
  MapRectangleTool rectangle_{toolState};
  MapFillTool fill_{toolState};
  MakeTileTool makeTile_{toolState};
  int zoom_ = 2;
  int scrollX_ = 0, scrollY_ = 0;
  int firstTile_ = 0;
  int depth_ = 0;
  std::int64_t pixelsDrawn_ = 0;
  bool wholeNext_ = false;
  std::optional<Cell> pointer_;
};

}  // namespace tessarin
