// The buttons and keys that change the selected character as a whole.
#include "core/TMainForm.h"
#include "display/Swatches.h"
#include "document/Transforms.h"

namespace tessarin {

// The transforms only compute new rows; this stores them in the document and brings the undo
// buttons up to date. The repaint guard is made first and so lives until all of that is done.
void TMainForm::ChangeCharacter(const CharRows& rows, bool wholeView) {
  const RepaintWhenDone repaint(*this);
  document.setGlyph(GlyphOf(selectedCharacterIndex), rows);
  // Recolouring draws the whole view afresh, not only the cells of this character.
  editorChanges_.view = editorChanges_.view || wholeView;
  UpdateUndoButtons(CharacterEdited());
}

CharRows TMainForm::SelectedRows() const { return document.glyph(GlyphOf(selectedCharacterIndex)); }

void TMainForm::Rotate_leftExecute() {
  // The turns move single bits, which would tear two-bit pixels apart, so they are refused in
  // Graphics 12.
  if (document.gfx()) return;
  ChangeCharacter(RotateLeft(SelectedRows()));
}

void TMainForm::Rotate_rightExecute() {
  if (document.gfx()) return;
  ChangeCharacter(RotateRight(SelectedRows()));
}

void TMainForm::Mirror_horizontalExecute() {
  ChangeCharacter(MirrorHorizontal(SelectedRows(), document.mode()));
}

void TMainForm::Mirror_verticalExecute() {
  ChangeCharacter(MirrorVertical(SelectedRows()));
}

void TMainForm::Shift_leftExecute() {
  ChangeCharacter(ShiftLeft(SelectedRows(), document.mode()));
}

void TMainForm::b_shrClick() {
  ChangeCharacter(ShiftRight(SelectedRows(), document.mode()));
}

void TMainForm::b_shuClick() {
  ChangeCharacter(ShiftUp(SelectedRows()));
}

void TMainForm::b_shdClick() {
  ChangeCharacter(ShiftDown(SelectedRows()));
}

void TMainForm::b_invClick() {
  // Refused in Graphics 12 as the turns are, but with a beep.
  if (document.gfx()) {
    platform_.beep();
    return;
  }
  ChangeCharacter(InvertBits(SelectedRows()));
}

void TMainForm::b_clrClick() {
  // Value-initialized rows are all zero, so every bit of the character is cleared.
  ChangeCharacter(CharRows{});
}

void TMainForm::ColorSwitch(int idx1, int idx2) {
  // Both must be two-bit pixel values; a negative index from a list is stopped here too. Equal
  // values pass and leave the rows unchanged.
  if (idx1 < 0 || idx1 > 3 || idx2 < 0 || idx2 > 3) return;
  ChangeCharacter(SwapColors(SelectedRows(), idx1, idx2), true);
}

void TMainForm::b_colorSwitchClick() {
  // The button's state is tested here as well, so a direct call does nothing while recolouring is
  // disabled.
  if (!b_colorSwitch.Enabled) return;
  ColorSwitch(lb_cs1.ItemIndex, lb_cs2.ItemIndex);
}

void TMainForm::b_colorSwSetupClick() {
  if (!b_colorSwSetup.Enabled) return;
  p_color_switch.Visible = !p_color_switch.Visible;
}

namespace {
// A recolour list's item k (BAK, PF0, PF1, PF2) is register k + 1.
void DrawRecolourSwatch(const Document& document, TImage& swatch, const TListControl& list) {
  const int k = list.ItemIndex;
  // Item 0 shows register 1 and item 3 register 4; any other index leaves the swatch as it was.
  if (k >= 0 && k <= 3) DrawSwatch(document, swatch.Picture, k + 1);
}
}  // namespace

void TMainForm::lb_cs1Click() { DrawRecolourSwatch(document, i_rec1, lb_cs1); }
void TMainForm::lb_cs2Click() { DrawRecolourSwatch(document, i_rec2, lb_cs2); }

void TMainForm::lb_cs1Click(int itemIndex) {
  // Set first, because the swatch is drawn from the list's ItemIndex.
  lb_cs1.ItemIndex = itemIndex;
  lb_cs1Click();
}

void TMainForm::lb_cs2Click(int itemIndex) {
  lb_cs2.ItemIndex = itemIndex;
  lb_cs2Click();
}

}  // namespace tessarin
