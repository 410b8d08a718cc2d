#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "ScriptedPlatform.h"
#include "core/TMainForm.h"
#include "ui/AtariColorSelectorWindow.h"

namespace tessarin {
namespace {

class ColorSelectorWindowTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so the window is already bound to the model
  // when the palette arrives.
  ColorSelectorWindowTest() { model.SetPalette(EmbeddedPalette()); }

  // Gives null when no child has that name, so the layout test asserts the two images exist before
  // it reads their geometry.
  QWidget* child(const char* name) { return window.findChild<QWidget*>(name); }
  QLabel* label(const char* name) { return window.findChild<QLabel*>(name); }
  // Renders the widget itself, so x and y count from its own corner, not the dialog's.
  QRgb shown(const char* image, int x, int y) { return child(image)->grab().toImage().pixel(x, y); }
  QRgb color(int index) const { return ToPixel(model.palette[static_cast<std::size_t>(index)]); }

  // Runs the dialog's modal loop as the main window does, acting on it once it is up.
  // Two moves, so that at least the last one reaches the widget wherever the pointer was.
  static void hover(QWidget* widget, QPoint pos) {
    QTest::mouseMove(widget, pos + QPoint(1, 1));
    QTest::mouseMove(widget, pos);
  }

  int execWith(std::function<void()> whileShown) {
    // The zero timer cannot fire until exec() below runs its event loop, so the steps meet an open
    // dialog. Capturing by reference is fine because exec() returns only after the dialog has
    // finished.
    QTimer::singleShot(0, &window, [&] {
      whileShown();
      if (window.isVisible()) window.reject();  // a failed step must not hang the test
    });
    return window.exec();
  }

  // The picker as the program creates it: the model with its creation event, then its window.
  TAtariColorSelectorForm model = [] {
    TAtariColorSelectorForm created;
    created.FormCreate();
    return created;
  }();
  // Must stay declared after the model: it is built on that object and has to be destroyed before
  // it.
  AtariColorSelectorWindow window{model};
};

TEST_F(ColorSelectorWindowTest, FixedDialogWithTheControlsInPlace) {
  EXPECT_EQ(window.windowTitle(), "AtariColorSelector");
  EXPECT_EQ(window.size(), QSize(272, 280));
  // Equal limits are what make the dialog impossible to resize.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(window.findChildren<QAbstractButton*>().isEmpty());

  ASSERT_NE(child("ImagePalette"), nullptr);
  ASSERT_NE(child("ImageSelected"), nullptr);
  EXPECT_EQ(child("ImagePalette")->geometry(), QRect(8, 0, 145, 272));
  EXPECT_EQ(child("ImageSelected")->geometry(), QRect(159, 72, 105, 121));
  EXPECT_TRUE(child("ImagePalette")->hasMouseTracking());
  for (const auto& [name, top] : {std::pair{"LabelOldColor", 53}, {"LabelActualColor", 199}}) {
    QLabel* l = label(name);
    ASSERT_NE(l, nullptr) << name;
    EXPECT_TRUE(l->alignment() & Qt::AlignHCenter) << name;
    EXPECT_EQ(l->y(), top) << name;
    // The expected centre is 209; one pixel of slack covers the rounding of QRect::center() for
    // even widths.
    EXPECT_NEAR(l->geometry().center().x(), 192 + 34 / 2, 1) << name;
  }
}

TEST_F(ColorSelectorWindowTest, ShowsTheModelsImagesPixelForPixel) {
  model.SetSelectedColorIndex(0x94);
  window.show();
  for (const TImage* control : {&model.ImagePalette, &model.ImageSelected}) {
    const char* name = control->Name.c_str();
    const Canvas& canvas = control->Picture;
    const QImage image = child(name)->grab().toImage();
    // Sizes must match first, or the loops would read outside the grabbed image.
    ASSERT_EQ(image.size(), QSize(canvas.width(), canvas.height())) << name;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x)
        ASSERT_EQ(image.pixel(x, y), canvas.pixel(x, y)) << name << " (" << x << ", " << y << ")";
  }
  // $94 is 9 * 16 + 4 = 148.
  EXPECT_EQ(label("LabelOldColor")->text(), "$94 - 148");
  // The grid's margins are drawn in the dialog's own ground colour: no seam around them.
  EXPECT_EQ(window.grab().toImage().pixel(200, 250), model.ImagePalette.Picture.pixel(140, 270));
  window.hide();
}

TEST_F(ColorSelectorWindowTest, HoverThenClickPicksTheColourAndCloses) {
  model.SetSelectedColorIndex(0x94);
  QWidget* grid = child("ImagePalette");
  const int result = execWith([&] {
    // On a scaled screen the pointer is between pixels: it is over the pixel it is in.
    QMouseEvent between(QEvent::MouseMove, QPointF(15.6, 5.0), grid->mapToGlobal(QPointF(15.6, 5.0)),
                        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent directly because QTest::mouseMove takes whole pixels only. Here x = 15.6 must count as
    // pixel 15; rounded up to 16 it could fall in the next cell.
    QApplication::sendEvent(grid, &between);
    EXPECT_EQ(label("LabelActualColor")->text(), "$00 - 0");
    hover(grid, QPoint(40, 20));
    EXPECT_EQ(label("LabelActualColor")->text(), "$14 - 20");
    EXPECT_EQ(shown("ImageSelected", 50, 90), color(0x14));
    // The upper part of the preview keeps the colour the dialog opened with, while the lower part
    // follows the pointer.
    EXPECT_EQ(shown("ImageSelected", 50, 30), color(0x94));
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(130, 20));  // the margin: last hovered
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_FALSE(window.isVisible());
  // The click at x = 130 hits no cell, so the result is still $14 from the hover at (40, 20).
  EXPECT_EQ(model.selectedColorIndex, 0x14);
  EXPECT_FALSE(model.CloseRequested);
}

// Esc closes as the close box does: the colour the picker was opened with is the result.
TEST_F(ColorSelectorWindowTest, EscAndTheCloseBoxKeepTheOpenedWithColour) {
  model.SetSelectedColorIndex(0x94);
  for (const bool byEsc : {true, false}) {
    SCOPED_TRACE(byEsc ? "Esc" : "the close box");
    const int result = execWith([&] {
      hover(child("ImagePalette"), QPoint(40, 20));
      ASSERT_EQ(model.actualColorIndex, 0x14);
      if (byEsc)
        QTest::keyClick(&window, Qt::Key_Escape);
      else
        window.close();
      EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(model.selectedColorIndex, 0x94);
    EXPECT_EQ(model.actualColorIndex, 0x94);
  }
}

// The arrows walk the grid with a visible cursor on the colour under the pointer, which
// assistive technology reads; Space or Enter picks it. The repeats of a key held since
// the picker opened (the Space that opened it) pick nothing.
TEST_F(ColorSelectorWindowTest, ArrowsAndSpaceOrEnterPickWithoutTheMouse) {
  // Opened with $28, the walk starts there: a luminance step right, a hue step down.
  const int expected = 0x3A, x = 5 * 16, y = 3 * 16;
  for (const Qt::Key pick : {Qt::Key_Space, Qt::Key_Return}) {
    SCOPED_TRACE(pick);
    model.SetSelectedColorIndex(0x28);
    const int result = execWith([&] {
      QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
      QApplication::sendEvent(&window, &repeat);
      ASSERT_TRUE(window.isVisible());
      QTest::keyClick(&window, Qt::Key_Right);
      QTest::keyClick(&window, Qt::Key_Down);
      const QString text = QString::fromStdString(TAtariColorSelectorForm::ColorText(static_cast<Byte>(expected)));
      EXPECT_EQ(label("LabelActualColor")->text(), text);
      EXPECT_EQ(child("ImagePalette")->accessibleDescription(), text);
      // A white ring inside a black one on the colour's cell.
      const QImage shot = child("ImagePalette")->grab().toImage();
      EXPECT_EQ(shot.pixel(x, y), 0xFFFFFFFFu);
      EXPECT_EQ(shot.pixel(x + 1, y + 1), 0xFF000000u);
      EXPECT_EQ(shot.pixel(x + 8, y + 8), color(expected));
      QTest::keyClick(&window, pick);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(model.selectedColorIndex, expected);
  }
}

// The palette box above the preview: a real combo box, named, with a tooltip, whose
// choice reaches the main window's palette and shows in the grid at once.
TEST_F(ColorSelectorWindowTest, ThePaletteBoxChangesThePaletteAndTheGrid) {
  testing::ScriptedPlatform platform;
  TMainForm form(platform);
  form.document.setPalette(EmbeddedPalette());
  model.Palettes = &form.paletteChoice;
  auto* box = window.findChild<QComboBox*>("ComboBoxPalette");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->geometry(), QRect(159, 20, 105, 24));
  EXPECT_FALSE(box->toolTip().isEmpty());
  ASSERT_NE(label("LabelPalette"), nullptr);
  EXPECT_EQ(label("LabelPalette")->text(), "Palette");
  EXPECT_EQ(label("LabelPalette")->buddy(), box);
  model.SetSelectedColorIndex(0x94);
  execWith([&] {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    EXPECT_EQ(items, QStringList({"NTSC", "PAL", "tovi.act", "File..."}));
    EXPECT_EQ(box->currentIndex(), 2);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up);  // PAL
    EXPECT_EQ(form.document.palette(), BuiltInPalette(PaletteModel::Pal));
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), "PAL");
    EXPECT_EQ(shown("ImagePalette", 16 * 4 + 3, 16 * 9 + 3), ToPixel(BuiltInPalette(PaletteModel::Pal)[0x98]));
    EXPECT_EQ(shown("ImageSelected", 50, 30), ToPixel(BuiltInPalette(PaletteModel::Pal)[0x94]));
    EXPECT_TRUE(window.isVisible());
    window.close();
  });
  EXPECT_EQ(model.selectedColorIndex, 0x94);
}

TEST(ColorSelectorWindow, OpensCentredOnItsParent) {
  QWidget owner;
  owner.setGeometry(200, 150, 800, 500);
  owner.show();
  TAtariColorSelectorForm model;
  AtariColorSelectorWindow window(model, &owner);
  window.show();
  // Integer centres can be one pixel off on each axis, which adds up to a distance of 2.
  EXPECT_LE((window.geometry().center() - owner.geometry().center()).manhattanLength(), 2);
  window.hide();
}

}  // namespace
}  // namespace tessarin
