// Selecting characters, drawing pixels, the colour mode and which actions are available.
#include "core/TMainForm.h"
#include "editing/CharacterNames.h"

namespace tessarin {

// ---- selection ----

void TMainForm::SelectCharacter(int characterIndex) {
  const RepaintWhenDone repaint(*this);
  // Committed while selectedCharacterIndex still names the character being left; after the next
  // line it names the new one.
  if (!MegaCopyOn()) CommitPendingEdit();
  // The mask wraps the number into 0 to 511, which the previous and next actions rely on.
  selectedCharacterIndex = static_cast<std::uint16_t>(characterIndex & 511);
  // While MegaCopy is on only the number changes; the frame, the session's selection and the
  // keyboard cursor stay put.
  if (MegaCopyOn()) return;
  // The font map has 32 characters a row, 16 pixels apart. Character 300 is column 12, row 9, so
  // the frame starts at 190, 142 within the image, two pixels outside the cell.
  const int c = selectedCharacterIndex % 32, r = selectedCharacterIndex / 32;
  Shape1.Left = I_fn.Left + 16 * c - 2;
  Shape1.Top = I_fn.Top + 16 * r - 2;
  session.selection = {Picture::FontMap, {c, r, c, r}};
  cursors.MoveTo(I_fn, {c, r});
  l_char.Caption = "Char: " + CharacterName(selectedCharacterIndex);
  editorChanges_.selection = true;
}

void TMainForm::I_fnMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  const Cell cell = kFontMapGrid.cellAtOrBeside(x, y);
  // A press beside the map is dropped here, while moves and releases are handed to the tool
  // without this test.
  if (!kFontMapGrid.contains(cell)) return;
  const RepaintWhenDone repaint(*this);
  tools.fontMap.press(session, cell, button, shift);
}

void TMainForm::I_fnMouseMove(TShiftState shift, int x, int y) {
  tools.fontMap.move(session, kFontMapGrid.cellAtOrBeside(x, y), shift);
}

void TMainForm::I_fnMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  tools.fontMap.release(session, kFontMapGrid.cellAtOrBeside(x, y), button, shift);
}

bool TMainForm::MouseValidFont(int x, int y) const {
  return MegaCopyTool::Fits(session.selection, kFontMapGrid, kFontMapGrid.cellAt(x, y));
}

void TMainForm::Shape1MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // x and y count from the frame's corner, so the distance between frame and image is added to
  // make them the image's own. With the frame at 190, x = 2 becomes 192, the left edge of column
  // 12.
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
void TMainForm::Shape2MouseLeave() { megaCopyFrames_.HidePasteTarget(Picture::FontMap); }

void TMainForm::SetCharCursor() { SelectCharacter(selectedCharacterIndex); }

// Adding 511 is a step back by one in 512 without a negative number: 0 gives 511, and 5 gives 516,
// masked to 4.
void TMainForm::Previous_charExecute() { SelectCharacter((selectedCharacterIndex & 511) + 511); }

void TMainForm::Next_charExecute() { SelectCharacter((selectedCharacterIndex & 511) + 1); }

void TMainForm::FormMouseWheel(TShiftState shift, int wheelDelta, bool& handled) {
  // Leaves handled as the caller set it.
  if (MegaCopyOn()) return;
  if (shift & ssMiddle) {
    SwapDrawingColour(wheelDelta > 0 ? Ic1 : Ic2);
  } else {
    SelectCharacter((selectedCharacterIndex & 511) + (wheelDelta > 0 ? 511 : 1));
  }
  handled = true;
}

// ---- drawing in the editing grid ----

void TMainForm::i_chMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  const RepaintWhenDone repaint(*this);
  // The grid is built from the mode at each event, because the number and width of its columns
  // depend on it.
  tools.draw.press(session, EditingGrid(document.mode()).cellAt(x, y), button, shift);
}

void TMainForm::i_chMouseMove(TShiftState shift, int x, int y) {
  const RepaintWhenDone repaint(*this);
  tools.draw.move(session, EditingGrid(document.mode()).cellAt(x, y), shift);
}

void TMainForm::i_chMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // The drag ends; the character's edit stays pending until the character is left.
  const RepaintWhenDone repaint(*this);
  tools.draw.release(session, EditingGrid(document.mode()).cellAt(x, y), button, shift);
}

void TMainForm::Host::selectCharacter(int characterIndex) { form_.SelectCharacter(characterIndex); }

void TMainForm::Host::pixelDrawn(Cell pixel) {
  EditorChanges& changes = form_.editorChanges_;
  changes.gridPixel = true;
  changes.gridColumn = pixel.column;
  changes.gridRow = pixel.row;
  form_.UpdateUndoButtons(form_.CharacterEdited());
}

void TMainForm::DoChar() {
  UpdateUndoButtons(CharacterEdited());
  RenderMapGlyph(document, GlyphOf(selectedCharacterIndex), I_fn.Picture);
}

void TMainForm::ComboBoxWriteModeChange(int itemIndex) {
  // Checked before it is stored, so an index out of range leaves both the list and the write mode
  // as they were.
  if (itemIndex < 0 || itemIndex >= static_cast<int>(ComboBoxWriteMode.Items.size())) return;
  ComboBoxWriteMode.ItemIndex = itemIndex;
  session.writeMode = itemIndex == 1 ? DrawMode::Insert : DrawMode::Rewrite;
}

// ---- colour mode and available actions ----

void TMainForm::SetColorMode(ColorMode mode) {
  const RepaintWhenDone repaint(*this);
  document.setMode(mode);
  // Outside MegaCopy, selecting the same character again commits its pending edit and marks the
  // selection as changed.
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
  // Recolouring is available only in Graphics 12; the actions tagged 2 are the opposite and are
  // enabled only in Graphics 0.
  EnableRecolour(document.gfx());
  for (TAction* action : ActionListNormalModeOnly)
    if (action->Tag == 2) action->Enabled = !document.gfx();
}

void TMainForm::Color1Execute() { SetColor(2); }
void TMainForm::Color2Execute() { SetColor(3); }
void TMainForm::Color3Execute() { SetColor(4); }

}  // namespace tessarin
