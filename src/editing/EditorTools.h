#pragma once
// The main window's pictures as grids of cells, and the tools their events (and the keys of
// their keyboard cursors) go to.
#include <utility>

#include "render/Renderer.h"
#include "tools/DrawTool.h"
#include "tools/LineFontTool.h"
#include "tools/MegaCopyTool.h"
#include "tools/PaintTool.h"
#include "tools/PressTool.h"
#include "tools/SelectTool.h"
#include "tools/ToolSwitch.h"

namespace tessarin {

constexpr CellGrid kFontMapGrid{kMapColumns, kMapRows, kCellPixels, kCellPixels};
constexpr CellGrid kViewGrid{kViewColumns, kViewLines, kCellPixels, kCellPixels};
constexpr CellGrid kLineFontGrid{1, kViewLines, 15, kCellPixels};
// The colour panel's six registers, two a row; its last row reaches the picture's bottom
// edge, two pixels below.
constexpr CellGrid kColorPanelGrid{2, 3, 45, 18};
constexpr int RegisterOfPanelCell(Cell cell) { return cell.column + 2 * cell.row; }
constexpr CellGrid kSwatchGrid{1, 1, 49, 17};
// The editing grid: a pixel of the character a square, as wide as the mode's pixels are.
constexpr CellGrid EditingGrid(ColorMode mode) {
  return {GeometryOf(mode).pixelColumns, 8, GeometryOf(mode).gridCellWidth, kGridSquare};
}

struct EditorTools {
  EditorTools(PressTool::Action colorPanelPress, PressTool::Action swatch1Press, PressTool::Action swatch2Press,
              const bool& megaCopyOn)
      : colorPanel(std::move(colorPanelPress)),
        swatch1(std::move(swatch1Press)),
        swatch2(std::move(swatch2Press)),
        fontMap(select, mapCopy, megaCopyOn),
        view(paint, viewCopy, megaCopyOn) {}
  EditorTools(const EditorTools&) = delete;
  EditorTools& operator=(const EditorTools&) = delete;

  DrawTool draw;  // the editing grid
  SelectTool select;
  PaintTool paint;
  MegaCopyTool mapCopy{Picture::FontMap, kFontMapGrid};
  MegaCopyTool viewCopy{Picture::View, kViewGrid};
  LineFontTool lineFonts;
  PressTool colorPanel, swatch1, swatch2;
  // The font map selects and the view paints, but for MegaCopy while its button is down.
  ToolSwitch fontMap, view;

  // A press in the editing grid or the view held: the drag goes on until its release.
  bool StrokeHeld() const { return paint.clckv || draw.clck; }
};

}  // namespace tessarin
