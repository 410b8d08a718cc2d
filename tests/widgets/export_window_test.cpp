// The export dialog's real widgets: what they show before and after a choice, and that
// closing resets them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "DocumentEdits.h"
#include "ScriptedPlatform.h"
#include "core/TMainForm.h"
#include "formats/ExportFormats.h"
#include "ui/ExportWindow.h"

namespace tessarin {
namespace {

// Drives a real export window with key presses and clicks, then checks what its widgets, the model
// behind it and the scripted platform hold afterwards. The members build on one another in
// declaration order: the form needs the platform, the model takes the form's document and font
// picture, and the window takes the model. The constructor fills the fonts with a known byte
// pattern, so previews can be checked against literal values.
struct ExportWindowTest : ::testing::Test {
  testing::ScriptedPlatform platform;
  TMainForm form{platform};
  TExportWindowForm model{form.document, form.I_fn.Picture, platform};
  ExportWindow window{model};

  ExportWindowTest() {
    // The low byte of each product is kept: the first font begins 0, 7, 14, while the second, from
    // index 1024, begins 1, 4, 7 (1024 * 3 + 1 = 3073, low byte 1). The different starts show
    // which font a preview was made from.
    for (std::size_t i = 0; i < form.document.ft().size(); ++i)
      SetFontByte(form.document, i, static_cast<Byte>(i < kFontBytes ? i * 7 : i * 3 + 1));
  }
  template <typename W>
  W* child(const char* name) {
    // A missing name is reported here, but the null pointer is still returned, because a fatal
    // assertion cannot be used in a function that returns a value.
    W* w = window.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Real key presses: the box moves to the next item and reports it as chosen.
  void StepDown(QComboBox* box, int steps) {
    // With nothing chosen the index is -1, so the first press lands on item 0 and n presses end on
    // item n - 1.
    for (int i = 0; i < steps; ++i) QTest::keyClick(box, Qt::Key_Down);
  }
};

TEST_F(ExportWindowTest, StartsWithPlaceholdersAndDisabledChoices) {
  EXPECT_EQ(window.windowTitle(), "Export to ...");
  EXPECT_EQ(window.size(), QSize(358, 465));
  EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowSystemMenuHint);
  auto* exportType = child<QComboBox>("ComboBoxExportType");
  auto* dataType = child<QComboBox>("ComboBoxDataType");
  auto* fontNumber = child<QComboBox>("ComboBoxFontNumber");
  EXPECT_EQ(exportType->geometry(), QRect(104, 42, 145, 21));
  EXPECT_EQ(exportType->currentIndex(), -1);
  EXPECT_EQ(exportType->placeholderText(), "Select an item");
  // The trailing space is part of the item's text; the comparison is exact.
  EXPECT_EQ(exportType->itemText(2), "Action! ");
  EXPECT_EQ(dataType->currentIndex(), -1);
  EXPECT_EQ(dataType->placeholderText(), "Select an item");
  EXPECT_FALSE(dataType->isEnabled());
  EXPECT_EQ(fontNumber->currentText(), "1");
  EXPECT_FALSE(child<QPushButton>("Button_Export")->isEnabled());
  EXPECT_EQ(child<QPushButton>("Button_Export")->text(), "Save as...");
  EXPECT_EQ(child<QLabel>("Label1")->text(), "Export font to :");
  auto* memo = child<QPlainTextEdit>("MemoExport");
  EXPECT_EQ(memo->geometry(), QRect(8, 104, 342, 324));
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(ExportWindowTest, ChoosingATypeShowsThePreviewAndEnablesSaving) {
  auto* exportType = child<QComboBox>("ComboBoxExportType");
  auto* dataType = child<QComboBox>("ComboBoxDataType");
  auto* memo = child<QPlainTextEdit>("MemoExport");
  // Two presses from index -1 choose item 1.
  StepDown(exportType, 2);
  ASSERT_EQ(exportType->currentText(), "Assembler");
  EXPECT_TRUE(dataType->isEnabled());
  EXPECT_EQ(dataType->currentText(), "Byte in decimal");
  EXPECT_TRUE(child<QPushButton>("Button_Export")->isEnabled());
  QString expected = QString::fromStdString(ExportFontPreview(form.document.ft(), 0, kExportAssembler, 0));
  // The memo hands its text back with plain newlines, so the exporter's line ends are converted
  // before comparing.
  expected.replace("\r\n", "\n");
  EXPECT_EQ(memo->toPlainText().toStdString(), expected.toStdString());

  StepDown(dataType, 1);
  EXPECT_TRUE(memo->toPlainText().startsWith("\t.BYTE $00,$07,$0E,"));
  StepDown(child<QComboBox>("ComboBoxFontNumber"), 1);
  // The second font's bytes 1, 4, 7, still in the hexadecimal form chosen above.
  EXPECT_TRUE(memo->toPlainText().startsWith("\t.BYTE $01,$04,$07,"));

  QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
  // Only lengths are compared: Qt's selected text has paragraph separators where the plain text
  // has newlines.
  EXPECT_EQ(memo->textCursor().selectedText().size(), memo->toPlainText().size());

  QTest::mouseClick(child<QPushButton>("ButtonCopyClipboard"), Qt::LeftButton);
  EXPECT_EQ(platform.clipboard, model.MemoExport.Text);

  StepDown(exportType, 1);  // Action!
  StepDown(exportType, 2);  // FastBasic: a single data type, nothing to choose
  ASSERT_EQ(exportType->currentText(), "FastBasic");
  EXPECT_FALSE(dataType->isEnabled());
  // The font number is still 2 after the change of type, hence 1, 4, 7 again.
  EXPECT_TRUE(memo->toPlainText().startsWith("data font() byte = 1,4,7,"));
}

// The label field below the memo: off until a format takes a label, then what is typed
// there names the bytes in the preview.
TEST_F(ExportWindowTest, TheLabelFieldNamesTheBytesOfCa65AndC) {
  auto* label = child<QLineEdit>("EditLabel");
  EXPECT_EQ(label->geometry(), QRect(104, 436, 145, 21));
  EXPECT_FALSE(label->toolTip().isEmpty());
  EXPECT_EQ(label->text(), "font");
  EXPECT_FALSE(label->isEnabled());
  EXPECT_EQ(child<QLabel>("Label4")->text(), "Label :");
  auto* exportType = child<QComboBox>("ComboBoxExportType");
  StepDown(exportType, 7);
  ASSERT_EQ(exportType->currentText(), "ca65");
  EXPECT_TRUE(label->isEnabled());
  // Selecting the old text makes the typing replace "font" rather than add to it.
  label->selectAll();
  QTest::keyClicks(label, "glyphs");
  auto* memo = child<QPlainTextEdit>("MemoExport");
  EXPECT_TRUE(memo->toPlainText().contains("\n.export glyphs\nglyphs:\n")) << memo->toPlainText().toStdString();
  StepDown(exportType, 1);
  ASSERT_EQ(exportType->currentText(), "C");
  // The label typed for ca65 carries over to the next format.
  EXPECT_TRUE(memo->toPlainText().contains("const unsigned char glyphs[1024]")) << memo->toPlainText().toStdString();
  StepDown(exportType, 1);
  ASSERT_EQ(exportType->currentText(), "Image PNG");
  EXPECT_FALSE(label->isEnabled());
  // Turning the field off keeps its text.
  EXPECT_EQ(label->text(), "glyphs");
  EXPECT_TRUE(memo->toPlainText().isEmpty());
}

TEST_F(ExportWindowTest, CancelClosesAndResetsTheChoices) {
  // Shown first, so that being invisible after Cancel proves the click closed it.
  window.show();
  StepDown(child<QComboBox>("ComboBoxFontNumber"), 1);
  StepDown(child<QComboBox>("ComboBoxExportType"), 3);
  QTest::mouseClick(child<QPushButton>("Button_Cancel"), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  auto* exportType = child<QComboBox>("ComboBoxExportType");
  auto* dataType = child<QComboBox>("ComboBoxDataType");
  EXPECT_EQ(exportType->currentIndex(), -1);
  // After the reset the placeholder starts with a small letter, unlike the one a new window shows.
  EXPECT_EQ(exportType->placeholderText(), "select an item");
  EXPECT_EQ(dataType->currentIndex(), -1);
  EXPECT_EQ(dataType->placeholderText(), "select an item");
  EXPECT_FALSE(dataType->isEnabled());
  EXPECT_FALSE(child<QPushButton>("Button_Export")->isEnabled());
  // The font number is not reset: it keeps the 2 chosen before Cancel.
  EXPECT_EQ(child<QComboBox>("ComboBoxFontNumber")->currentText(), "2");
  // The memo keeps its text until the main window shows the dialog again.
  EXPECT_FALSE(child<QPlainTextEdit>("MemoExport")->toPlainText().isEmpty());
}

}  // namespace
}  // namespace tessarin
