// The keyboard cursors of the images Tab reaches. The keys drive the picture's tool at the
// cursor's cell: Space is a press there and its release a release, an arrow a move to the
// next cell, so drawing drags, view painting, MegaCopy's selections and pastes, the line
// fonts, the colour panel and the drawing colours' swatches all work as with the mouse.
#include "core/TMainForm.h"
#include "display/Swatches.h"
#include "editing/CharacterNames.h"

namespace tessarin {

namespace {
PictureCursors::Grid Fixed(CellGrid grid) {
  return [grid] { return grid; };
}
}  // namespace

void TMainForm::RouteKeyboardCursors() {
  cursors.Add(I_fn, tools.fontMap, Fixed(kFontMapGrid), [](Cell cell) { return CharacterName(CharacterAt(cell)); });
  cursors.Add(
      i_ch, tools.draw, [this] { return EditingGrid(document.mode()); },
      [this](Cell cell) {
        const std::string where = "pixel " + std::to_string(cell.column) + ", " + std::to_string(cell.row) + " ";
        const int reg = document.pixel(GlyphOf(selectedCharacterIndex), cell.column, cell.row);
        if (!document.gfx()) return where + (reg == 0 ? "set" : "clear");
        return where + kRegisterNames[static_cast<std::size_t>(reg)];
      });
  // The columns beyond the window's edge are out of reach, as they are for the mouse.
  cursors.Add(
      i_view, tools.view,
      [this] { return CellGrid{GetActualViewWidth(), kViewLines, kViewGrid.cellWidth, kViewGrid.cellHeight}; },
      [this](Cell cell) {
        return "column " + std::to_string(cell.column) + ", line " + std::to_string(cell.row) + ", " +
               CharacterName(CharacterShownAt(document, cell));
      });
  cursors.Add(i_chset, tools.lineFonts, Fixed(kLineFontGrid), [this](Cell cell) {
    return "line " + std::to_string(cell.row) + ", Font " + (document.lineFont(cell.row) == 2 ? "2" : "1");
  });
  // Shift+click on the colour panel restores the default colours, so there Shift goes with
  // the left button.
  cursors.Add(
      i_col, tools.colorPanel, Fixed(kColorPanelGrid),
      [this](Cell cell) { return RegisterText(document, RegisterOfPanelCell(cell)); }, false);
  cursors.Add(Ic1, tools.swatch1, Fixed(kSwatchGrid), [this](Cell) { return RegisterText(document, Ic1.Tag); });
  cursors.Add(Ic2, tools.swatch2, Fixed(kSwatchGrid), [this](Cell) { return RegisterText(document, Ic2.Tag); });
}

void TMainForm::ImageKeyDown(const TImage& image, TCursorKey key, TShiftState shift) {
  if (!cursors.Has(image)) return;
  const RepaintWhenDone repaint(*this);
  cursors.KeyDown(image, session, key, shift);
}

void TMainForm::ImageKeyUp(const TImage& image, TCursorKey key, TShiftState shift) {
  if (!cursors.Has(image)) return;
  const RepaintWhenDone repaint(*this);
  cursors.KeyUp(image, session, key, shift);
}

}  // namespace tessarin
