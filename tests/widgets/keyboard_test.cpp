// The keyboard beyond the mouse: Tab reaches every image that takes clicks but the banner,
// the arrows move a visible cell cursor there, Space is the left button and Shift+Space
// the right, and the cell under the cursor is what assistive technology reads.
#include <QAccessible>
#include <QLabel>
#include <QTimer>

#include "MainWindowFixture.h"
#include "display/TAtariColorSelectorForm.h"
#include "ui/AtariColorSelectorWindow.h"
#include "ui/ImageWidget.h"

namespace tessarin::testing {
namespace {

class KeyboardTest : public MainWindowTest {
 protected:
  void focus(const char* name) {
    widget(name)->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), widget(name));
  }
  static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
  }
  // The main window active again once a modal window has gone (a window manager's part).
  void reactivate() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
  }
  // Tab, as a user would, until the named control has the focus.
  void tabTo(const char* name) {
    for (int i = 0; i < 80 && QApplication::focusWidget() != widget(name); ++i) key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), widget(name)) << "Tab never reached " << name;
  }
  QString readByAssistiveTechnology(const char* name) {
    return QAccessible::queryAccessibleInterface(widget(name))->text(QAccessible::Description);
  }
  std::array<Byte, 8> glyph(int index) const {
    std::array<Byte, 8> rows{};
    for (std::size_t i = 0; i < 8; ++i) rows[i] = model->document.ft()[CharOffset(static_cast<std::uint16_t>(index)) + i];
    return rows;
  }
};

TEST_F(KeyboardTest, TabReachesTheImagesInTheLayoutsOrder) {
  focus("b_new");
  QStringList images;
  for (int i = 0; i < 80; ++i) {
    key(Qt::Key_Tab);
    const QString name = QApplication::focusWidget()->objectName();
    if (qobject_cast<ImageWidget*>(QApplication::focusWidget()) && !images.contains(name)) images << name;
  }
  EXPECT_EQ(images, QStringList({"i_ch", "Ic1", "Ic2", "i_col", "I_fn", "i_chset", "i_view"}));
  // A click on an image leaves the focus where it was.
  focus("b_new");
  QTest::mouseClick(widget("I_fn"), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(QApplication::focusWidget(), widget("b_new"));
}

TEST_F(KeyboardTest, ArrowsMoveAVisibleCursorAndSpaceSelects) {
  model->Shape1.Visible = false;
  sync();
  focus("I_fn");
  key(Qt::Key_Right);
  key(Qt::Key_Down);
  EXPECT_EQ(readByAssistiveTechnology("I_fn"), "Font 1 $21 #33");
  // The cursor: a white ring inside a black one along the cell's inner edge.
  QImage shot = widget("I_fn")->grab().toImage();
  EXPECT_EQ(shot.pixel(16, 16), 0xFFFFFFFFu);
  EXPECT_EQ(shot.pixel(31, 20), 0xFFFFFFFFu);
  EXPECT_EQ(shot.pixel(17, 17), 0xFF000000u);
  EXPECT_EQ(shot.pixel(24, 24), model->I_fn.Picture.pixel(24, 24));
  EXPECT_EQ(widget<QLabel>("l_char")->text(), "Char: Font 1 $00 #0");
  key(Qt::Key_Space);
  EXPECT_EQ(widget<QLabel>("l_char")->text(), "Char: Font 1 $21 #33");
  EXPECT_EQ(model->selectedCharacterIndex, 33);
  // Without the focus the cursor is gone.
  focus("b_new");
  shot = widget("I_fn")->grab().toImage();
  EXPECT_EQ(shot.pixel(16, 16), model->I_fn.Picture.pixel(16, 16));
  EXPECT_EQ(shot.pixel(17, 17), model->I_fn.Picture.pixel(17, 17));
}

TEST_F(KeyboardTest, SpaceHeldDrawsWhereTheArrowsGoAndShiftSpacePicks) {
  model->SelectCharacter(0);  // blank
  sync();
  focus("i_ch");
  QTest::keyPress(widget("i_ch"), Qt::Key_Space);
  QTest::keyPress(widget("i_ch"), Qt::Key_Space, Qt::NoModifier);  // held: the repeat draws nothing
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  QTest::keyRelease(widget("i_ch"), Qt::Key_Space);
  key(Qt::Key_Down);
  EXPECT_EQ(glyph(0)[0], 0xE0);
  EXPECT_EQ(readByAssistiveTechnology("i_ch"), "pixel 2, 1 clear");
  key(Qt::Key_Space);
  EXPECT_EQ(readByAssistiveTechnology("i_ch"), "pixel 2, 1 set");
  key(Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(readByAssistiveTechnology("i_ch"), "pixel 2, 1 clear");
  EXPECT_EQ(glyph(0)[1], 0x00);

  // A Space still held when the focus leaves lets the button go: no drag goes on.
  QTest::keyPress(widget("i_ch"), Qt::Key_Space);
  focus("b_new");
  EXPECT_FALSE(model->tools.draw.clck);

  // In the view Shift+Space picks the character of the cell: the "T" at column 3, line 2.
  focus("i_view");
  for (int i = 0; i < 3; ++i) key(Qt::Key_Right);
  for (int i = 0; i < 2; ++i) key(Qt::Key_Down);
  EXPECT_EQ(readByAssistiveTechnology("i_view"), "column 3, line 2, Font 1 $34 #52");
  key(Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(model->selectedCharacterIndex, 0x34);
  key(Qt::Key_Down);
  key(Qt::Key_Space);
  EXPECT_EQ(model->document.cell(3, 3), 0x34);
}

// Tab and the keys alone reach the swatches beside the grid, the colour panel with the
// colour picker it opens, and the line-font strip, and edit there.
TEST_F(KeyboardTest, TheSwatchesThePanelAndTheStripAreEditedWithKeysOnly) {
  TAtariColorSelectorForm pickerModel;
  pickerModel.FormCreate();
  AtariColorSelectorWindow picker(pickerModel, window.get());
  model->dialogs.colorSelector = &pickerModel;
  // The real picker, its keys pressed once it is up.
  std::vector<Qt::Key> pickerKeys;
  scripted.onModal = [&](ModalWindow shown) {
    ASSERT_EQ(shown, ModalWindow::ColorSelector);
    QTimer::singleShot(0, &picker, [&] {
      for (const Qt::Key k : pickerKeys) QTest::keyClick(&picker, k);
      if (picker.isVisible()) picker.reject();
    });
    picker.exec();
  };

  focus("b_new");
  tabTo("Ic1");
  EXPECT_EQ(readByAssistiveTechnology("Ic1"), "PF1, $CA - 202");
  key(Qt::Key_Space);
  EXPECT_EQ(model->ac, 3) << "the swatch's colour became the drawing colour";
  EXPECT_EQ(readByAssistiveTechnology("Ic1"), "PF0, $28 - 40");
  tabTo("Ic2");
  key(Qt::Key_Space);
  EXPECT_EQ(model->ac, 4);

  // PF1, the right swatch of the panel's second row: the picker opens with it, and the
  // arrows and Enter pick the colour a luminance step right and a hue step down.
  tabTo("i_col");
  key(Qt::Key_Right);
  key(Qt::Key_Down);
  EXPECT_EQ(readByAssistiveTechnology("i_col"), "PF1, $CA - 202");
  pickerKeys = {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return};
  key(Qt::Key_Space);
  EXPECT_EQ(scripted.modals.size(), 1u);
  EXPECT_EQ(model->document.cpal()[3], 0xCA + 2 + 16);
  EXPECT_EQ(readByAssistiveTechnology("i_col"), "PF1, $DC - 220");
  reactivate();
  EXPECT_EQ(QApplication::focusWidget(), widget("i_col")) << "the focus came back";
  // Esc closes the picker and keeps the register.
  pickerKeys = {Qt::Key_Right, Qt::Key_Escape};
  key(Qt::Key_Space);
  EXPECT_EQ(scripted.modals.size(), 2u);
  EXPECT_FALSE(picker.isVisible());
  EXPECT_EQ(model->document.cpal()[3], 0xDC);
  reactivate();
  // Shift+Space is the panel's Shift+click: the default colours, after the question.
  scripted.answers = {MsgResult::Yes};
  key(Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(scripted.messageTexts().back(), "Restore default colors?");
  EXPECT_EQ(model->document.cpal()[3], 0xCA);

  // Line 2 of the view switches to font 2.
  tabTo("i_chset");
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  key(Qt::Key_Space);
  EXPECT_EQ(model->document.lineFont(2), 2);
  EXPECT_EQ(readByAssistiveTechnology("i_chset"), "line 2, Font 2");
  const QImage strip = widget("i_chset")->grab().toImage();
  EXPECT_EQ(strip.pixel(7, 40), model->i_chset.Picture.pixel(7, 40)) << "the strip shows the model's digit";
  model->dialogs.colorSelector = nullptr;
}

// The keys of the actions keep their meaning with the focus on an image.
TEST_F(KeyboardTest, ActionKeysWorkOnTheImages) {
  for (const char* image : {"I_fn", "i_ch", "i_view"}) {
    SCOPED_TRACE(image);
    model->SelectCharacter(33);
    sync();
    focus(image);
    key(Qt::Key_Period);
    EXPECT_EQ(model->selectedCharacterIndex, 34);
    key(Qt::Key_Comma);
    EXPECT_EQ(model->selectedCharacterIndex, 33);
    key(Qt::Key_3);
    EXPECT_EQ(model->ac, 4);
    key(Qt::Key_1);
    EXPECT_EQ(model->ac, 2);
    const auto a = glyph(33);
    key(Qt::Key_R);
    key(Qt::Key_M);
    key(Qt::Key_I);
    EXPECT_NE(glyph(33), a);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(glyph(33), a);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_NE(glyph(33), a);
    key(Qt::Key_Z, Qt::ControlModifier);
    scripted.clipboard.clear();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(scripted.clipboard.empty());
    model->SelectCharacter(40);
    sync();
    focus(image);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(glyph(40), a);
    key(Qt::Key_Z, Qt::ControlModifier);
  }
  // Esc ends a MegaCopy selection begun with Space, with the focus on the map or the view.
  QTest::mouseClick(widget("SpeedButtonMegaCopy"), Qt::LeftButton);
  for (const char* image : {"I_fn", "i_view"}) {
    SCOPED_TRACE(image);
    focus(image);
    QTest::keyPress(widget(image), Qt::Key_Space);
    ASSERT_EQ(model->session.megaCopy.megaCopyStatus, TMegaCopyStatus::Selecting);
    key(Qt::Key_Escape);
    EXPECT_EQ(model->session.megaCopy.megaCopyStatus, TMegaCopyStatus::None);
    QTest::keyRelease(widget(image), Qt::Key_Space);
  }
}

}  // namespace
}  // namespace tessarin::testing
