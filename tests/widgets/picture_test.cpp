// What the window shows: the model's pixels 1:1, and frames that stay visible.
#include <QImage>
#include <QPaintEvent>
#include <map>

#include "MainWindowFixture.h"

namespace tessarin::testing {
namespace {

// The model image against the same area of a grab of the window; the first difference.
std::string Mismatch(const QImage& shot, const TImage& image, QPoint at) {
  for (int y = 0; y < image.Picture.height(); ++y)
    for (int x = 0; x < image.Picture.width(); ++x)
      if (shot.pixel(at.x() + x, at.y() + y) != image.Picture.pixel(x, y))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return {};
}

TEST_F(MainWindowTest, WindowShowsTheFontMapExactlyAsTheModelDrewIt) {
  model->Shape1.Visible = false;  // the cursor frame lies over the map
  sync();
  EXPECT_EQ(Mismatch(window->grab().toImage(), model->I_fn, {2, 208}), "");

  // A drawn pixel repaints its cells, and only what the model marked is needed for it.
  QTest::mouseClick(widget("i_ch"), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(model->I_fn.Picture.pixel(0, 0), ToPixel(model->document.registerColor(0)));
  EXPECT_EQ(Mismatch(window->grab().toImage(), model->I_fn, {2, 208}), "");
  EXPECT_EQ(Mismatch(widget("i_ch")->grab().toImage(), model->i_ch, {0, 0}), "");
}

// Sums the pixels each image widget is asked to paint.
class PaintedPixels : public QObject {
 public:
  std::map<QString, long long> pixels;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
        pixels[watched->objectName()] += static_cast<long long>(r.width()) * r.height();
    return false;
  }
};

TEST_F(MainWindowTest, APixelEditRepaintsItsSquareItsTwoCellsAndTheViewCellsThatShowIt) {
  model->i_abo.Visible = false;
  // "o" stands four times in the sample text: in "brown", "fox", "over" and "dog".
  model->SelectCharacter(0x6F);
  sync();
  settle();
  PaintedPixels painted;
  for (const auto* image : {"I_fn", "i_ch", "i_view", "i_chset", "i_col", "Ic1", "Ic2", "i_actcol"})
    widget(image)->installEventFilter(&painted);
  QTest::mouseClick(widget("i_ch"), Qt::LeftButton, {}, QPoint(45, 65));
  settle();
  EXPECT_EQ(painted.pixels["i_ch"], 20 * 20);
  EXPECT_EQ(painted.pixels["I_fn"], 2 * 16 * 16);
  EXPECT_EQ(painted.pixels["i_view"], 4 * 16 * 16);
  for (const char* still : {"i_chset", "i_col", "Ic1", "Ic2", "i_actcol"}) EXPECT_EQ(painted.pixels[still], 0) << still;
}

TEST_F(MainWindowTest, ImageFollowsAPictureThatChangesSize) {
  TImage& preview = model->ImageMegacopy;
  preview.Width = 48;
  preview.Height = 16;
  preview.Picture.resize(48, 16);
  preview.Picture.fill(0xFF123456u);
  preview.Visible = true;
  sync();
  EXPECT_EQ(Mismatch(widget("ImageMegacopy")->grab().toImage(), preview, {0, 0}), "");
}

// The ring's outer pixel is the pen colour, its inner pixel black or white against what
// lies beneath, so the frame shows over every colour, its own included.
TEST_F(MainWindowTest, FrameOutlineStaysVisibleOverEveryColour) {
  model->i_abo.Visible = false;
  QTest::mouseClick(widget("I_fn"), Qt::LeftButton, {}, QPoint(37, 21));  // off the map's edge
  const Pixel grounds[] = {ToPixel(clRed), ToPixel(clBlue), 0xFF000000u, 0xFFFFFFFFu, 0xFF808080u};
  for (const Pixel ground : grounds) {
    SCOPED_TRACE(ground);
    model->I_fn.Picture.fill(ground);
    sync();
    const QImage shot = window->grab().toImage();
    const QRect frame = widget("Shape1")->geometry();
    const QPoint outer = frame.topLeft() + QPoint(10, 0);
    const QPoint inner = frame.topLeft() + QPoint(10, 1);
    EXPECT_EQ(shot.pixel(outer), ToPixel(clRed));
    EXPECT_NE(shot.pixel(inner), ground);
    EXPECT_TRUE(shot.pixel(inner) == 0xFF000000u || shot.pixel(inner) == 0xFFFFFFFFu);
    EXPECT_EQ(shot.pixel(frame.center()), ground);  // no fill
    EXPECT_NE(shot.pixel(frame.bottomRight() - QPoint(1, 1)), ground);
  }
}

}  // namespace
}  // namespace tessarin::testing
