// The colour panel: a click edits one register through the colour picker, Shift+click
// restores the default registers.
#include "core/TMainForm.h"
#include "display/TAtariColorSelectorForm.h"

namespace tessarin {

void TMainForm::i_colMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The panel's last row reaches the image's bottom edge, so its lowest two pixel rows (54,
  // 55) belong to it and not to a seventh register.
  tools.colorPanel.press(session, kColorPanelGrid.clamp(kColorPanelGrid.cellAt(x, y)), button, shift);
}

void TMainForm::EditRegister(int k, TShiftState shift) {
  const RepaintWhenDone repaint(*this);
  TAtariColorSelectorForm* picker = dialogs.colorSelector;
  if (shift & ssShift) {
    if (messages_.Ask("Restore default colors?")) {
      default_pal();
      // The mode stays; the character is reselected and everything is drawn in the colours.
      SetColorMode(document.mode());
    }
  } else if (picker) {
    picker->OpenFor(paletteChoice, document.cpal()[static_cast<std::size_t>(k)]);
    RepaintChanges();
    platform_.showModal(ModalWindow::ColorSelector);
    // LUM keeps BAK's hue: of a pick for LUM only the luminance counts, and a pick for BAK
    // gives LUM its hue.
    document.setRegister(k, picker->selectedColorIndex);
    document.normalizeLum();
  }
  // Every click ends with the panel, the map, the editing grid and the view drawn afresh,
  // the colours changed or not.
  document.setRegisters(document.cpal());
}

}  // namespace tessarin
