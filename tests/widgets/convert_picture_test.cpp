// The picture conversion dialog's real widgets: the two images show the model's pixels,
// the mode box converts again, OK accepts, Cancel and Esc do not; Ctrl+I reaches it from
// the main window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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

// The room a window of the dialog's frame has on its screen.
QSize RoomFor(const QWidget& window) {
  return window.screen()->availableGeometry().size() - (window.frameGeometry().size() - window.geometry().size());
}

struct ConvertWindowTest : ::testing::Test {
  TConvertPictureForm model;
  ConvertPictureWindow window{model};
  Canvas picture{0, 0};

  ConvertWindowTest() {
    std::mt19937 rng(1);
    const std::vector<std::uint8_t> font = SharedFont("eba_GOTHIC.FNT");
    picture = HalfSize(RenderViewPicture(RandomScreen(rng, font, font, ColorMode::Graphics0, true)));
  }
  void open() {
    model.Open("screen.png", picture, EmbeddedPalette(), kDefaultRegisters, ColorMode::Graphics0);
    window.syncFromModel();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  template <typename W>
  W* child(const char* name) {
    W* w = window.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
};

TEST_F(ConvertWindowTest, ShowsThePictureBesideTheResultAndConvertsAgainInTheOtherMode) {
  open();
  EXPECT_EQ(window.windowTitle(), "Convert picture");
  // The designed size where the screen has room for it (a smaller screen: below).
  if (RoomFor(window).expandedTo(QSize(model.ClientWidth, model.ClientHeight)) == RoomFor(window))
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
  QTest::keyClick(mode, Qt::Key_Down);
  EXPECT_EQ(model.ChosenMode(), ColorMode::Graphics12);
  EXPECT_FALSE(ok->isEnabled()) << "320 pixels of single width are too wide for Graphics 12";
  EXPECT_TRUE(report->text().startsWith("Cannot convert: the picture is 320 x 208 pixels")) << report->text().toStdString();
  EXPECT_EQ(Mismatch(resultImage, model.ImageResult), "");
  QTest::keyClick(mode, Qt::Key_Up);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_EQ(Mismatch(resultImage, model.ImageResult), "");

  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_TRUE(model.Accepted);
}

// On a screen too small for it (1920 x 1080 at a scale of 1.5 leaves 1280 x 720), the
// dialog and its frame lie on the screen, OK and Cancel in sight at its bottom right, and
// the pictures scroll, still pixel for pixel.
TEST_F(ConvertWindowTest, FitsTheScreenItOpensOnWithCancelInSight) {
  QWidget owner;
  owner.setGeometry(40, 30, 600, 400);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  ConvertPictureWindow owned(model, &owner);
  model.Open("screen.png", picture, EmbeddedPalette(), kDefaultRegisters, ColorMode::Graphics0);
  for (ConvertPictureWindow* shown : {&window, &owned}) {
    shown->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    const QRect available = shown->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(shown->frameGeometry()))
        << "frame " << shown->frameGeometry().width() << " x " << shown->frameGeometry().height() << " at "
        << shown->frameGeometry().x() << ", " << shown->frameGeometry().y();
    for (const char* name : {"ButtonOK", "ButtonCancel", "ComboBoxMode"}) {
      auto* control = shown->findChild<QWidget*>(name);
      ASSERT_NE(control, nullptr) << name;
      const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
      EXPECT_TRUE(available.contains(onScreen)) << name;
      EXPECT_TRUE(shown->rect().contains(control->geometry())) << name;
    }
    auto* scroll = shown->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Every pixel of both pictures can be scrolled into sight.
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), std::max(0, model.ClientWidth - scroll->viewport()->width()));
    EXPECT_EQ(shown->findChild<QWidget*>("ImageResult")->size(), QSize(640, 416));
    if (shown->width() < model.ClientWidth) {
      EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
      EXPECT_EQ(scroll->horizontalScrollBar()->maximum() + scroll->viewport()->width(), model.ClientWidth);
    }
    QTest::mouseClick(shown->findChild<QPushButton*>("ButtonCancel"), Qt::LeftButton);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(model.Accepted);
  }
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
  model->dialogs.convertPicture = &dialog;
  QTest::keyClick(widget("ComboBoxWriteMode"), Qt::Key_I, Qt::ControlModifier);
  ASSERT_EQ(scripted.dialogs.size(), 1u);
  EXPECT_FALSE(scripted.dialogs[0].save);
  EXPECT_EQ(scripted.dialogs[0].request.filter, "Pictures (*.png,*.bmp)|*.png;*.bmp;*.PNG;*.BMP");
  EXPECT_EQ(model->ComboBoxWriteMode.ItemIndex, 0) << "the key went to the action, not the box";
}

}  // namespace
}  // namespace tessarin
