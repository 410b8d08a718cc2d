// The picture conversion dialog's real widgets: the two images show the model's pixels,
// the mode box converts again, OK accepts, Cancel and Esc do not; Ctrl+I reaches it from
// the main window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <random>

#include "MainWindowFixture.h"
#include "ScreenPictures.h"
#include "ui/ConvertPictureWindow.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

// The model image against a grab of its widget; the first difference.
std::string Mismatch(QWidget* widget, const TImage& image) {
  // Grabbing renders the widget afresh, so the comparison sees what the widget paints and not what
  // the model holds.
  const QImage shot = widget->grab().toImage();
  // Sizes are compared first, so the loops below never read a pixel outside either image.
  if (shot.size() != QSize(image.Picture.width(), image.Picture.height())) return "size";
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixel(x, y) != image.Picture.pixel(x, y))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  // An empty string means a full match. Callers compare with "", so a failure prints the first
  // differing position.
  return {};
}

// The window is built on a reference to the model, so the model must stay declared before it: it
// is then constructed first and destroyed last.
struct ConvertWindowTest : ::testing::Test {
  TConvertPictureForm model;
  ConvertPictureWindow window{model};
  Canvas picture{0, 0};

  ConvertWindowTest() {
    // The fixed seed gives the same random screen on every run, so a failure can be repeated.
    std::mt19937 rng(1);
    const std::vector<std::uint8_t> font = SharedFont("eba_GOTHIC.FNT");
    picture = HalfSize(RenderViewPicture(RandomScreen(rng, font, font, false, true)));
  }
  void open() {
    // The model takes the picture first, then syncFromModel brings the widgets up to date before
    // they are shown. A failed ASSERT here ends only open(), not the test that called it.
    model.Open("screen.png", picture, EmbeddedPalette(), kDefaultRegisters, false);
    window.syncFromModel();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  template <typename W>
  W* child(const char* name) {
    W* w = window.findChild<W*>(name);
    // ASSERT cannot be used in a function that returns a value, so a missing widget is reported by
    // name with EXPECT.
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
};

TEST_F(ConvertWindowTest, ShowsThePictureBesideTheResultAndConvertsAgainInTheOtherMode) {
  open();
  EXPECT_EQ(window.windowTitle(), "Convert picture");
  EXPECT_EQ(window.size(), QSize(model.ClientWidth, model.ClientHeight));
  auto* pictureImage = child<QWidget>("ImagePicture");
  auto* resultImage = child<QWidget>("ImageResult");
  EXPECT_EQ(pictureImage->geometry(), QRect(8, 26, 640, 416));
  EXPECT_EQ(resultImage->geometry(), QRect(656, 26, 640, 416));
  EXPECT_EQ(Mismatch(pictureImage, model.ImagePicture), "");
  EXPECT_EQ(Mismatch(resultImage, model.ImageResult), "");
  // An exact result: both images show the same pixels.
  EXPECT_EQ(pictureImage->grab().toImage(), resultImage->grab().toImage());
  auto* report = child<QLabel>("LabelReport");
  EXPECT_TRUE(report->text().startsWith("exact: the view shows the picture pixel for pixel")) << report->text().toStdString();
  auto* ok = child<QPushButton>("ButtonOK");
  EXPECT_TRUE(ok->isEnabled());

  auto* mode = child<QComboBox>("ComboBoxMode");
  EXPECT_EQ(mode->currentText(), "Graphics 0");
  // A real key press moves the box from its first item to the second, so the test covers the path
  // from the widget to the model as well.
  QTest::keyClick(mode, Qt::Key_Down);
  EXPECT_TRUE(model.ChosenGraphics12());
  EXPECT_FALSE(ok->isEnabled()) << "320 pixels of single width are too wide for Graphics 12";
  EXPECT_TRUE(report->text().startsWith("Cannot convert: the picture is 320 x 208 pixels")) << report->text().toStdString();
  // Even when the conversion is refused, the result widget must repaint to whatever the model now
  // holds.
  EXPECT_EQ(Mismatch(resultImage, model.ImageResult), "");
  QTest::keyClick(mode, Qt::Key_Up);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_EQ(Mismatch(resultImage, model.ImageResult), "");

  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_TRUE(model.Accepted);
}

TEST_F(ConvertWindowTest, CancelAndEscCloseWithoutAccepting) {
  open();
  QTest::mouseClick(child<QPushButton>("ButtonCancel"), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(model.Accepted);
  // The same window and model are opened a second time, so this also checks that a cancelled
  // dialog can be used again.
  open();
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_FALSE(model.Accepted);
}

// Ctrl+I is the main window's, wherever the focus is: it asks for a picture.
TEST_F(MainWindowTest, CtrlIAsksForAPictureToConvert) {
  TConvertPictureForm dialog;
  // The main window's model reaches the dialog through this pointer, so it is set before the key
  // is sent.
  model->ConvertPictureForm = &dialog;
  QTest::keyClick(widget("ComboBoxWriteMode"), Qt::Key_I, Qt::ControlModifier);
  ASSERT_EQ(scripted.dialogs.size(), 1u);
  EXPECT_FALSE(scripted.dialogs[0].save);
  EXPECT_EQ(scripted.dialogs[0].request.filter, "Pictures (*.png,*.bmp)|*.png;*.bmp;*.PNG;*.BMP");
  EXPECT_EQ(model->ComboBoxWriteMode.ItemIndex, 0) << "the key went to the action, not the box";
}

}  // namespace
}  // namespace tessarin
