/*
 * Shows 128 colours in a grid and lets the mouse or the arrow keys choose one. Two indices carry
 * the state: actualColorIndex follows the pointer or the keys through TrackColor, and
 * selectedColorIndex holds the opening colour until PickActualColor copies the other into it and
 * asks for closing. OpenFor sets the data but draws nothing, so FormShow must follow it.
 * DrawPalette wipes the grid image, frame included, so DrawActualColor runs after it wherever both
 * are called.
 */
#include "display/TAtariColorSelectorForm.h"

#include <algorithm>

#include "base/Hex.h"
#include "render/BitmapFont.h"

namespace tessarin {

TAtariColorSelectorForm::TAtariColorSelectorForm() : ImagePalette(145, 272), ImageSelected(105, 121) {
  PlaceControl(ImagePalette, "ImagePalette", ControlKind::Image, 8, 0, 145, 272);
  PlaceControl(ImageSelected, "ImageSelected", ControlKind::Image, 159, 72, 105, 121);
  PlaceControl(LabelOldColor, "LabelOldColor", ControlKind::Label, 192, 53, 34, 13, "$00 - 0");
  PlaceControl(LabelActualColor, "LabelActualColor", ControlKind::Label, 192, 199, 34, 13, "$01 - 1");
  PlaceControl(LabelPalette, "LabelPalette", ControlKind::Label, 159, 2, 105, 16, "Palette");
  PlaceControl(ComboBoxPalette, "ComboBoxPalette", ControlKind::ComboBox, 159, 20, 105, 24);
  ComboBoxPalette.Hint =
      "The colours of the hardware colour bytes: the NTSC or the PAL machine's, built in, or "
      "a palette file (.act, .pal: 768 bytes). The choice lasts until the editor is quit.";
  ShowPaletteChoice();
}

void TAtariColorSelectorForm::SetPalette(const TMyPalette& pal) { palette = pal; }

void TAtariColorSelectorForm::OpenFor(PaletteChoice& palettes, std::uint8_t colorIndex) {
  // The picker starts with an all-black palette; entry 1 is never black in a real one.
  if (palette[1] == 0) SetPalette(palettes.Colors());
  Palettes = &palettes;
  SetSelectedColorIndex(colorIndex);
}

std::string TAtariColorSelectorForm::ColorText(std::uint8_t color) {
  std::string text = "$";
  AppendHex(text, color);
  text += " - ";
  text += std::to_string(color);
  return text;
}

void TAtariColorSelectorForm::DrawPalette() {
  Canvas& img = ImagePalette.Picture;
  img.fill(kFaceColor);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 8; ++j) {
      // Row i gives the high nibble and column j the even low nibble: i = 2, j = 4 is colour 0x28.
      const auto color = static_cast<std::size_t>(16 * i + 2 * j);
      img.fillRect(kCellSize * j, kCellSize * i, kCellSize, kCellSize, ToPixel(palette[color]));
    }
    const std::string_view digit(&kDigits[i], 1);
    DrawText(img, kHueDigitX, kCellSize * i, digit, kDigitColor);
    // The even hues double as the luminance under each column: 0, 2, ... E.
    if (i % 2 == 0) DrawText(img, 8 * i + 2, kLuminanceDigitY, digit, kDigitColor);
  }
}

void TAtariColorSelectorForm::DrawActualColor() {
  Canvas& sel = ImageSelected.Picture;
  const int h = sel.height();
  sel.fillRect(0, 0, sel.width(), h / 2, ToPixel(palette[selectedColorIndex]));
  // With the image's 121 rows, h / 2 is 60, so the lower half needs 61 to reach the last row.
  sel.fillRect(0, h / 2, sel.width(), h / 2 + 1, ToPixel(palette[actualColorIndex]));
  LabelOldColor.Caption = ColorText(selectedColorIndex);
  LabelActualColor.Caption = ColorText(actualColorIndex);

  // An odd colour byte frames the square half a cell right of its even neighbour.
  Canvas& grid = ImagePalette.Picture;
  // Each step of the low nibble is 8 pixels: 0x28 starts at x 64, over its own cell, and 0x29 at
  // 72. For a low nibble of F the frame ends at x 135, just short of the hue digits at 136.
  const int x = (selectedColorIndex % 16) * 8;
  const int y = (selectedColorIndex / 16) * kCellSize;
  grid.fillRect(x, y, kCellSize, 1, kFrameColor);
  grid.fillRect(x, y + kCellSize - 1, kCellSize, 1, kFrameColor);
  grid.fillRect(x, y, 1, kCellSize, kFrameColor);
  grid.fillRect(x + kCellSize - 1, y, 1, kCellSize, kFrameColor);
}

void TAtariColorSelectorForm::FormCreate() {
  DrawPalette();
  DrawActualColor();
}

void TAtariColorSelectorForm::FormShow() {
  KeysWalked = false;
  ShowPaletteChoice();
  DrawPalette();
  DrawActualColor();
}

namespace {
constexpr const char* kFileItem = "File...";
}  // namespace

void TAtariColorSelectorForm::ShowPaletteChoice() {
  ComboBoxPalette.Items = {"NTSC", "PAL"};
  ComboBoxPalette.ItemIndex = -1;
  if (Palettes == nullptr) {
    ComboBoxPalette.Items.push_back(kFileItem);
    return;
  }
  // No model means that a file is in use; its name becomes item 2 and pushes "File..." to item 3.
  if (const std::optional<PaletteModel> model = Palettes->Model()) {
    ComboBoxPalette.ItemIndex = *model == PaletteModel::Pal ? 1 : 0;
  } else {
    ComboBoxPalette.Items.push_back(DisplayFileName(Palettes->File()));
    ComboBoxPalette.ItemIndex = 2;
  }
  ComboBoxPalette.Items.push_back(kFileItem);
}

void TAtariColorSelectorForm::ComboBoxPaletteChange(int itemIndex) {
  if (Palettes == nullptr) return;
  // "File..." is the last item, at 2 or 3, and its place must be read before ShowPaletteChoice
  // rebuilds the list. With a file in use, item 2 is that file and asks for nothing.
  const int fileItem = static_cast<int>(ComboBoxPalette.Items.size()) - 1;
  if (itemIndex == 0 || itemIndex == 1)
    Palettes->Choose(itemIndex == 1 ? PaletteModel::Pal : PaletteModel::Ntsc);
  else if (itemIndex == fileItem)
    Palettes->AskFile();
  SetPalette(Palettes->Colors());
  actualColor = palette[actualColorIndex];
  ShowPaletteChoice();
  DrawPalette();
  DrawActualColor();
}

void TAtariColorSelectorForm::ImagePaletteMouseMove(TShiftState, int x, int y) {
  // The digit margins offer no colour; neither does a point left of or above the grid,
  // which a pointer held while leaving the image can report.
  if (x < 0 || y < 0 || x >= kGridWidth || y >= kGridHeight) return;
  TrackColor(x / kCellSize, y / kCellSize);
}

void TAtariColorSelectorForm::TrackColor(int luminance, int hue) {
  actualColorIndex = static_cast<std::uint8_t>(16 * hue + 2 * luminance);
  actualColor = palette[actualColorIndex];
  DrawActualColor();
}

// The click's own position is ignored: it picks what the last move over the grid, or the last
// arrow key, tracked.
void TAtariColorSelectorForm::ImagePaletteMouseDown(TMouseButton, TShiftState, int, int) { PickActualColor(); }

void TAtariColorSelectorForm::PickActualColor() {
  selectedColorIndex = actualColorIndex;
  CloseRequested = true;
}

void TAtariColorSelectorForm::ImagePaletteKeyDown(TCursorKey key) {
  if (key == TCursorKey::Space) {
    PickActualColor();
    return;
  }
  // An odd colour (a LUM register can hold one) moves from its even neighbour's cell.
  const std::uint8_t from = KeysWalked ? actualColorIndex : selectedColorIndex;
  KeysWalked = true;
  // From 0x29 this gives luminance 4 and hue 2, so one step to luminance 5 tracks 0x2A.
  int luminance = (from % 16) / 2, hue = from / 16;
  StepCursor(key, luminance, hue);
  // At an edge the colour stays within luminance 0 to 7 and hue 0 to 15 instead of wrapping round.
  luminance = std::clamp(luminance, 0, kGridWidth / kCellSize - 1);
  hue = std::clamp(hue, 0, kGridHeight / kCellSize - 1);
  TrackColor(luminance, hue);
}

TRect TAtariColorSelectorForm::ActualColorCell() const {
  // Halving before multiplying drops the odd bit, so 0x29 gives the cell of 0x28: 64, 32, 80, 48.
  const int x = (actualColorIndex % 16) / 2 * kCellSize, y = actualColorIndex / 16 * kCellSize;
  return {x, y, x + kCellSize, y + kCellSize};
}

void TAtariColorSelectorForm::FormClose() {
  // Back to the selected colour: one merely pointed at is dropped, while a pick has already become
  // the selected one.
  actualColorIndex = selectedColorIndex;
  actualColor = palette[actualColorIndex];
}

}  // namespace tessarin
