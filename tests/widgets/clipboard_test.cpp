// Copy and paste through the real system clipboard and the real message boxes: the
// window is built on the same platform the program runs on.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"

namespace tessarin::testing {
namespace {

struct ShownMessage {
  std::string title;
  std::string text;
  QMessageBox::StandardButtons buttons;
};

// Reads every message box that opens and answers it with OK, as a user would.
class MessageReader {
 public:
  MessageReader() {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      shown.push_back({box->windowTitle().toStdString(), box->text().toStdString(), box->standardButtons()});
      if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
      else
        box->reject();
    });
    poll_.start();
  }
  std::vector<ShownMessage> shown;

 private:
  QTimer poll_;
};

std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
void SetClipboard(const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); }

std::string Glyph(const TMainForm& m, int index) {
  std::string hex;
  const auto o = CharOffset(static_cast<std::uint16_t>(index));
  for (int i = 0; i < 8; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", m.document.ft()[o + static_cast<std::size_t>(i)]);
    hex += pair;
  }
  return hex;
}

class RealClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QGuiApplication::clipboard()->clear();
    model = std::make_unique<TMainForm>(qt);
    model->FormCreate({});
    window = std::make_unique<MainWindow>(*model, qt);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override { QGuiApplication::clipboard()->clear(); }

  QWidget* widget(const char* name) const {
    QWidget* found = window->findChild<QWidget*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void clickCell(int index) {
    QTest::mouseClick(widget("I_fn"), Qt::LeftButton, {}, QPoint(16 * (index % 32) + 8, 16 * (index / 32) + 8));
  }
  void key(Qt::Key k) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(widget("I_fn"), k, Qt::ControlModifier);
  }
  // What the window shows at a pixel of the font map.
  QRgb mapPixel(int x, int y) { return widget("I_fn")->grab().toImage().pixel(x, y); }

  TempDir dir;  // the start-up writes its default files into the current folder
  QtPlatform qt;
  std::unique_ptr<TMainForm> model;
  std::unique_ptr<MainWindow> window;
  MessageReader messages;
};

TEST_F(RealClipboardTest, CopyPutsTheExactBlockOnTheSystemClipboard) {
  clickCell(33);  // 'A' of font 1
  QTest::mouseClick(widget("b_cpy"), Qt::LeftButton);
  EXPECT_EQ(Clipboard(), R"({"width":"1","height":"1","chars":"21","data":"00183C66667E6600"})");

  // An inverse cell of font 2 carries its code with bit 7 and the normal character's bytes.
  clickCell(13 * 32 + 20);  // font 2, code $B4: the inverse 'T'
  key(Qt::Key_C);
  EXPECT_EQ(Clipboard(), R"({"width":"1","height":"1","chars":"B4","data":"007E181818181800"})");
  EXPECT_EQ(model->clipboardLocal, Clipboard());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RealClipboardTest, BlockFromTheClipboardPastesThroughCtrlV) {
  // Normal mode: a character block replaces the character under edit, and its two cells
  // show it at once.
  clickCell(65);
  SetClipboard(R"({"width":"1","height":"1","chars":"00","data":"8040201008040201"})");
  key(Qt::Key_V);
  EXPECT_EQ(Glyph(*model, 65), "8040201008040201");
  const QRgb lit = ToPixel(model->document.registerColor(0)), clear = ToPixel(model->document.registerColor(1));
  EXPECT_EQ(mapPixel(16 * 1 + 14, 16 * 2 + 14), lit);     // the glyph's last row, right pixel
  EXPECT_EQ(mapPixel(16 * 1 + 14, 16 * 2), clear);
  EXPECT_EQ(mapPixel(16 * 1 + 14, 16 * 6 + 14), clear);   // the same pixel of its inverse cell
  EXPECT_TRUE(model->Undo_Font.Enabled);

  // MegaCopy: a block that another program put there arms the paste and lands where the
  // click is; the program's own selection frame goes, as the block is not its own.
  QTest::mouseClick(widget("SpeedButtonMegaCopy"), Qt::LeftButton);
  SetClipboard(R"({"width":"2","height":"1","chars":"0102","data":"FF000000000000FF00FF0000000000FF"})");
  key(Qt::Key_V);
  EXPECT_EQ(model->session.megaCopy.megaCopyStatus, TMegaCopyStatus::Pasting);
  EXPECT_TRUE(widget("Shape1")->isHidden());
  clickCell(3 * 32 + 5);
  EXPECT_EQ(Glyph(*model, 101), "FF000000000000FF");
  EXPECT_EQ(Glyph(*model, 102), "00FF0000000000FF");
  EXPECT_EQ(model->session.megaCopy.megaCopyStatus, TMegaCopyStatus::Selected);
  EXPECT_EQ(mapPixel(16 * 6 + 2, 16 * 3 + 2), lit);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RealClipboardTest, WhatIsNoCharacterBlockIsRefusedWithAMessage) {
  const std::string parseError = "Clipboard data parsing error";
  const std::pair<std::string, std::string> cases[] = {
      {"hello from another program", parseError},
      {R"({"width":"1","height":"1","chars":"21"})", parseError},
      {"", parseError},
      {R"({"width":"2","height":"1","chars":"0102","data":"FF000000000000FF00FF0000000000FF"})",
       "Unable to paste clipboard outside megacopy mode. Clipboard contains 2x1 data."},
  };
  clickCell(65);
  const FontMemory before = model->document.ft();
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    messages.shown.clear();
    SetClipboard(text);
    key(Qt::Key_V);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Atari Tessarin");
    EXPECT_EQ(messages.shown[0].text, message);
    EXPECT_EQ(messages.shown[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(model->document.ft(), before);
  }

  // A clipboard with a picture and no text is no block either.
  messages.shown.clear();
  auto* picture = new QMimeData;
  picture->setData("image/png", QByteArray("\x89PNG\r\n\x1a\n", 8));
  QGuiApplication::clipboard()->setMimeData(picture);
  key(Qt::Key_V);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, parseError);

  // In MegaCopy the paste command arms silently; the click that pastes says it.
  QTest::mouseClick(widget("SpeedButtonMegaCopy"), Qt::LeftButton);
  messages.shown.clear();
  SetClipboard("hello from another program");
  key(Qt::Key_V);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(model->session.megaCopy.megaCopyStatus, TMegaCopyStatus::Pasting);
  clickCell(5);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, parseError);
  EXPECT_EQ(model->session.megaCopy.megaCopyStatus, TMegaCopyStatus::Selected);
  EXPECT_EQ(model->document.ft(), before);
}

}  // namespace
}  // namespace tessarin::testing
