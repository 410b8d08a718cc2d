// The buttons and keys that change the selected character as a whole.
#include "core/TMainForm.h"
#include "render/BitmapFont.h"
#include "document/Transforms.h"

namespace tessarin {

void TMainForm::FinishTransform(bool wholeView) {
  DoChar();
  redrawchar();
  if (wholeView)
    redrawview();
  else
    redrawviewchar();
}

void TMainForm::Rotate_leftExecute() {
  if (gfx) return;
  WriteChar(ft, selectedCharacterIndex, RotateLeft(ReadChar(ft, selectedCharacterIndex)));
  FinishTransform();
}

void TMainForm::Rotate_rightExecute() {
  if (gfx) return;
  WriteChar(ft, selectedCharacterIndex, RotateRight(ReadChar(ft, selectedCharacterIndex)));
  FinishTransform();
}

void TMainForm::Mirror_horizontalExecute() {
  WriteChar(ft, selectedCharacterIndex, MirrorHorizontal(ReadChar(ft, selectedCharacterIndex), gfx));
  FinishTransform();
}

void TMainForm::Mirror_verticalExecute() {
  WriteChar(ft, selectedCharacterIndex, MirrorVertical(ReadChar(ft, selectedCharacterIndex)));
  FinishTransform();
}

void TMainForm::Shift_leftExecute() {
  WriteChar(ft, selectedCharacterIndex, ShiftLeft(ReadChar(ft, selectedCharacterIndex), gfx));
  FinishTransform();
}

void TMainForm::b_shrClick() {
  WriteChar(ft, selectedCharacterIndex, ShiftRight(ReadChar(ft, selectedCharacterIndex), gfx));
  FinishTransform();
}

void TMainForm::b_shuClick() {
  WriteChar(ft, selectedCharacterIndex, ShiftUp(ReadChar(ft, selectedCharacterIndex)));
  FinishTransform();
}

void TMainForm::b_shdClick() {
  WriteChar(ft, selectedCharacterIndex, ShiftDown(ReadChar(ft, selectedCharacterIndex)));
  FinishTransform();
}

void TMainForm::b_invClick() {
  if (gfx) {
    platform.beep();
    return;
  }
  WriteChar(ft, selectedCharacterIndex, InvertBits(ReadChar(ft, selectedCharacterIndex)));
  FinishTransform();
}

void TMainForm::b_clrClick() {
  WriteChar(ft, selectedCharacterIndex, CharRows{});
  FinishTransform();
}

void TMainForm::ColorSwitch(int idx1, int idx2) {
  if (idx1 < 0 || idx1 > 3 || idx2 < 0 || idx2 > 3) return;
  WriteChar(ft, selectedCharacterIndex, SwapColors(ReadChar(ft, selectedCharacterIndex), idx1, idx2));
  FinishTransform(true);
}

void TMainForm::b_colorSwitchClick() {
  if (!b_colorSwitch.Enabled) return;
  ColorSwitch(lb_cs1.ItemIndex, lb_cs2.ItemIndex);
}

void TMainForm::b_colorSwSetupClick() {
  if (!b_colorSwSetup.Enabled) return;
  p_color_switch.Visible = !p_color_switch.Visible;
}

bool TMainForm::RecolourSwatch(TImage& swatch, const TListControl& list) {
  const int k = list.ItemIndex;
  if (k < 0 || k > 3) return false;
  const std::uint32_t color = palette[cpal[static_cast<std::size_t>(k + 1)]];
  swatch.Picture.fillRect(0, 0, 49, 17, ToPixel(color));
  DrawColorLabel(swatch.Picture, 1, 1, color, k + 1);
  return true;
}

void TMainForm::lb_cs1Click() { RecolourSwatch(i_rec1, lb_cs1); }
void TMainForm::lb_cs2Click() { RecolourSwatch(i_rec2, lb_cs2); }

}  // namespace tessarin
