// Files dragged from the desktop onto the window: real drag and drop events, delivered to
// the widget under the point as the toolkit delivers them, open each kind of file.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include "MainWindowFixture.h"
#include "convertdialog/TConvertPictureForm.h"
#include "picture/PictureFile.h"
#include "base/FileIO.h"
#include "formats/ViewFile.h"

namespace tessarin::testing {
namespace {

std::vector<unsigned char> Pattern(std::size_t size, unsigned seed) {
  std::vector<unsigned char> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 11 + seed * 29 + 3) & 0xFF);
  return bytes;
}

bool Holds(const FontMemory& ft, std::size_t at, const std::vector<unsigned char>& bytes) {
  return std::equal(bytes.begin(), bytes.end(), ft.begin() + static_cast<std::ptrdiff_t>(at));
}

class DropTest : public MainWindowTest {
 protected:
  // The drag enters over a point of the window and is dropped there. Returns whether the
  // window took the drag; the events go to the widget under the point.
  bool drop(const QList<QUrl>& urls, QPoint at, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
    QMimeData mime;
    mime.setUrls(urls);
    QWidget* target = window->childAt(at);
    if (!target) target = window.get();
    const QPoint local = target->mapFrom(window.get(), at);
    QDragEnterEvent enter(local, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction) << "a move would have the desktop delete the file";
    QDropEvent dropped(local, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    EXPECT_EQ(dropped.dropAction(), Qt::CopyAction);
    settle();
    return true;
  }
  bool drop(const std::string& path, QPoint at) { return drop({QUrl::fromLocalFile(QString::fromStdString(path))}, at); }
  std::string write(const std::string& name, const std::vector<unsigned char>& bytes) {
    WriteBytes(dir.file(name), bytes);
    return dir.file(name);
  }
  // The window shows the font map the model drew.
  void expectMapShown() {
    const QImage shot = widget("I_fn")->grab().toImage();
    for (int y = 0; y < 256; y += 3)
      for (int x = 0; x < 512; x += 3)
        ASSERT_EQ(shot.pixel(x, y), model->I_fn.Picture.pixel(x, y)) << x << ", " << y;
  }
};

// Points of the window: on font 1's rows, on font 2's rows (over the cursor frame's ring
// too), on the view, on a button.
const QPoint kFontOne(200, 250), kFontTwo(300, 420), kOnView(800, 100), kOnButton(50, 40);

TEST_F(DropTest, EachKindOfFileOpensWhereItIsDropped) {
  model->Shape1.Visible = false;
  sync();
  const auto one = Pattern(1024, 1), two = Pattern(1024, 2), pair = Pattern(2048, 3);
  ASSERT_TRUE(drop(write("one.FNT", one), kFontOne));
  EXPECT_TRUE(Holds(model->document.ft(), 0, one));
  EXPECT_EQ(model->document.fname1(), dir.file("one.FNT"));
  expectMapShown();

  ASSERT_TRUE(drop(write("two.fnt", two), kFontTwo));
  EXPECT_TRUE(Holds(model->document.ft(), 1024, two));
  EXPECT_EQ(model->document.fname2(), dir.file("two.fnt"));
  EXPECT_TRUE(Holds(model->document.ft(), 0, one));
  expectMapShown();

  ASSERT_TRUE(drop(write("pair.fn2", pair), kOnButton));
  EXPECT_TRUE(Holds(model->document.ft(), 0, pair));
  EXPECT_EQ(model->document.fname2(), dir.file("pair2.fnt"));

  const auto screen = Pattern(832, 4);
  ASSERT_TRUE(drop(write("screen.DAT", screen), kFontTwo));
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(model->document.cell(x, y), screen[static_cast<std::size_t>(32 * y + x)]);

  Document saved = model->document;
  saved.setRegister(1, 0x94);
  ASSERT_TRUE(WriteFileAtomic(dir.file("blue.atrview"), WriteViewFile(saved)));
  scripted.answers = {MsgResult::Yes};
  ASSERT_TRUE(drop(dir.file("blue.atrview"), kOnView));
  EXPECT_EQ(model->document.cpal()[1], 0x94);
  EXPECT_EQ(scripted.messages.back().title, "Load embedded fonts");

  // A picture opens the picture conversion's dialog, as Ctrl+I does after its file dialog.
  TConvertPictureForm conversion;
  model->dialogs.convertPicture = &conversion;
  ASSERT_TRUE(WriteFileAtomic(dir.file("art.png"), WritePng(Canvas(320, 208, 0, 0, 0xFF000000u))));
  scripted.clearRecords();
  ASSERT_TRUE(drop(dir.file("art.png"), kOnView));
  EXPECT_EQ(scripted.modals, std::vector<ModalWindow>{ModalWindow::ConvertPicture});
  EXPECT_TRUE(scripted.dialogs.empty());
  model->dialogs.convertPicture = nullptr;
}

TEST_F(DropTest, SeveralFilesAreRefusedWithOneMessage) {
  const FontMemory before = model->document.ft();
  const QUrl a = QUrl::fromLocalFile(QString::fromStdString(write("a.fnt", Pattern(1024, 5))));
  const QUrl b = QUrl::fromLocalFile(QString::fromStdString(write("b.fnt", Pattern(1024, 6))));
  ASSERT_TRUE(drop({a, b}, kFontOne));
  EXPECT_EQ(scripted.messageTexts(), std::vector<std::string>{"Drop one file at a time."});
  EXPECT_EQ(model->document.ft(), before);
}

// Only files of this machine are taken, and only as a copy.
TEST_F(DropTest, WebAddressesAndMovesAreNotTaken) {
  const FontMemory before = model->document.ft();
  EXPECT_FALSE(drop({QUrl("https://example.com/font.fnt")}, kFontOne));
  EXPECT_FALSE(drop(QList<QUrl>{}, kFontOne));
  const std::string font = write("a.fnt", Pattern(1024, 7));
  EXPECT_FALSE(drop({QUrl::fromLocalFile(QString::fromStdString(font))}, kFontOne, Qt::MoveAction));
  EXPECT_EQ(model->document.ft(), before);
  EXPECT_TRUE(scripted.messages.empty());
  // A web address beside one file is passed over: the file opens.
  ASSERT_TRUE(drop({QUrl("https://example.com/x.fnt"), QUrl::fromLocalFile(QString::fromStdString(font))}, kFontOne));
  EXPECT_EQ(model->document.fname1(), font);
  EXPECT_TRUE(scripted.messages.empty());
}

// A file address naming this machine ("localhost", in any case) is a file of this machine;
// one naming another machine is no file here, not even the local one of that path.
TEST_F(DropTest, FileAddressesOfThisMachineAreTakenOfOthersNot) {
  const std::string one = write("one.fnt", Pattern(1024, 8)), two = write("two.fnt", Pattern(1024, 9));
  const QString path = QString::fromStdString(one);
  const std::string before = model->document.fname1();
  EXPECT_FALSE(drop({QUrl("file://otherhost" + path)}, kFontOne));
  EXPECT_FALSE(drop({QUrl("file://example.com" + path)}, kFontOne));
  EXPECT_EQ(model->document.fname1(), before);
  for (const char* host : {"localhost", "LocalHost"}) {
    SCOPED_TRACE(host);
    ASSERT_TRUE(drop({QUrl(QStringLiteral("file://%1%2").arg(host, path))}, kFontOne));
    EXPECT_EQ(model->document.fname1(), one);
    EXPECT_TRUE(Holds(model->document.ft(), 0, Pattern(1024, 8)));
    model->document.setFontName(0, before);
  }
  // Another machine's file beside one of this machine's is passed over.
  ASSERT_TRUE(drop({QUrl("file://otherhost" + path), QUrl("file://localhost" + QString::fromStdString(two))}, kFontOne));
  EXPECT_EQ(model->document.fname1(), two);
  EXPECT_TRUE(scripted.messages.empty()) << scripted.messages.front().text;
}

}  // namespace
}  // namespace tessarin::testing
