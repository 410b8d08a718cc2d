// The keyboard cursors of the font map, the editing grid and the view. A key stands in
// for the mouse at the cursor's cell: Space is a press there and its release a release,
// an arrow a move to the next cell, so drawing drags, view painting and MegaCopy's
// selections and pastes all work as they do with the mouse.
#include <algorithm>

#include "core/TMainForm.h"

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
}  // namespace

std::optional<TMainForm::CursorGrid> TMainForm::CursorGridOf(const TImage& image) const {
  if (&image == &I_fn) return CursorGrid{32, 16, 16, 16};
  if (&image == &i_ch) return document.gfx ? CursorGrid{4, 8, 40, 20} : CursorGrid{8, 8, 20, 20};
  // The columns beyond the window's edge are out of reach, as they are for the mouse.
  if (&image == &i_view) return CursorGrid{GetActualViewWidth(), kViewLines, 16, 16};
  return std::nullopt;
}

const KeyboardCursor* TMainForm::CursorOf(const TImage& image) const {
  if (&image == &I_fn) return &fontMapCursor;
  if (&image == &i_ch) return &gridCursor;
  if (&image == &i_view) return &viewCursor;
  return nullptr;
}

namespace {
// The cursor's cell, within the grid as it is now (the grid has half the columns in
// Graphics 12, the view fewer without "40 Bytes").
std::pair<int, int> CellOf(const KeyboardCursor& cursor, int columns, int rows) {
  return {std::clamp(cursor.column, 0, columns - 1), std::clamp(cursor.row, 0, rows - 1)};
}
}  // namespace

void TMainForm::CursorKeyDown(const CursorTarget& t, TCursorKey key, TShiftState shift) {
  const RepaintWhenDone repaint(*this);
  KeyboardCursor& cursor = t.cursor;
  auto [column, row] = CellOf(cursor, t.grid.columns, t.grid.rows);
  // Shift chooses the right button; Ctrl and Alt go with the button as with the mouse.
  const TShiftState keys = shift & (ssCtrl | ssAlt);
  if (key == TCursorKey::Space) {
    if (cursor.held) return;
    cursor.column = column;
    cursor.row = row;
    cursor.held = true;
    cursor.button = shift & ssShift ? TMouseButton::mbRight : TMouseButton::mbLeft;
    (this->*t.down)(cursor.button, keys | ButtonFlag(cursor.button), column * t.grid.cellWidth + kInner,
                    row * t.grid.cellHeight + kInner);
    return;
  }
  switch (key) {
    case TCursorKey::Left: --column; break;
    case TCursorKey::Right: ++column; break;
    case TCursorKey::Up: --row; break;
    case TCursorKey::Down: ++row; break;
    case TCursorKey::Space: break;
  }
  cursor.column = std::clamp(column, 0, t.grid.columns - 1);
  cursor.row = std::clamp(row, 0, t.grid.rows - 1);
  (this->*t.move)(keys | (cursor.held ? ButtonFlag(cursor.button) : 0), cursor.column * t.grid.cellWidth + kInner,
                  cursor.row * t.grid.cellHeight + kInner);
}

void TMainForm::CursorKeyUp(const CursorTarget& t, TCursorKey key, TShiftState shift) {
  KeyboardCursor& cursor = t.cursor;
  if (key != TCursorKey::Space || !cursor.held) return;
  const RepaintWhenDone repaint(*this);
  cursor.held = false;
  const auto [column, row] = CellOf(cursor, t.grid.columns, t.grid.rows);
  (this->*t.up)(cursor.button, shift & (ssCtrl | ssAlt), column * t.grid.cellWidth + kInner,
                row * t.grid.cellHeight + kInner);
}

TMainForm::CursorTarget TMainForm::CursorTargetOf(TImage& image) {
  if (&image == &I_fn)
    return {fontMapCursor, *CursorGridOf(image), &TMainForm::I_fnMouseDown, &TMainForm::I_fnMouseMove,
            &TMainForm::I_fnMouseUp};
  if (&image == &i_ch)
    return {gridCursor, *CursorGridOf(image), &TMainForm::i_chMouseDown, &TMainForm::i_chMouseMove,
            &TMainForm::i_chMouseUp};
  return {viewCursor, *CursorGridOf(i_view), &TMainForm::i_viewMouseDown, &TMainForm::i_viewMouseMove,
          &TMainForm::i_viewMouseUp};
}

void TMainForm::I_fnKeyDown(TCursorKey key, TShiftState shift) { CursorKeyDown(CursorTargetOf(I_fn), key, shift); }
void TMainForm::I_fnKeyUp(TCursorKey key, TShiftState shift) { CursorKeyUp(CursorTargetOf(I_fn), key, shift); }
void TMainForm::i_chKeyDown(TCursorKey key, TShiftState shift) { CursorKeyDown(CursorTargetOf(i_ch), key, shift); }
void TMainForm::i_chKeyUp(TCursorKey key, TShiftState shift) { CursorKeyUp(CursorTargetOf(i_ch), key, shift); }
void TMainForm::i_viewKeyDown(TCursorKey key, TShiftState shift) {
  CursorKeyDown(CursorTargetOf(i_view), key, shift);
}
void TMainForm::i_viewKeyUp(TCursorKey key, TShiftState shift) { CursorKeyUp(CursorTargetOf(i_view), key, shift); }

std::optional<TRect> TMainForm::KeyboardCursorCell(const TImage& image) const {
  const auto grid = CursorGridOf(image);
  const KeyboardCursor* cursor = CursorOf(image);
  if (!grid || !cursor) return std::nullopt;
  const auto [column, row] = CellOf(*cursor, grid->columns, grid->rows);
  return TRect{column * grid->cellWidth, row * grid->cellHeight, (column + 1) * grid->cellWidth,
               (row + 1) * grid->cellHeight};
}

std::string TMainForm::KeyboardCursorText(const TImage& image) const {
  const auto grid = CursorGridOf(image);
  const KeyboardCursor* cursor = CursorOf(image);
  if (!grid || !cursor) return {};
  const auto [column, row] = CellOf(*cursor, grid->columns, grid->rows);
  if (&image == &I_fn) return CharacterName(column + 32 * row);
  if (&image == &i_view) {
    const int font = document.lineFont(row) == 2 ? 2 : 1;
    return "column " + std::to_string(column) + ", line " + std::to_string(row) + ", " +
           CharacterName(document.cell(column, row) + 256 * (font - 1));
  }
  const Byte byte = document.glyph(GlyphOf(selectedCharacterIndex))[static_cast<std::size_t>(row)];
  const std::string where = "pixel " + std::to_string(column) + ", " + std::to_string(row) + " ";
  if (!document.gfx) return where + (ByteToBits(byte)[static_cast<std::size_t>(column)] ? "set" : "clear");
  return where + kRegisterNames[ByteToColorPairs(byte)[static_cast<std::size_t>(column)] + 1];
}

}  // namespace tessarin
