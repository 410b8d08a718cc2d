// Selecting characters, drawing pixels, the colour mode and which actions are available.
#include <cstdio>

#include "base/Hex.h"
#include "core/TMainForm.h"

namespace tessarin {

// ---- selection in the font map ----

void TMainForm::SelectCell(int cellIndex) {
  I_fnMouseDown(TMouseButton::mbLeft, 0, 16 * (cellIndex % 32) + 4, 16 * (cellIndex / 32) + 4);
}

void TMainForm::I_fnMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Points up to 15 pixels left of or above the map count as its first column or row (the
  // frames stick out by 2); anything further is not on the map.
  if (x >= 512 || y >= 256 || x <= -16 || y <= -16) return;
  if (!MegaCopyOn() && CharacterEdited()) Add2Undo(true);
  const int c = x / 16, r = y / 16;
  selectedCharacterIndex = static_cast<std::uint16_t>(c + 32 * r);
  if (MegaCopyOn()) {
    MegaCopyFontMouseDown(button, shift, x, y);
    return;
  }
  Shape1.Left = I_fn.Left + 16 * c - 2;
  Shape1.Top = I_fn.Top + 16 * r - 2;
  copyRange = {c, r, c, r};
  const int font = selectedCharacterIndex < 256 ? 1 : 2;
  const int n = selectedCharacterIndex < 256 ? selectedCharacterIndex : selectedCharacterIndex - 256;
  l_char.Caption = "Char: Font " + std::to_string(font) + " $" + Hex2(static_cast<Byte>(n)) + " #" +
                   std::to_string(n);
  redrawchar();
}

void TMainForm::I_fnMouseMove(TShiftState, int x, int y) {
  if (MegaCopyOn()) MegaCopyMouseMove(false, x, y);
}

void TMainForm::I_fnMouseUp(TMouseButton, TShiftState, int x, int y) {
  if (MegaCopyOn()) MegaCopyMouseUp(false, x, y);
}

bool TMainForm::MouseValidFont(int x, int y) const {
  return x < I_fn.Width - 16 * (copyRange.Right - copyRange.Left) &&
         y < I_fn.Height - 16 * (copyRange.Bottom - copyRange.Top);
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

void TMainForm::SetCharCursor() {
  if (CharacterEdited()) Add2Undo(true);
  selectedCharacterIndex &= 511;
  SelectCell(selectedCharacterIndex);
}

void TMainForm::Previous_charExecute() {
  if (!MegaCopyOn() && CharacterEdited()) Add2Undo(true);
  selectedCharacterIndex = static_cast<std::uint16_t>(selectedCharacterIndex - 1);
  SetCharCursor();
}

void TMainForm::Next_charExecute() {
  if (!MegaCopyOn() && CharacterEdited()) Add2Undo(true);
  selectedCharacterIndex = static_cast<std::uint16_t>(selectedCharacterIndex + 1);
  SetCharCursor();
}

void TMainForm::FormMouseWheel(TShiftState shift, int wheelDelta, bool& handled) {
  if (MegaCopyOn()) return;
  if (shift & ssMiddle) {
    if (wheelDelta > 0)
      Ic1MouseDown(TMouseButton::mbLeft, 0, 0, 0);
    else
      Ic2MouseDown(TMouseButton::mbLeft, 0, 0, 0);
  } else {
    const int current = selectedCharacterIndex & 511;
    const int next = wheelDelta > 0 ? (current + 511) % 512 : (current + 1) % 512;
    SelectCell(next);
  }
  handled = true;
}

// ---- drawing in the editing grid ----

void TMainForm::i_chMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  clck = true;
  ButtonHeld = button;
  if (shift & ssCtrl) clck = false;
  const int o = CharOffset(selectedCharacterIndex);
  const int row = y / 20;
  const int col = gfx ? x / 40 : x / 20;
  if (x < 0 || y < 0 || row > 7 || col > (gfx ? 3 : 7)) return;
  cly = row;
  clx = col;
  Byte& byte = ft[static_cast<std::size_t>(o + row)];
  const bool insert = ComboBoxWriteMode.ItemIndex == 1;
  if (!gfx) {
    BitRow bits = ByteToBits(byte);
    Byte& bit = bits[static_cast<std::size_t>(col)];
    if (button == TMouseButton::mbLeft)
      bit = insert ? 1 : static_cast<Byte>(bit ^ 1);
    else if (button == TMouseButton::mbRight)
      bit = 0;
    byte = BitsToByte(bits);
    DoChar();
    i_ch.Picture.fillRect(20 * col, 20 * row, 20, 20, RegisterPixel(bit ? 0 : 1));
    i_ch.Picture.setPixel(20 * col, 20 * row, RegisterPixel(0));
  } else {
    ColorRow regs = ByteToColorPairs(byte);
    for (Byte& v : regs) ++v;  // held as register indices 1..4 while edited
    Byte& pixel = regs[static_cast<std::size_t>(col)];
    if (button == TMouseButton::mbLeft)
      pixel = insert ? ac : (pixel == ac ? 1 : ac);
    else if (button == TMouseButton::mbRight)
      pixel = 1;
    i_ch.Picture.fillRect(40 * col, 20 * row, 40, 20, RegisterPixel(pixel));
    for (Byte& v : regs) --v;
    byte = ColorPairsToByte(regs);
    DoChar();
  }
  redrawviewchar();
  UpdateUndoButtons(CharacterEdited());
}

void TMainForm::i_chMouseMove(TShiftState, int x, int y) {
  if (!clck || x < 0 || x >= 160 || y < 0 || y >= 160) return;
  const int col = gfx ? x / 40 : x / 20;
  const int row = y / 20;
  if (col != clx || row != cly) i_chMouseDown(ButtonHeld, 0, x, y);
}

void TMainForm::i_chMouseUp(TMouseButton, TShiftState, int, int) { clck = false; }

void TMainForm::DoChar() {
  UpdateUndoButtons(CharacterEdited());
  int r = (selectedCharacterIndex & 511) / 32;
  const int c = selectedCharacterIndex % 32;
  if (r >= 4 && r <= 11) r -= 4;
  if (r >= 12 && r <= 15) r -= 8;
  const int o = 256 * r + 8 * c;
  const int normalRow = o < 1024 ? r : r + 4;
  const int inverseRow = normalRow + 4;
  Canvas& img = I_fn.Picture;
  for (int i = 0; i < 8; ++i) {
    const Byte b = ft[static_cast<std::size_t>(o + i)];
    const int yn = 16 * normalRow + 2 * i, yi = 16 * inverseRow + 2 * i;
    if (!gfx) {
      for (int p = 0; p < 8; ++p) {
        const int bit = (b >> (7 - p)) & 1;
        img.fillRect(16 * c + 2 * p, yn, 2, 2, RegisterPixel(1 - bit));
        img.fillRect(16 * c + 2 * p, yi, 2, 2, RegisterPixel(bit));
      }
    } else {
      for (int p = 0; p < 4; ++p) {
        const int v = (b >> (6 - 2 * p)) & 3;
        img.fillRect(16 * c + 4 * p, yn, 4, 2, RegisterPixel(v + 1));
        img.fillRect(16 * c + 4 * p, yi, 4, 2, RegisterPixel(v == 3 ? 5 : v + 1));
      }
    }
  }
}

// ---- colour mode and available actions ----

void TMainForm::b_gfxClick() {
  gfx = !gfx;
  RedrawSet();
  redrawview();
  const int sel = selectedCharacterIndex & 511;
  I_fnMouseDown(TMouseButton::mbLeft, 0, 16 * (sel % 32), 16 * (sel / 32));
  if (!MegaCopyOn()) RevalidateCharButtons();
}

void TMainForm::RevalidateCharButtons() {
  b_colorSwitch.Enabled = gfx;
  b_colorSwSetup.Enabled = gfx;
  for (TAction* action : ActionListNormalModeOnly)
    if (action->Tag == 2) action->Enabled = !gfx;
}

void TMainForm::Color1Execute() { SetColor(2); }
void TMainForm::Color2Execute() { SetColor(3); }
void TMainForm::Color3Execute() { SetColor(4); }

}  // namespace tessarin
