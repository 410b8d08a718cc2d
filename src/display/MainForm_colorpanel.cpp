// The colour panel: a click edits one register through the colour picker, Shift+click
// restores the default registers.
#include <algorithm>

#include "core/TMainForm.h"
#include "display/TAtariColorSelectorForm.h"

namespace tessarin {

namespace {

// The panel's swatches are 45 x 18 apart; the last row reaches the image's bottom edge, so
// its lowest two pixel rows (54, 55) belong to it and not to a seventh register.
int RegisterAt(int x, int y) {
  const int column = std::clamp(x / 45, 0, 1);
  const int row = std::clamp(y / 18, 0, 2);
  return column + 2 * row;
}

}  // namespace

void TMainForm::i_colMouseDown(TMouseButton, TShiftState shift, int x, int y) {
  const RepaintWhenDone repaint(*this);
  TAtariColorSelectorForm* picker = AtariColorSelectorForm;
  // The picker starts with an all-black palette; entry 1 is never black in a real one.
  if (picker && picker->GetPalette()[1] == 0) picker->SetPalette(document.palette);
  // Its palette box changes this window's palette.
  if (picker) picker->MainForm = this;

  if (shift & ssShift) {
    if (Ask("Restore default colors?")) {
      default_pal();
      // The mode stays; the character is reselected and everything is drawn in the colours.
      SetColorMode(document.gfx);
    }
  } else if (picker) {
    const int k = RegisterAt(x, y);
    ColorRegisters cpal = document.cpal;
    picker->SetSelectedColorIndex(cpal[static_cast<std::size_t>(k)]);
    RepaintChanges();
    platform.showModal(ModalWindow::ColorSelector);
    const Byte v = picker->selectedColorIndex;
    switch (k) {
      case 0:  // LUM keeps BAK's hue: only the luminance of the pick counts
        cpal[0] = static_cast<Byte>((cpal[1] & 0xF0) | (v & 0x0F));
        break;
      case 1:
        cpal[1] = v;
        cpal[0] = static_cast<Byte>((v & 0xF0) | (cpal[0] & 0x0F));
        break;
      default:
        cpal[static_cast<std::size_t>(k)] = v;
        break;
    }
    document.setRegisters(cpal);
  }
  // Every click ends with the panel, the map, the editing grid and the view drawn afresh,
  // the colours changed or not.
  document.setRegisters(document.cpal);
}

}  // namespace tessarin
