// The keyboard cursors of the images Tab reaches. The keys drive the picture's tool at the
// cursor's cell: Space is a press there and its release a release, an arrow a move to the
// next cell, so drawing drags, view painting, MegaCopy's selections and pastes, the line
// fonts, the colour panel and the drawing colours' swatches all work as with the mouse.
#include <algorithm>

#include "core/TMainForm.h"
#include "display/TAtariColorSelectorForm.h"

namespace tessarin {

namespace {
const char* const kRegisterNames[] = {"LUM", "BAK", "PF0", "PF1", "PF2", "PF3"};

// A picture Tab reaches: its cursor, its cells as they are now, the tool its keys drive,
// and whether Shift+Space is the right button (Shift+click on the colour panel restores
// the default colours, so there Shift goes with the left).
struct CursorRoute {
  KeyboardCursor EditorTools::*cursor;
  Tool& (*tool)(EditorTools&);
  CellGrid grid;
  bool shiftIsRightButton = true;

  CursorPicture in(EditorTools& tools) const { return {tools.*cursor, grid, tool(tools), shiftIsRightButton}; }
  Cell cell(const EditorTools& tools) const { return CursorCell(tools.*cursor, grid); }
};

std::optional<CursorRoute> RouteOf(const TMainForm& f, const TImage& image) {
  using T = EditorTools;
  if (&image == &f.I_fn) return CursorRoute{&T::fontMapCursor, [](T& t) -> Tool& { return t.fontMap; }, kFontMapGrid};
  if (&image == &f.i_ch)
    return CursorRoute{&T::gridCursor, [](T& t) -> Tool& { return t.draw; }, EditingGrid(f.document.mode())};
  // The columns beyond the window's edge are out of reach, as they are for the mouse.
  if (&image == &f.i_view) {
    const CellGrid inUse{f.GetActualViewWidth(), kViewLines, kViewGrid.cellWidth, kViewGrid.cellHeight};
    return CursorRoute{&T::viewCursor, [](T& t) -> Tool& { return t.view; }, inUse};
  }
  if (&image == &f.i_chset)
    return CursorRoute{&T::lineFontCursor, [](T& t) -> Tool& { return t.lineFonts; }, kLineFontGrid};
  if (&image == &f.i_col)
    return CursorRoute{&T::colorPanelCursor, [](T& t) -> Tool& { return t.colorPanel; }, kColorPanelGrid, false};
  if (&image == &f.Ic1) return CursorRoute{&T::swatch1Cursor, [](T& t) -> Tool& { return t.swatch1; }, kSwatchGrid};
  if (&image == &f.Ic2) return CursorRoute{&T::swatch2Cursor, [](T& t) -> Tool& { return t.swatch2; }, kSwatchGrid};
  return std::nullopt;
}
}  // namespace

void TMainForm::ImageKeyDown(const TImage& image, TCursorKey key, TShiftState shift) {
  const auto route = RouteOf(*this, image);
  if (!route) return;
  const RepaintWhenDone repaint(*this);
  CursorKeyDown(route->in(tools), session, key, shift);
}

void TMainForm::ImageKeyUp(const TImage& image, TCursorKey key, TShiftState shift) {
  const auto route = RouteOf(*this, image);
  if (!route) return;
  const RepaintWhenDone repaint(*this);
  CursorKeyUp(route->in(tools), session, key, shift);
}

std::optional<TRect> TMainForm::KeyboardCursorCell(const TImage& image) const {
  const auto route = RouteOf(*this, image);
  if (!route) return std::nullopt;
  const CellGrid& g = route->grid;
  const auto [column, row] = route->cell(tools);
  // The colour panel's last column is a pixel short of its swatch's width and its last row
  // reaches the image's bottom edge two pixels below it; the cell is what the image shows.
  const int right = std::min((column + 1) * g.cellWidth, image.Width);
  const int bottom = row + 1 == g.rows ? image.Height : (row + 1) * g.cellHeight;
  return TRect{column * g.cellWidth, row * g.cellHeight, right, bottom};
}

std::string TMainForm::RegisterText(int reg) const {
  const std::size_t k = static_cast<std::size_t>(std::clamp(reg, 0, 5));
  return std::string(kRegisterNames[k]) + ", " + TAtariColorSelectorForm::ColorText(document.cpal()[k]);
}

std::string TMainForm::KeyboardCursorText(const TImage& image) const {
  const auto route = RouteOf(*this, image);
  if (!route) return {};
  const Cell cell = route->cell(tools);
  const auto [column, row] = cell;
  if (&image == &I_fn) return CharacterName(CharacterAt(cell));
  if (&image == &i_view)
    return "column " + std::to_string(column) + ", line " + std::to_string(row) + ", " +
           CharacterName(CharacterShownAt(document, cell));
  if (&image == &i_chset)
    return "line " + std::to_string(row) + ", Font " + (document.lineFont(row) == 2 ? "2" : "1");
  if (&image == &i_col) return RegisterText(RegisterOfPanelCell(cell));
  if (&image == &Ic1) return RegisterText(Ic1.Tag);
  if (&image == &Ic2) return RegisterText(Ic2.Tag);
  const std::string where = "pixel " + std::to_string(column) + ", " + std::to_string(row) + " ";
  const int reg = document.pixel(GlyphOf(selectedCharacterIndex), column, row);
  if (!document.gfx()) return where + (reg == 0 ? "set" : "clear");
  return where + kRegisterNames[reg];
}

}  // namespace tessarin
