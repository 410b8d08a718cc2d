// Selecting characters, drawing pixels, the colour mode and which actions are available.
#include "base/Hex.h"
#include "core/TMainForm.h"

namespace tessarin {

// ---- selection ----

void TMainForm::SelectCharacter(int characterIndex) {
  const RepaintWhenDone repaint(*this);
  if (!MegaCopyOn()) CommitPendingEdit();
  selectedCharacterIndex = static_cast<std::uint16_t>(characterIndex & 511);
  if (MegaCopyOn()) return;
  const int c = selectedCharacterIndex % 32, r = selectedCharacterIndex / 32;
  Shape1.Left = I_fn.Left + 16 * c - 2;
  Shape1.Top = I_fn.Top + 16 * r - 2;
  megaCopy.copyRange = {c, r, c, r};
  fontMapCursor.column = c;
  fontMapCursor.row = r;
  l_char.Caption = "Char: " + CharacterName(selectedCharacterIndex);
  editorChanges_.selection = true;
}

std::string TMainForm::CharacterName(int characterIndex) {
  const int index = characterIndex & 511;
  const int n = index % 256;
  return "Font " + std::to_string(index < 256 ? 1 : 2) + " $" + Hex2(static_cast<Byte>(n)) + " #" + std::to_string(n);
}

void TMainForm::I_fnMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Points up to 15 pixels left of or above the map count as its first column or row (the
  // frames stick out by 2); anything further is not on the map.
  if (x >= 512 || y >= 256 || x <= -16 || y <= -16) return;
  const RepaintWhenDone repaint(*this);
  SelectCharacter(x / 16 + 32 * (y / 16));
  if (MegaCopyOn()) MegaCopyFontMouseDown(button, shift, x, y);
}

void TMainForm::I_fnMouseMove(TShiftState, int x, int y) {
  if (MegaCopyOn()) MegaCopyMouseMove(false, x, y);
}

void TMainForm::I_fnMouseUp(TMouseButton, TShiftState, int x, int y) {
  if (MegaCopyOn()) MegaCopyMouseUp(false, x, y);
}

bool TMainForm::MouseValidFont(int x, int y) const {
  const TRect& range = megaCopy.copyRange;
  return x < I_fn.Width - 16 * (range.Right - range.Left) && y < I_fn.Height - 16 * (range.Bottom - range.Top);
}

void TMainForm::Shape1MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  I_fnMouseDown(button, shift, x + Shape1.Left - I_fn.Left, y + Shape1.Top - I_fn.Top);
}
void TMainForm::Shape1MouseMove(TShiftState shift, int x, int y) {
  I_fnMouseMove(shift, x + Shape1.Left - I_fn.Left, y + Shape1.Top - I_fn.Top);
}
void TMainForm::Shape1MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  I_fnMouseUp(button, shift, x + Shape1.Left - I_fn.Left, y + Shape1.Top - I_fn.Top);
}
void TMainForm::Shape2MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  I_fnMouseDown(button, shift, x + Shape2.Left - I_fn.Left, y + Shape2.Top - I_fn.Top);
}
void TMainForm::Shape2MouseMove(TShiftState shift, int x, int y) {
  I_fnMouseMove(shift, x + Shape2.Left - I_fn.Left, y + Shape2.Top - I_fn.Top);
}
void TMainForm::Shape2MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  I_fnMouseUp(button, shift, x + Shape2.Left - I_fn.Left, y + Shape2.Top - I_fn.Top);
}
void TMainForm::Shape2MouseLeave() {
  Shape2.Visible = false;
  ImageMegacopy.Visible = false;
}

void TMainForm::SetCharCursor() { SelectCharacter(selectedCharacterIndex); }

void TMainForm::Previous_charExecute() { SelectCharacter((selectedCharacterIndex & 511) + 511); }

void TMainForm::Next_charExecute() { SelectCharacter((selectedCharacterIndex & 511) + 1); }

void TMainForm::FormMouseWheel(TShiftState shift, int wheelDelta, bool& handled) {
  if (MegaCopyOn()) return;
  if (shift & ssMiddle) {
    if (wheelDelta > 0)
      Ic1MouseDown(TMouseButton::mbLeft, 0, 0, 0);
    else
      Ic2MouseDown(TMouseButton::mbLeft, 0, 0, 0);
  } else {
    SelectCharacter((selectedCharacterIndex & 511) + (wheelDelta > 0 ? 511 : 1));
  }
  handled = true;
}

// ---- drawing in the editing grid ----

void TMainForm::i_chMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  GridDrawing& d = gridDrawing;
  d.clck = !(shift & ssCtrl);
  d.ButtonHeld = button;
  const ModeGeometry& g = GeometryOf(document.mode());
  const int row = y / kGridSquare;
  const int col = x / g.gridCellWidth;
  if (x < 0 || y < 0 || row > 7 || col >= g.pixelColumns) return;
  const RepaintWhenDone repaint(*this);
  d.cly = row;
  d.clx = col;
  const int glyph = GlyphOf(selectedCharacterIndex);
  Byte byte = document.glyph(glyph)[static_cast<std::size_t>(row)];
  const bool insert = ComboBoxWriteMode.ItemIndex == 1;
  // The left button draws Graphics 0's one ink, or the drawing colour's value (register
  // ac shows value ac - 1); Rewrite turns a pixel already in it back to the ground, 0.
  const int ink = g.values() == 2 ? 1 : ac - 1;
  const int value = g.valueAt(byte, col);
  if (button == TMouseButton::mbLeft)
    byte = g.withValueAt(byte, col, insert || value != ink ? ink : 0);
  else if (button == TMouseButton::mbRight)
    byte = g.withValueAt(byte, col, 0);
  document.setGlyphRow(glyph, row, byte);
  editorChanges_.gridPixel = true;
  editorChanges_.gridColumn = col;
  editorChanges_.gridRow = row;
  UpdateUndoButtons(CharacterEdited());
}

void TMainForm::i_chMouseMove(TShiftState, int x, int y) {
  const GridDrawing& d = gridDrawing;
  if (!d.clck || x < 0 || x >= kGridSize || y < 0 || y >= kGridSize) return;
  const int col = x / GeometryOf(document.mode()).gridCellWidth;
  const int row = y / kGridSquare;
  if (col != d.clx || row != d.cly) i_chMouseDown(d.ButtonHeld, 0, x, y);
}

void TMainForm::i_chMouseUp(TMouseButton, TShiftState, int, int) {
  const RepaintWhenDone repaint(*this);
  gridDrawing.clck = false;
}

void TMainForm::DoChar() {
  UpdateUndoButtons(CharacterEdited());
  RenderMapGlyph(document, GlyphOf(selectedCharacterIndex), I_fn.Picture);
}

void TMainForm::ComboBoxWriteModeChange(int itemIndex) {
  if (itemIndex >= 0 && itemIndex < static_cast<int>(ComboBoxWriteMode.Items.size()))
    ComboBoxWriteMode.ItemIndex = itemIndex;
}

// ---- colour mode and available actions ----

void TMainForm::SetColorMode(ColorMode mode) {
  const RepaintWhenDone repaint(*this);
  document.setMode(mode);
  SelectCharacter(selectedCharacterIndex);
  if (!MegaCopyOn()) RevalidateCharButtons();
}

void TMainForm::b_gfxClick() { SetColorMode(document.gfx() ? ColorMode::Graphics0 : ColorMode::Graphics12); }

void TMainForm::EnableRecolour(bool enabled) {
  b_colorSwitch.Enabled = enabled;
  b_colorSwSetup.Enabled = enabled;
  // Left open, the lists would cover the view with no button to close them.
  if (!enabled) p_color_switch.Visible = false;
}

void TMainForm::RevalidateCharButtons() {
  EnableRecolour(document.gfx());
  for (TAction* action : ActionListNormalModeOnly)
    if (action->Tag == 2) action->Enabled = !document.gfx();
}

void TMainForm::Color1Execute() { SetColor(2); }
void TMainForm::Color2Execute() { SetColor(3); }
void TMainForm::Color3Execute() { SetColor(4); }

}  // namespace tessarin
