// Keys, clicks, the wheel and the close box reach the model's handlers.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

#include "MainWindowFixture.h"

namespace tessarin::testing {
namespace {

constexpr int kCharA = 33;  // screen code of 'A': a character no rotation leaves alone

std::array<Byte, 8> Glyph(const TMainForm& m, int index) {
  std::array<Byte, 8> bytes{};
  const auto offset = CharOffset(static_cast<std::uint16_t>(index));
  for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = m.document.ft()[offset + static_cast<std::size_t>(i)];
  return bytes;
}

void SendWheel(QWidget* target, int delta, Qt::MouseButtons buttons = Qt::NoButton,
               QPoint angle = {}) {
  const QPointF pos(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), angle.isNull() ? QPoint(0, delta) : angle,
                    buttons, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

TEST_F(MainWindowTest, ShortcutsWorkWhereverTheFocusIs) {
  for (const char* focus : {"ComboBoxWriteMode", "lb_cs1", "b_new", "CheckBox40bytes", "I_fn"}) {
    SCOPED_TRACE(focus);
    model->p_color_switch.Visible = true;  // so its list box can take the focus
    sync();
    QWidget* target = widget(focus);
    target->setFocus();
    const auto before = model->selectedCharacterIndex;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Period);
    EXPECT_EQ(model->selectedCharacterIndex, (before + 1) % 512);
  }
}

// A combo box with the focus would take "R" for its keyboard search and choose "Rewrite".
TEST_F(MainWindowTest, ShortcutKeysAreNotTakenByTheFocusedControl) {
  model->ComboBoxWriteMode.ItemIndex = 1;
  model->selectedCharacterIndex = kCharA;
  model->SetCharCursor();
  sync();
  auto* combo = widget<QComboBox>("ComboBoxWriteMode");
  combo->setFocus();
  const auto glyph = Glyph(*model, kCharA);
  QTest::keyClick(combo, Qt::Key_R);
  EXPECT_NE(Glyph(*model, kCharA), glyph);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(model->ComboBoxWriteMode.ItemIndex, 1);

  // Nor when the key's action is off: in Graphics 12 "r" does nothing at all.
  QTest::mouseClick(widget("b_gfx"), Qt::LeftButton);
  ASSERT_FALSE(model->Rotate_left.Enabled);
  combo->setFocus();
  const auto turned = Glyph(*model, kCharA);
  QTest::keyClick(combo, Qt::Key_R);
  EXPECT_EQ(Glyph(*model, kCharA), turned);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(model->ComboBoxWriteMode.ItemIndex, 1);
}

TEST_F(MainWindowTest, DisabledActionRunsNeitherFromItsKeyNorItsButton) {
  model->selectedCharacterIndex = kCharA;
  model->SetCharCursor();
  QTest::mouseClick(widget("b_gfx"), Qt::LeftButton);  // Graphics 12: no rotation there
  ASSERT_FALSE(model->Rotate_left.Enabled);
  const auto glyph = Glyph(*model, kCharA);
  auto* rol = widget<QPushButton>("b_rol");
  EXPECT_FALSE(rol->isEnabled());
  QTest::keyClick(widget("b_new"), Qt::Key_R);
  QTest::mouseClick(rol, Qt::LeftButton);
  EXPECT_EQ(Glyph(*model, kCharA), glyph);

  // The same key and button work once the action is back on.
  QTest::mouseClick(widget("b_gfx"), Qt::LeftButton);
  EXPECT_TRUE(rol->isEnabled());
  QTest::mouseClick(rol, Qt::LeftButton);
  QTest::keyClick(widget("b_new"), Qt::Key_R, Qt::ShiftModifier);
  EXPECT_EQ(Glyph(*model, kCharA), glyph);  // left, then right again
  QTest::keyClick(widget("b_new"), Qt::Key_R);
  EXPECT_NE(Glyph(*model, kCharA), glyph);
}

TEST_F(MainWindowTest, ClicksOnImagesReachTheirHandlersInImagePixels) {
  QTest::mouseClick(widget("I_fn"), Qt::LeftButton, {}, QPoint(37, 21));
  EXPECT_EQ(model->selectedCharacterIndex, 34);
  EXPECT_EQ(widget("Shape1")->geometry(), QRect(2 + 32 - 2, 208 + 16 - 2, 20, 20));
  EXPECT_EQ(widget<QLabel>("l_char")->text(), "Char: Font 1 $22 #34");

  QTest::mouseClick(widget("i_chset"), Qt::LeftButton, {}, QPoint(5, 17));
  EXPECT_EQ(model->document.chsline()[1], 2);
  EXPECT_EQ(model->document.chsline()[0], 1);

  // In the editing grid, cell (1, 2) is pixel 1 of byte 2: bit 6.
  const Byte row = model->document.ft()[CharOffset(34) + 2];
  QTest::mouseClick(widget("i_ch"), Qt::LeftButton, {}, QPoint(25, 45));
  EXPECT_EQ(model->document.ft()[CharOffset(34) + 2], row ^ 0x40);

  // A right click in the view picks the character of the cell: view cell (3, 2) holds 'T'.
  QTest::mouseClick(widget("i_view"), Qt::RightButton, {}, QPoint(3 * 16 + 5, 2 * 16 + 5));
  EXPECT_EQ(model->selectedCharacterIndex, model->document.cell(3, 2));
}

// Only a frame's ring catches the mouse; a click inside it reaches the image beneath.
TEST_F(MainWindowTest, FramesCatchTheMouseOnTheirRingOnly) {
  QWidget* frame = widget("Shape1");
  EXPECT_EQ(window->childAt(frame->geometry().topLeft() + QPoint(1, 10)), frame);
  EXPECT_EQ(window->childAt(frame->geometry().center()), widget("I_fn"));
  const QPoint inside = frame->geometry().center() + QPoint(16, 0);
  QWidget* under = window->childAt(inside);
  QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window.get(), inside));
  EXPECT_EQ(model->selectedCharacterIndex, 1);
  // The ring hands its clicks on in map pixels: its left edge lies left of cell 1.
  QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(0, 10));
  EXPECT_EQ(model->selectedCharacterIndex, 0);
}

TEST_F(MainWindowTest, HoverFrameGoesOnlyWhenThePointerLeavesTheViewAndItsOverlays) {
  model->i_abo.Visible = false;
  sync();
  QWidget* view = widget("i_view");
  QWidget* hover = widget("Shape2v");
  QTest::mouseMove(view, QPoint(5 * 16 + 8, 4 * 16 + 8));
  settle();
  ASSERT_TRUE(hover->isVisible());
  EXPECT_EQ(hover->geometry(), QRect(536 + 5 * 16 - 2, 4 * 16 - 2, 20, 20));
  QTest::mouseMove(window.get(), hover->geometry().topLeft() + QPoint(1, 8));  // onto its ring
  settle();
  EXPECT_TRUE(hover->isVisible());
  QTest::mouseMove(window.get(), QPoint(50, 100));  // out of the view
  settle();
  EXPECT_FALSE(hover->isVisible());
}

TEST_F(MainWindowTest, WheelOverAnyControlStepsTheCharacter) {
  auto* combo = widget<QComboBox>("ComboBoxWriteMode");
  SendWheel(combo, -120);
  EXPECT_EQ(model->selectedCharacterIndex, 1);
  EXPECT_EQ(combo->currentIndex(), 0);  // the combo box did not take the turn
  SendWheel(window.get(), 120);
  EXPECT_EQ(model->selectedCharacterIndex, 0);
  SendWheel(combo, 0, Qt::NoButton, QPoint(-120, 0));  // sideways: no turn of the wheel
  EXPECT_EQ(model->selectedCharacterIndex, 0);
  // With the middle button held the wheel swaps the drawing colour instead.
  const Byte ac = model->ac;
  SendWheel(widget("I_fn"), 120, Qt::MiddleButton);
  EXPECT_NE(model->ac, ac);
  EXPECT_EQ(model->selectedCharacterIndex, 0);
}

TEST_F(MainWindowTest, CloseBoxAsksTheQuitQuestion) {
  scripted.answers = {MsgResult::No};
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(scripted.messageTexts(), std::vector<std::string>{"Are you sure you wanna quit?"});
  EXPECT_EQ(scripted.messages[0].icon, MsgIcon::Question);
  EXPECT_FALSE(scripted.terminated);
  scripted.answers = {MsgResult::Yes};
  window->close();
  EXPECT_TRUE(scripted.terminated);
}

TEST_F(MainWindowTest, MegaCopyButtonAndEnterTextPress) {
  auto* enterText = widget<QPushButton>("b_enterText");
  QTest::mousePress(enterText, Qt::LeftButton);  // disabled: nothing asked
  EXPECT_TRUE(scripted.inputPrompts.empty());

  QTest::mouseClick(widget("SpeedButtonMegaCopy"), Qt::LeftButton);
  EXPECT_TRUE(model->SpeedButtonMegaCopy.Down);
  EXPECT_TRUE(widget<QToolButton>("SpeedButtonMegaCopy")->isChecked());
  EXPECT_TRUE(widget("i_ch")->isHidden());
  ASSERT_TRUE(enterText->isEnabled());

  // The press itself asks, and the Shift held at the press makes the block inverse.
  scripted.inputs = {std::string("Hi")};
  QTest::mousePress(enterText, Qt::LeftButton, Qt::ShiftModifier);
  ASSERT_EQ(scripted.inputPrompts.size(), 1u);
  EXPECT_NE(scripted.clipboard.find("\"chars\":\"A8E9\""), std::string::npos) << scripted.clipboard;
  QTest::mouseRelease(enterText, Qt::LeftButton);
  EXPECT_EQ(scripted.inputPrompts.size(), 1u);

  QTest::mouseClick(widget("SpeedButtonMegaCopy"), Qt::LeftButton);
  EXPECT_FALSE(model->SpeedButtonMegaCopy.Down);
  EXPECT_FALSE(widget("i_ch")->isHidden());
}

TEST_F(MainWindowTest, ChoosingARecolourItemRepaintsItsSwatch) {
  QTest::mouseClick(widget("b_gfx"), Qt::LeftButton);
  QTest::mouseClick(widget("b_colorSwSetup"), Qt::LeftButton);
  ASSERT_TRUE(widget("p_color_switch")->isVisible());
  auto* list = widget<QListWidget>("lb_cs1");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
  EXPECT_EQ(model->lb_cs1.ItemIndex, 3);
  EXPECT_EQ(model->i_rec1.Picture.pixel(40, 10), ToPixel(model->document.registerColor(4)));
  EXPECT_EQ(widget("i_rec1")->grab().toImage().pixel(40, 10), ToPixel(model->document.registerColor(4)));

  // The register changes behind the swatch; clicking the chosen item again shows the change.
  model->document.setRegister(4, 0x46);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
  EXPECT_EQ(widget("i_rec1")->grab().toImage().pixel(40, 10), ToPixel(model->document.registerColor(4)));

  // A click below the items keeps the chosen one highlighted.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, list->viewport()->height() - 2));
  EXPECT_EQ(model->lb_cs1.ItemIndex, 3);
  EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(3)});
}

}  // namespace
}  // namespace tessarin::testing
