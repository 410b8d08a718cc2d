#include "display/TAtariColorSelectorForm.h"

namespace tessarin {

TAtariColorSelectorForm::TAtariColorSelectorForm() : ImagePalette(145, 272), ImageSelected(105, 121) {}
void TAtariColorSelectorForm::SetPalette(const TMyPalette& pal) { palette = pal; }
void TAtariColorSelectorForm::DrawPalette() {}
void TAtariColorSelectorForm::DrawActualColor() {}
void TAtariColorSelectorForm::FormCreate() {}
void TAtariColorSelectorForm::FormShow() {}
void TAtariColorSelectorForm::ImagePaletteMouseMove(TShiftState, int, int) {}
void TAtariColorSelectorForm::ImagePaletteMouseDown(TMouseButton, TShiftState, int, int) {}
void TAtariColorSelectorForm::FormClose() {}
std::string TAtariColorSelectorForm::ColorText(std::uint8_t) { return {}; }

}  // namespace tessarin
