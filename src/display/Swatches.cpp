/*
 * Draws register colours as filled rectangles with a label on top, and puts a register into words,
 * reading the document without changing it.
 */
#include "display/Swatches.h"

#include <algorithm>

#include "display/TAtariColorSelectorForm.h"
#include "render/BitmapFont.h"

namespace tessarin {

const std::array<const char*, 10> kRegisterLabels = {
    "LUM", "BAK - 00", "PF0 - 01", "PF1 - 10", "PF2 - 11", "PF3 - 11",
    "BAK (00)", "PF0 (01)", "PF1 (10)", "PF2 (11)"};

namespace {
constexpr Pixel kWhite = 0xFFFFFFFFu;
constexpr Pixel kBlack = 0xFF000000u;
}  // namespace

void DrawColorLabel(Canvas& image, int x, int y, std::uint32_t swatchColor, int label) {
  // Bits 8 to 15 hold green, taken here as the brightness: 0x80 (128) still counts as dark and
  // gets white text, 0x81 gets black.
  const bool light = ((swatchColor >> 8) & 0xFFu) > 128;
  const std::size_t n = static_cast<std::size_t>(std::clamp(label, 0, 9));
  DrawText(image, x, y, kRegisterLabels[n], light ? kBlack : kWhite);
}

void DrawSwatch(const Document& document, Canvas& image, int reg) {
  const std::uint32_t color = document.registerColor(reg);
  image.fillRect(0, 0, 49, 17, ToPixel(color));
  DrawColorLabel(image, 1, 1, color, reg);
}

void DrawColorPanel(const Document& document, Canvas& panel) {
  for (int k = 0; k < 6; ++k) {
    const int r = k / 2, c = k % 2;
    const std::uint32_t color = document.registerColor(k);
    // Rows are 18 apart but each fill is 22 high, so a row covers the last 4 pixel lines of the
    // one above; k = 5 lands at (45, 36).
    panel.fillRect(45 * c, 18 * r, 45, 22, ToPixel(color));
    DrawColorLabel(panel, 45 * c, 18 * r, color, k);
  }
}

std::string RegisterText(const Document& document, int reg) {
  const std::size_t k = static_cast<std::size_t>(std::clamp(reg, 0, 5));
  return std::string(kRegisterNames[k]) + ", " + TAtariColorSelectorForm::ColorText(document.cpal()[k]);
}

}  // namespace tessarin
