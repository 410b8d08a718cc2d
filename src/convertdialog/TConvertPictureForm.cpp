#include "convertdialog/TConvertPictureForm.h"

#include <algorithm>
#include <iterator>

#include "render/MapPicture.h"
#include "render/Renderer.h"

namespace tessarin {

namespace {
constexpr int kMargin = 8;
constexpr int kImageTop = 26;
constexpr int kBottomRow = 478;
}  // namespace

// The pictures take their memory when the dialog is first opened, not at the start.
TConvertPictureForm::TConvertPictureForm()
    : ImagePicture(0, 0, kViewWidth, kViewHeight), ImageResult(0, 0, kViewWidth, kViewHeight) {
  using K = ControlKind;
  const int right = kMargin + kViewWidth + kMargin;
  PlaceControl(LabelPicture, "LabelPicture", K::Label, kMargin, 8, kViewWidth, 13, "Picture");
  PlaceControl(LabelResult, "LabelResult", K::Label, right, 8, kViewWidth, 13, "Result");
  PlaceControl(ImagePicture, "ImagePicture", K::Image, kMargin, kImageTop, kViewWidth, kViewHeight);
  PlaceControl(ImageResult, "ImageResult", K::Image, right, kImageTop, kViewWidth, kViewHeight);
  PlaceControl(LabelReport, "LabelReport", K::Label, kMargin, kImageTop + kViewHeight + 6, right + kViewWidth - kMargin, 26);
  PlaceControl(LabelMode, "LabelMode", K::Label, kMargin, kBottomRow + 4, 40, 13, "Mode:");
  PlaceControl(ComboBoxMode, "ComboBoxMode", K::ComboBox, 52, kBottomRow, 110, 21);
  for (const ModeGeometry& g : kModeGeometries) ComboBoxMode.Items.push_back(g.name);
  ComboBoxMode.ItemIndex = 0;
  PlaceControl(ButtonOK, "ButtonOK", K::Button, ClientWidth - 2 * (80 + kMargin), kBottomRow - 2, 80, 25, "OK");
  PlaceControl(ButtonCancel, "ButtonCancel", K::Button, ClientWidth - 80 - kMargin, kBottomRow - 2, 80, 25, "Cancel");
}

void TConvertPictureForm::Open(const std::string& fileName, Canvas picture, const TMyPalette& palette,
                               const ColorRegisters& registers, ColorMode mode) {
  ImagePicture.Picture.resize(kViewWidth, kViewHeight);
  ImageResult.Picture.resize(kViewWidth, kViewHeight);
  fileName_ = fileName;
  // The conversion before lets go of its share of the picture before the next one is held.
  conversion_ = PictureConversion();
  picture_ = std::make_shared<const Canvas>(std::move(picture));
  palette_ = palette;
  registers_ = registers;
  Accepted = false;
  CloseRequested = false;
  const int asked = static_cast<int>(mode);
  ComboBoxMode.ItemIndex = asked;
  Convert();
  for (int other = 0; !conversion_.ok && other < static_cast<int>(std::size(kModeGeometries)); ++other) {
    if (other == asked) continue;
    ComboBoxMode.ItemIndex = other;
    Convert();
  }
  if (conversion_.ok) return;
  ComboBoxMode.ItemIndex = asked;
  Convert();
}

ColorMode TConvertPictureForm::ChosenMode() const {
  const int last = static_cast<int>(std::size(kModeGeometries)) - 1;
  return static_cast<ColorMode>(std::clamp(ComboBoxMode.ItemIndex, 0, last));
}

void TConvertPictureForm::ComboBoxModeChange() { Convert(); }

void TConvertPictureForm::ButtonOKClick() {
  // Accepted is thus set only while conversion_ holds a result.
  if (!conversion_.ok) return;
  Accepted = true;
  CloseRequested = true;
}

void TConvertPictureForm::ButtonCancelClick() {
  Accepted = false;
  CloseRequested = true;
}

// Leaves Accepted alone, since the main window reads it after the dialog has closed.
void TConvertPictureForm::FormClose() { CloseRequested = false; }

void TConvertPictureForm::Convert() {
  const ColorMode mode = ChosenMode();
  const ModeGeometry& g = GeometryOf(mode);
  conversion_ = ConvertPicture(picture_, mode, palette_, registers_);
  // Larger than a screen and no screen enlarged: only a map shows it, and why it cannot
  // be one is what the user needs to hear.
  if (!conversion_.ok && LargerThanAScreen(*picture_))
    conversion_ = ConvertPictureToMap(picture_, mode, palette_, registers_);
  ButtonOK.Enabled = conversion_.ok;
  DrawPicture();
  const std::string size = std::to_string(picture_->width()) + " x " + std::to_string(picture_->height());
  LabelPicture.Caption = "Picture: " + fileName_ + ", " + size + " pixels";
  if (!conversion_.ok) {
    LabelResult.Caption = "Result";
    LabelReport.Caption = "Cannot convert: " + conversion_.error;
    ImageResult.Picture.fill(kFaceColor);
    return;
  }
  const ScreenPicture& screen = conversion_.screen;
  if (screen.scaleX > 1 || screen.scaleY > 1)
    LabelPicture.Caption += ", read as " + std::to_string(screen.width) + " x " + std::to_string(screen.height) +
                            " " + g.pixelName + "s";
  LabelResult.Caption = std::string("Result in ") + g.name;
  LabelReport.Caption = conversion_.report.text();
  if (!conversion_.map) {
    ImageResult.Picture.copyFrom(RenderViewPicture(conversion_.result));
    return;
  }
  const Map& map = *conversion_.map;
  LabelResult.Caption += ": a " + std::to_string(map.width()) + " x " + std::to_string(map.height()) +
                         " map for the map window, its top-left screen shown";
  // At a zoom of 2 the map's cells are the view's picture of them.
  ImageResult.Picture.fill(kFaceColor);
  RenderMapCells(conversion_.result, map, {0, 0, kViewColumns, kViewLines}, 2, ImageResult.Picture, 0, 0);
}

// The picture as the mode reads it, each Atari pixel as large as in the view; a picture the
// mode cannot read is shown whole, shrunk by whole steps where it is larger.
void TConvertPictureForm::DrawPicture() {
  Canvas& image = ImagePicture.Picture;
  image.fill(kFaceColor);
  if (conversion_.ok) {
    // What the view's size shows of it: a whole screen, or the top-left screen of a map.
    const ScreenPicture& screen = conversion_.screen;
    const int across = 2 * GeometryOf(ChosenMode()).pixelWidth;
    const int width = std::min(screen.width, (image.width() + across - 1) / across);
    const int height = std::min(screen.height, (image.height() + 1) / 2);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) image.fillRect(across * x, 2 * y, across, 2, 0xFF000000u | screen.at(x, y));
    return;
  }
  const Canvas& picture = *picture_;
  const int step = std::max({1, (picture.width() + kViewWidth - 1) / kViewWidth,
                             (picture.height() + kViewHeight - 1) / kViewHeight});
  for (int y = 0; y * step < picture.height(); ++y)
    for (int x = 0; x * step < picture.width(); ++x) image.setPixel(x, y, picture.pixel(x * step, y * step));
}

}  // namespace tessarin
