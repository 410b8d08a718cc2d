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
#include "ui/AtariColorSelectorWindow.h"
#include "ui/SpeedButtonIcons.h"

namespace tessarin::testing {
namespace {

// The colours a logical pixel may show; empty: not checked.
using Expected = std::function<std::vector<QRgb>(int x, int y)>;

// Compares a device-pixel shot with what its logical pixels must show, over a logical
// rectangle; names the first device pixel that differs.
std::string Mismatch(const QImage& shot, const QRect& logical, const Expected& expected) {
  const qreal r = shot.devicePixelRatio();
  const int x0 = static_cast<int>(std::floor(logical.left() * r)), y0 = static_cast<int>(std::floor(logical.top() * r));
  const int x1 = static_cast<int>(std::ceil((logical.right() + 1) * r));
  const int y1 = static_cast<int>(std::ceil((logical.bottom() + 1) * r));
  for (int dy = y0; dy < y1; ++dy)
    for (int dx = x0; dx < x1; ++dx) {
      // The logical pixels this device pixel overlaps (one at a whole scale), within the area.
      const int lx0 = std::max(logical.left(), static_cast<int>(std::floor(dx / r)));
      const int lx1 = std::min(logical.right(), static_cast<int>(std::ceil((dx + 1) / r)) - 1);
      const int ly0 = std::max(logical.top(), static_cast<int>(std::floor(dy / r)));
      const int ly1 = std::min(logical.bottom(), static_cast<int>(std::ceil((dy + 1) / r)) - 1);
      std::set<QRgb> allowed;
      bool checked = false;
      for (int ly = ly0; ly <= ly1; ++ly)
        for (int lx = lx0; lx <= lx1; ++lx) {
          const auto colours = expected(lx, ly);
          checked = checked || !colours.empty();
          allowed.insert(colours.begin(), colours.end());
        }
      if (!checked) continue;
      // A device pixel across the area's edge may take the colour of what lies outside.
      constexpr qreal kHair = 1e-9;
      const bool edge = dx / r < logical.left() - kHair || dy / r < logical.top() - kHair ||
                        (dx + 1) / r > logical.right() + 1 + kHair || (dy + 1) / r > logical.bottom() + 1 + kHair;
      if (edge) continue;
      if (!allowed.count(shot.pixel(dx, dy) | 0xFF000000u))
        return "device pixel (" + std::to_string(dx) + ", " + std::to_string(dy) + ") of logical (" +
               std::to_string(lx0) + ", " + std::to_string(ly0) + ")";
    }
  return {};
}

// A model picture lying at a logical point of the shot.
Expected Picture(const Canvas& canvas, QPoint at) {
  return [&canvas, at](int x, int y) -> std::vector<QRgb> {
    return {canvas.pixel(x - at.x(), y - at.y()) | 0xFF000000u};
  };
}

bool WholeScale(qreal r) { return std::abs(r - std::round(r)) < 1e-9; }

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
