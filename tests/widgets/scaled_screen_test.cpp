// On a scaled screen (QT_SCALE_FACTOR 1.5, 2, 3; these tests run at each, and at 1 with
// the others) every image shows its model pixels as blocks of device pixels of their exact
// colour, nothing smoothed: at a whole scale each model pixel is a square of scale × scale
// device pixels, at 1.5 each device pixel has the colour of a model pixel it overlaps.
#include <QAbstractButton>
#include <QPixmap>
#include <cmath>
#include <functional>
#include <set>

#include "MainWindowFixture.h"
#include "ScaledPictures.h"
#include "ui/AtariColorSelectorWindow.h"
#include "ui/SpeedButtonIcons.h"

namespace tessarin::testing {
namespace {


class ScaledScreen : public MainWindowTest {
 protected:
  QImage shot() {
    const QImage image = window->grab().toImage();
    // The grab is in device pixels, the window keeps its logical size.
    EXPECT_EQ(window->size(), QSize(model->ClientWidth, model->ClientHeight));
    EXPECT_EQ(image.size(), (QSizeF(window->size()) * image.devicePixelRatio()).toSize());
    return image;
  }
  QRect placeOf(const TImage& image) const {
    const QWidget* w = window->findChild<QWidget*>(QString::fromStdString(image.Name));
    return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
  }
};

TEST_F(ScaledScreen, FontMapIsBlocksOfItsExactColours) {
  model->Shape1.Visible = false;
  sync();
  const QImage image = shot();
  const qreal r = image.devicePixelRatio();
  SCOPED_TRACE("scale " + std::to_string(r));
  if (WholeScale(r)) {
    // Each model pixel exactly a square of r × r device pixels.
    const int s = static_cast<int>(std::round(r));
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 512; ++x)
        for (int d = 0; d < s * s; ++d)
          ASSERT_EQ(image.pixel((2 + x) * s + d % s, (208 + y) * s + d / s), model->I_fn.Picture.pixel(x, y))
              << "model pixel (" << x << ", " << y << ")";
  }
  EXPECT_EQ(Mismatch(image, placeOf(model->I_fn), Picture(model->I_fn.Picture, {2, 208})), "");
}

TEST_F(ScaledScreen, EveryPictureShowsItsModelPixelsUnsmoothed) {
  model->i_abo.Visible = true;  // the banner over the view, and the view's other lines
  model->SelectCharacter(33);
  sync();
  const QImage image = shot();
  SCOPED_TRACE("scale " + std::to_string(image.devicePixelRatio()));
  for (const TImage* picture : {&model->i_ch, &model->i_abo, &model->Ic1, &model->i_col, &model->i_chset}) {
    const QRect place = placeOf(*picture);
    EXPECT_EQ(Mismatch(image, place, Picture(picture->Picture, place.topLeft())), "") << picture->Name;
  }
  const QRect view = placeOf(model->i_view) & QRect(0, 0, model->ClientWidth, model->i_abo.Top);
  EXPECT_EQ(Mismatch(image, view, Picture(model->i_view.Picture, placeOf(model->i_view).topLeft())), "");
}

TEST_F(ScaledScreen, ColourPickerShowsItsModelPixelsUnsmoothed) {
  TAtariColorSelectorForm picker;
  picker.SetPalette(EmbeddedPalette());
  AtariColorSelectorWindow dialog(picker);
  picker.SetSelectedColorIndex(0x94);
  dialog.show();
  const QImage image = dialog.grab().toImage();
  SCOPED_TRACE("scale " + std::to_string(image.devicePixelRatio()));
  for (const TImage* picture : {&picker.ImagePalette, &picker.ImageSelected}) {
    const QRect place(picture->Left, picture->Top, picture->Width, picture->Height);
    EXPECT_EQ(Mismatch(image, place, Picture(picture->Picture, place.topLeft())), "") << picture->Name;
  }
  dialog.hide();
}

// The cursor frames are rings two logical pixels wide, each ring one colour per logical
// pixel: the pen's outside, black or white inside, and no fill. The keyboard's cursor too.
TEST_F(ScaledScreen, CursorFramesStayCrispRings) {
  QTest::mouseClick(widget("I_fn"), Qt::LeftButton, {}, QPoint(37, 21));
  const QImage image = shot();
  SCOPED_TRACE("scale " + std::to_string(image.devicePixelRatio()));
  const QRect frame = widget("Shape1")->geometry();
  const QRect map = placeOf(model->I_fn);
  const auto ring = [&](int x, int y) -> std::vector<QRgb> {
    const QPoint p(x, y);
    if (!frame.adjusted(1, 1, -1, -1).contains(p)) return {ToPixel(clRed)};
    if (!frame.adjusted(2, 2, -2, -2).contains(p)) return {0xFF000000u, 0xFFFFFFFFu};
    return {model->I_fn.Picture.pixel(x - map.left(), y - map.top()) | 0xFF000000u};
  };
  EXPECT_EQ(Mismatch(image, frame, ring), "");

  // So is the keyboard's cursor: white, then black, along its cell's inner edge.
  widget("I_fn")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(widget("I_fn"), Qt::Key_Down);  // away from the red frame lying over the map
  QTest::keyClick(widget("I_fn"), Qt::Key_Down);
  const QImage focused = shot();
  const QRect cell(map.left() + 32, map.top() + 48, 16, 16);
  const auto cursor = [&](int x, int y) -> std::vector<QRgb> {
    const QPoint p(x, y);
    if (!cell.adjusted(1, 1, -1, -1).contains(p)) return {0xFFFFFFFFu};
    if (!cell.adjusted(2, 2, -2, -2).contains(p)) return {0xFF000000u};
    return {model->I_fn.Picture.pixel(x - map.left(), y - map.top()) | 0xFF000000u};
  };
  EXPECT_EQ(Mismatch(focused, cell, cursor), "");
}

// The speed buttons' pictures are drawn for the screen's device pixels, not blown up.
TEST(SpeedButtonPictures, DrawnAtEveryScale) {
  for (const char* name : {"SpeedButtonUndo", "SpeedButtonRedo", "b_colorSwSetup"})
    for (const qreal scale : {1.0, 1.5, 2.0, 3.0})
      for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale));
        const QPixmap pixmap = SpeedButtonIcon(name).pixmap(QSize(16, 16), scale, mode);
        EXPECT_EQ(pixmap.size(), QSize(16, 16) * scale);
        EXPECT_EQ(pixmap.devicePixelRatio(), scale);
        const QImage image = pixmap.toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) == 255;
        EXPECT_GT(inked, static_cast<int>(20 * scale * scale));
      }
}

}  // namespace
}  // namespace tessarin::testing
