#pragma once
// The picture conversion dialog: the picture as the chosen colour mode reads it, beside the
// view the conversion makes of it, with the report of how exact it is; a switch between the
// modes converts again. A picture larger than a screen, which no view can show, converts
// to a map instead: the dialog says so and shows the map's top-left screen. OK hands the
// result to the main window, Cancel drops it.
#include <memory>
#include <string>

#include "convert/PictureConversion.h"
#include "core/Controls.h"

namespace tessarin {

class TConvertPictureForm {
 public:
  TConvertPictureForm();

  // ---- the window ----
  std::string Caption = "Convert picture";
  int ClientWidth = 1304;
  int ClientHeight = 509;
  TControl LabelPicture, LabelResult, LabelReport, LabelMode;
  TImage ImagePicture, ImageResult;  // both at the view's size, so their pixels line up
  TListControl ComboBoxMode;          // the modes by name, in the order of ColorMode
  TControl ButtonOK, ButtonCancel;
  // Set by OK and Cancel; the shell closes the window when it sees it and clears it.
  bool CloseRequested = false;
  // Whether the window closed with OK on a result.
  bool Accepted = false;

  static constexpr Pixel kFaceColor = 0xFFF0F0F0u;

  // ---- operations ----
  // A picture to convert, in the mode asked for, or in the first other one that can read
  // it when that one cannot. fileName is what the window calls the picture. The dialog
  // keeps the picture (as large as a whole map) without a copy.
  void Open(const std::string& fileName, Canvas picture, const TMyPalette& palette, const ColorRegisters& registers,
            ColorMode mode);
  void ComboBoxModeChange();
  void ButtonOKClick();
  void ButtonCancelClick();
  // Every way of closing ends here; without OK nothing is accepted.
  void FormClose();

  ColorMode ChosenMode() const;
  const PictureConversion& Conversion() const { return conversion_; }
  // The result is a map, for the map window, rather than the view.
  bool ConvertsToMap() const { return conversion_.ok && conversion_.map.has_value(); }

 private:
  void Convert();
  void DrawPicture();

  std::string fileName_;
  std::shared_ptr<const Canvas> picture_ = std::make_shared<const Canvas>(0, 0);
  TMyPalette palette_{};
  ColorRegisters registers_{};
  PictureConversion conversion_;
};

}  // namespace tessarin
