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
  const int row = y / 20;
  const int col = document.gfx ? x / 40 : x / 20;
  if (x < 0 || y < 0 || row > 7 || col > (document.gfx ? 3 : 7)) return;
  const RepaintWhenDone repaint(*this);
  d.cly = row;
  d.clx = col;
  const int glyph = GlyphOf(selectedCharacterIndex);
  Byte byte = document.glyph(glyph)[static_cast<std::size_t>(row)];
  const bool insert = ComboBoxWriteMode.ItemIndex == 1;
  if (!document.gfx) {
    BitRow bits = ByteToBits(byte);
    Byte& bit = bits[static_cast<std::size_t>(col)];
    if (button == TMouseButton::mbLeft)
      bit = insert ? 1 : static_cast<Byte>(bit ^ 1);
    else if (button == TMouseButton::mbRight)
      bit = 0;
    byte = BitsToByte(bits);
  } else {
    ColorRow regs = ByteToColorPairs(byte);
    for (Byte& v : regs) ++v;  // held as register indices 1..4 while edited
    Byte& pixel = regs[static_cast<std::size_t>(col)];
    if (button == TMouseButton::mbLeft)
      pixel = insert ? ac : (pixel == ac ? 1 : ac);
    else if (button == TMouseButton::mbRight)
      pixel = 1;
    for (Byte& v : regs) --v;
    byte = ColorPairsToByte(regs);
  }
  document.setGlyphRow(glyph, row, byte);
  editorChanges_.gridPixel = true;
  editorChanges_.gridColumn = col;
  editorChanges_.gridRow = row;
  UpdateUndoButtons(CharacterEdited());
}

void TMainForm::i_chMouseMove(TShiftState, int x, int y) {
  const GridDrawing& d = gridDrawing;
  if (!d.clck || x < 0 || x >= 160 || y < 0 || y >= 160) return;
  const int col = document.gfx ? x / 40 : x / 20;
  const int row = y / 20;
  if (col != d.clx || row != d.cly) i_chMouseDown(d.ButtonHeld, 0, x, y);
}

void TMainForm::i_chMouseUp(TMouseButton, TShiftState, int, int) { gridDrawing.clck = false; }

void TMainForm::DoChar() {
  UpdateUndoButtons(CharacterEdited());
  RenderMapGlyph(document, GlyphOf(selectedCharacterIndex), I_fn.Picture);
}

void TMainForm::ComboBoxWriteModeChange(int itemIndex) {
  if (itemIndex >= 0 && itemIndex < static_cast<int>(ComboBoxWriteMode.Items.size()))
    ComboBoxWriteMode.ItemIndex = itemIndex;
}

// ---- colour mode and available actions ----

void TMainForm::SetColorMode(bool graphics12) {
  const RepaintWhenDone repaint(*this);
  document.setMode(graphics12);
  SelectCharacter(selectedCharacterIndex);
  if (!MegaCopyOn()) RevalidateCharButtons();
}

void TMainForm::b_gfxClick() { SetColorMode(!document.gfx); }

void TMainForm::EnableRecolour(bool enabled) {
  b_colorSwitch.Enabled = enabled;
  b_colorSwSetup.Enabled = enabled;
  // Left open, the lists would cover the view with no button to close them.
  if (!enabled) p_color_switch.Visible = false;
}

void TMainForm::RevalidateCharButtons() {
  EnableRecolour(document.gfx);
  for (TAction* action : ActionListNormalModeOnly)
    if (action->Tag == 2) action->Enabled = !document.gfx;
}

void TMainForm::Color1Execute() { SetColor(2); }
void TMainForm::Color2Execute() { SetColor(3); }
void TMainForm::Color3Execute() { SetColor(4); }

}  // namespace tessarin
