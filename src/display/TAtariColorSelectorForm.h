#pragma once
// The colour picker: 128 colours (the even colour bytes) as 16 hues by 8 luminances, the
// colour under the pointer beside the one the picker was opened with, and a click to pick.
#include <cstdint>
#include <string>

#include "core/Controls.h"
#include "display/PaletteChoice.h"
#include "document/Palette.h"
#include "tools/KeyboardCursor.h"

namespace tessarin {

class TAtariColorSelectorForm {
 public:
  TAtariColorSelectorForm();

  // ---- state ----
  TMyPalette palette{};  // all 0 until SetPalette
  std::uint8_t selectedColorIndex = 0;  // the opened-with colour; after a pick, the pick
  std::uint8_t actualColorIndex = 0;    // the colour last under the pointer
  std::uint32_t actualColor = 0;        // palette[actualColorIndex]

  // ---- the window ----
  std::string Caption = "AtariColorSelector";
  int ClientWidth = 272;
  int ClientHeight = 280;
  TImage ImagePalette;        // 8,0 145 x 272
  TImage ImageSelected;       // 159,72 105 x 121
  TControl LabelOldColor;     // 192,53 34 x 13, centred
  TControl LabelActualColor;  // 192,199 34 x 13, centred
  // The palette of the session: the NTSC or the PAL machine's, the file in use, or another
  // file. Above the preview, where the picker had room.
  TControl LabelPalette;         // 159,2 105 x 16
  TListControl ComboBoxPalette;  // 159,20 105 x 24
  // The session's palette, which the palette box shows and changes (set by the window that
  // opens the picker).
  PaletteChoice* Palettes = nullptr;
  // Set by a pick; the shell closes the window when it sees it and clears it.
  bool CloseRequested = false;
  // Whether the arrow keys have moved over the grid since the picker was shown; the shell
  // shows a keyboard cursor on the colour under the pointer while they have.
  bool KeysWalked = false;

  // The ground of the grid's margins, where the digits are written.
  static constexpr Pixel kFaceColor = 0xFFF0F0F0u;
  static constexpr Pixel kDigitColor = 0xFF000000u;
  static constexpr Pixel kFrameColor = 0xFFFFFFFFu;
  // The grid: 8 luminance columns by 16 hue rows of 16 x 16 cells; digits beside and below.
  static constexpr int kCellSize = 16;
  static constexpr int kGridWidth = 128;
  static constexpr int kGridHeight = 256;
  static constexpr int kHueDigitX = 136;
  static constexpr int kLuminanceDigitY = 256;

  // ---- operations ----
  void SetPalette(const TMyPalette& pal);
  TMyPalette GetPalette() const { return palette; }
  void SetSelectedColorIndex(std::uint8_t paletteIndex) { selectedColorIndex = paletteIndex; }
  // Made ready to pick a register's colour, colorIndex now: its palette box shows and
  // changes the session's palette, whose colours the grid takes when it has none yet.
  void OpenFor(PaletteChoice& palettes, std::uint8_t colorIndex);
  std::uint32_t GetColor(std::uint8_t paletteIndex) const { return palette[paletteIndex]; }
  void DrawPalette();
  void DrawActualColor();
  void FormCreate();
  void FormShow();
  void ImagePaletteMouseMove(TShiftState shift, int x, int y);
  void ImagePaletteMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  // The colour of the grid's cell becomes the one under the pointer, as the pointer over it
  // makes it.
  void TrackColor(int luminance, int hue);
  // The colour under the pointer is picked, and the picker closes.
  void PickActualColor();
  // The keyboard's hand in the grid: an arrow moves the colour under the pointer one cell
  // (a luminance step sideways, a hue step up or down), the first one of a showing from the
  // colour the picker was opened with; Space picks as a click does.
  void ImagePaletteKeyDown(TCursorKey key);
  // The grid's cell of the colour under the pointer, in the grid image's pixels.
  TRect ActualColorCell() const;
  void FormClose();
  // The palette box's items and choice, from the main window's palette.
  void ShowPaletteChoice();
  // An item of the palette box chosen, the one shown too: a palette built in, a file asked
  // for with "File...". The grid and the preview show the new colours at once.
  void ComboBoxPaletteChange(int itemIndex);

  // "$94 - 148"
  static std::string ColorText(std::uint8_t color);
};

}  // namespace tessarin
