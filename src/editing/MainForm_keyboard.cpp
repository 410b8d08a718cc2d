// The keyboard cursors of the images Tab reaches. A key stands in for the mouse at the
// cursor's cell: Space is a press there and its release a release, an arrow a move to the
// next cell, so drawing drags, view painting, MegaCopy's selections and pastes, the line
// fonts, the colour panel and the drawing colours' swatches all work as with the mouse.
#include <algorithm>

#include "core/TMainForm.h"
#include "display/TAtariColorSelectorForm.h"

namespace tessarin {

namespace {
// Where a key presses in a cell: its inner point, as the program's own re-selections use.
constexpr int kInner = 4;

const char* const kRegisterNames[] = {"LUM", "BAK", "PF0", "PF1", "PF2", "PF3"};

TShiftState ButtonFlag(TMouseButton button) {
  switch (button) {
    case TMouseButton::mbLeft: return ssLeft;
    case TMouseButton::mbRight: return ssRight;
    case TMouseButton::mbMiddle: return ssMiddle;
  }
  return 0;
}

// The cursor's cell, within the grid as it is now (the grid has half the columns in
// Graphics 12, the view fewer without "40 Bytes").
std::pair<int, int> CellOf(const KeyboardCursor& cursor, int columns, int rows) {
  return {std::clamp(cursor.column, 0, columns - 1), std::clamp(cursor.row, 0, rows - 1)};
}
}  // namespace

std::optional<TMainForm::CursorTarget> TMainForm::CursorTargetOf(const TImage& image) const {
  using T = TMainForm;
  if (&image == &I_fn)
    return CursorTarget{&T::fontMapCursor, {32, 16, 16, 16}, &T::I_fnMouseDown, &T::I_fnMouseMove, &T::I_fnMouseUp, true};
  if (&image == &i_ch)
    return CursorTarget{&T::gridCursor,
                        {GeometryOf(document.mode()).pixelColumns, 8, GeometryOf(document.mode()).gridCellWidth, kGridSquare},
                        &T::i_chMouseDown, &T::i_chMouseMove, &T::i_chMouseUp, true};
  // The columns beyond the window's edge are out of reach, as they are for the mouse.
  if (&image == &i_view)
    return CursorTarget{&T::viewCursor, {GetActualViewWidth(), kViewLines, 16, 16}, &T::i_viewMouseDown,
                        &T::i_viewMouseMove, &T::i_viewMouseUp, true};
  // Any button on the strip and the swatches does what the left one does; Shift+click on
  // the panel restores the default colours.
  if (&image == &i_chset)
    return CursorTarget{&T::lineFontCursor, {1, kViewLines, 15, 16}, &T::i_chsetMouseDown, nullptr, nullptr, true};
  if (&image == &i_col)
    return CursorTarget{&T::colorPanelCursor, {2, 3, 45, 18}, &T::i_colMouseDown, nullptr, nullptr, false};
  if (&image == &Ic1) return CursorTarget{&T::swatch1Cursor, {1, 1, 49, 17}, &T::Ic1MouseDown, nullptr, nullptr, true};
  if (&image == &Ic2) return CursorTarget{&T::swatch2Cursor, {1, 1, 49, 17}, &T::Ic2MouseDown, nullptr, nullptr, true};
  return std::nullopt;
}

void TMainForm::ImageKeyDown(const TImage& image, TCursorKey key, TShiftState shift) {
  const auto target = CursorTargetOf(image);
  if (!target) return;
  const CursorTarget& t = *target;
  const RepaintWhenDone repaint(*this);
  KeyboardCursor& cursor = this->*t.cursor;
  auto [column, row] = CellOf(cursor, t.grid.columns, t.grid.rows);
  // Shift chooses the right button (or goes with the left); Ctrl and Alt go with the
  // button as with the mouse.
  const TShiftState keys = shift & (t.shiftIsRightButton ? ssCtrl | ssAlt : ssCtrl | ssAlt | ssShift);
  if (key == TCursorKey::Space) {
    if (cursor.held) return;
    cursor.column = column;
    cursor.row = row;
    cursor.held = true;
    cursor.button = t.shiftIsRightButton && (shift & ssShift) ? TMouseButton::mbRight : TMouseButton::mbLeft;
    // The press may show a modal window, whose opening lets the key go (the image loses the
    // focus): the cursor is not touched after it.
    (this->*t.down)(cursor.button, keys | ButtonFlag(cursor.button), column * t.grid.cellWidth + kInner,
                    row * t.grid.cellHeight + kInner);
    return;
  }
  StepCursor(key, column, row);
  cursor.column = std::clamp(column, 0, t.grid.columns - 1);
  cursor.row = std::clamp(row, 0, t.grid.rows - 1);
  // The keyboard cursor is drawn by the shell; a move only repaints it.
  if (t.move)
    (this->*t.move)(keys | (cursor.held ? ButtonFlag(cursor.button) : 0), cursor.column * t.grid.cellWidth + kInner,
                    cursor.row * t.grid.cellHeight + kInner);
}

void TMainForm::ImageKeyUp(const TImage& image, TCursorKey key, TShiftState shift) {
  const auto target = CursorTargetOf(image);
  if (!target) return;
  const CursorTarget& t = *target;
  KeyboardCursor& cursor = this->*t.cursor;
  if (key != TCursorKey::Space || !cursor.held) return;
  const RepaintWhenDone repaint(*this);
  cursor.held = false;
  if (!t.up) return;
  const auto [column, row] = CellOf(cursor, t.grid.columns, t.grid.rows);
  (this->*t.up)(cursor.button, shift & (ssCtrl | ssAlt), column * t.grid.cellWidth + kInner,
                row * t.grid.cellHeight + kInner);
}

std::optional<TRect> TMainForm::KeyboardCursorCell(const TImage& image) const {
  const auto target = CursorTargetOf(image);
  if (!target) return std::nullopt;
  const CursorGrid& g = target->grid;
  const auto [column, row] = CellOf(this->*target->cursor, g.columns, g.rows);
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
  const auto target = CursorTargetOf(image);
  if (!target) return {};
  const CursorGrid& g = target->grid;
  const auto [column, row] = CellOf(this->*target->cursor, g.columns, g.rows);
  if (&image == &I_fn) return CharacterName(column + 32 * row);
  if (&image == &i_view) {
    const int font = document.lineFont(row) == 2 ? 2 : 1;
    return "column " + std::to_string(column) + ", line " + std::to_string(row) + ", " +
           CharacterName(document.cell(column, row) + 256 * (font - 1));
  }
  if (&image == &i_chset)
    return "line " + std::to_string(row) + ", Font " + (document.lineFont(row) == 2 ? "2" : "1");
  if (&image == &i_col) return RegisterText(column + 2 * row);
  if (&image == &Ic1) return RegisterText(Ic1.Tag);
  if (&image == &Ic2) return RegisterText(Ic2.Tag);
  const Byte byte = document.glyph(GlyphOf(selectedCharacterIndex))[static_cast<std::size_t>(row)];
  const std::string where = "pixel " + std::to_string(column) + ", " + std::to_string(row) + " ";
  const int value = GeometryOf(document.mode()).valueAt(byte, column);
  if (!document.gfx()) return where + (value != 0 ? "set" : "clear");
  return where + kRegisterNames[value + 1];
}

}  // namespace tessarin
