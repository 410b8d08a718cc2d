#pragma once
// From a picture of a screen to what shows it: colour registers, one or two fonts, the
// view's screen codes and line fonts. Exact where the mode and the fonts allow it; where
// they do not, as near as it gets, with a report of every cell and pixel that differs.
// The folder works on the document alone: the command line and the editor's dialog read
// the picture and hand its pixels in.
#include <array>
#include <string>

#include "base/Canvas.h"
#include "convert/ScreenPicture.h"
#include "document/Document.h"

namespace tessarin {

constexpr int kFontCharacters = 128;

// What the result shows against the picture, counted in Atari pixels (wide pixels in
// Graphics 12) of the picture's cells: shapes (the register each pixel shows against the one
// its colour asked for) apart from colours (what the registers show against the picture).
struct ConversionReport {
  ColorMode mode = ColorMode::Graphics0;
  int fonts = 1;                    // 2 when the lines are split between the fonts
  std::array<int, 2> characters{};  // characters each font holds for the view
  int mergedCharacters = 0;         // characters that show as another, similar one
  int pictureColors = 0;
  int cells = 0, cellsDiffering = 0;    // in shape
  int pixels = 0, pixelsDiffering = 0;  // in shape
  int pixelsInOtherColors = 0;          // pixels whose colour on screen is not the picture's
  int replacedColors = 0;               // picture colours some pixel of which shows another
  double largestDistance = 0;           // between a picture colour and the one shown, in RGB units

  bool exact() const { return pixelsInOtherColors == 0; }
  bool shapesExact() const { return pixelsDiffering == 0; }
  // One line: "exact: ...", "shapes exact: ..." or "approximate: N of M cells and ...".
  std::string text() const;
};

struct PictureConversion {
  bool ok = false;
  std::string error;      // for the user, when not ok
  ScreenPicture screen;   // the picture as the mode reads it
  // Both fonts (font 2 the standard set when one is enough), the registers, the mode, the
  // view's cells and line fonts, the columns in use and the palette it was made for.
  Document result;
  ConversionReport report;
};

// The registers the mode leaves alone keep their values from `keep`.
PictureConversion ConvertPicture(const Canvas& picture, ColorMode mode, const TMyPalette& palette,
                                 const ColorRegisters& keep);

}  // namespace tessarin
