// The Qt platform: the real message boxes, file dialogs, timer and event loop.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QComboBox>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "TempDir.h"
#include "ui/QtPlatform.h"
#include "ui/WrappingLabel.h"

namespace tessarin::testing {
namespace {

// Acts on the next modal dialog once it is up; a dialog nobody acted on within the time
// is rejected, so a test fails instead of hanging.
class WhenModal {
 public:
  // The platform's dialog calls block in an event loop of their own, so the action has to come
  // from a timer that this loop serves. Create the object before the blocking call and keep it
  // alive until the call returns. It acts on one dialog only, so a further dialog needs a new
  // object.
  explicit WhenModal(std::function<void(QWidget*)> act) : act_(std::move(act)) {
    poll_.setInterval(10);
    // The lambda holds this, and the connection ends with poll_, a member, so no tick can arrive
    // after the object is gone.
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (acted_) {
        // Counts the ticks on which a modal widget is still up after the action. At 10 ms a tick,
        // passing 300 takes about three seconds.
        if (++late_ > 300) {
          // Rejecting the dialog ends its event loop, so the blocked call returns and the test can
          // go on to fail.
          static_cast<QDialog*>(modal)->reject();
          ADD_FAILURE() << "the dialog stayed open";
        }
        return;
      }
      // Set before the action runs, since the action may itself process events and a tick arriving
      // then would start it a second time.
      acted_ = true;
      act_(modal);
    });
    poll_.start();
  }
  // Lets a test tell an answered dialog from a call that returned without showing one.
  bool acted() const { return acted_; }

 private:
  std::function<void(QWidget*)> act_;
  QTimer poll_;
  bool acted_ = false;
  int late_ = 0;
};

// The input alternates labels and patterns between bars, with semicolons between patterns. Qt's
// form puts the patterns in parentheses after the label, separated by blanks, and joins the
// entries with two semicolons. A label that already lists its patterns keeps them, so *.fnt stands
// twice in the first result.
TEST(QtPlatform, FileFiltersTakeQtsForm) {
  const std::pair<const char*, const char*> cases[] = {
      {"Atari font 2 (*.fnt)|*.fnt", "Atari font 2 (*.fnt) (*.fnt)"},
      {"Atari font 1 or Dual font (*.fnt,*.fn2)|*.fnt;*.fn2",
       "Atari font 1 or Dual font (*.fnt,*.fn2) (*.fnt *.fn2)"},
      {"Label|*.a;*.b|Label 2|*.c", "Label (*.a *.b);;Label 2 (*.c)"},
      {"", ""},
  };
  for (const auto& [filter, expected] : cases) EXPECT_EQ(ToQtFileFilter(filter), expected) << filter;
}

TEST(QtPlatform, QuestionShowsItsTextAsGivenAndReturnsTheAnswer) {
  QtPlatform platform;
  // The tags show whether the text is taken literally: as rich text the box would show a bold word
  // and no tags.
  const std::string text = "Are you <b>sure</b>?";
  WhenModal act([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    // An ASSERT in this lambda leaves only the lambda. The dialog then stays up until WhenModal
    // rejects it, which adds a second failure.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Atari Tessarin");
    EXPECT_EQ(box->text().toStdString(), text);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    box->button(QMessageBox::No)->click();
  });
  // Blocks until the click above closes the box, so the checks in the lambda have run by the time
  // the result is compared.
  EXPECT_EQ(platform.messageBox("Atari Tessarin", text, MsgIcon::Question, MsgButtons::YesNo),
            MsgResult::No);
  EXPECT_TRUE(act.acted());
}

TEST(QtPlatform, ErrorNoticeHasOnlyOk) {
  QtPlatform platform;
  WhenModal act([](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(platform.messageBox("Atari Tessarin", "x", MsgIcon::Error, MsgButtons::Ok), MsgResult::Ok);
}

// A name without spaces wider than the screen still shows whole: the box lies within the
// screen, and its label shows the text as given, in lines that each fit its width, no
// character added (assistive technology reads what the label holds). Short texts and
// words keep to their lines.
TEST(QtPlatform, ALongFileNameWrapsWholeInItsBox) {
  QtPlatform platform;
  // The run of 237 letters offers no space to wrap at, so the label has to break inside the word.
  const std::string longName = "Cannot open file \"/tmp/" + std::string(237, 'n') + "X.fnt\". No such file or directory.";
  const std::string lines = "Viewfile broken\n\nValue 'chars' not found";
  // The three texts cover a break inside a word, line breaks given in the text with a blank line
  // among them, and a text that needs no wrapping.
  for (const std::string& text : {longName, lines, std::string("Clear view window?")}) {
    SCOPED_TRACE(text);
    WhenModal act([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text().toStdString(), text);
      auto* label = box->findChild<WrappingLabel*>("messageText");
      ASSERT_NE(label, nullptr);
      EXPECT_TRUE(label->isVisible());
      EXPECT_TRUE(box->screen()->availableGeometry().contains(box->geometry()));
      EXPECT_TRUE(box->rect().contains(label->geometry()));
      EXPECT_EQ(label->text().toStdString(), text);
      EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name).toStdString(), text);
      const QStringList shown = label->lines();
      // The blank at which a line wraps stays in that line, so it is trimmed before measuring: it
      // may hang over the edge unseen.
      for (const QString& line : shown)
        EXPECT_LE(label->fontMetrics().horizontalAdvance(line.trimmed()), label->contentsRect().width()) << line.toStdString();
      // Joined without a separator, the lines must give back the text less its line breaks, which
      // shows that wrapping neither drops a blank nor adds a hyphen.
      EXPECT_EQ(shown.join(QString()), QString::fromStdString(text).remove('\n'));
      // The label must be at least as tall as its wrapped text needs at this width, or the last
      // lines would be cut off.
      EXPECT_GE(label->height(), label->heightForWidth(label->width()));
      if (text == longName) {
        EXPECT_GT(shown.size(), 2);
        EXPECT_TRUE(shown.first().startsWith("Cannot open file ")) << "words wrap at spaces first";
      }
      if (text == lines) EXPECT_EQ(shown, QStringList({"Viewfile broken", "", "Value 'chars' not found"}));
      if (text != longName && text != lines) EXPECT_EQ(shown.size(), 1);
      box->button(QMessageBox::Ok)->click();
    });
    platform.messageBox("Atari Tessarin", text, MsgIcon::Error, MsgButtons::Ok);
  }
}

// Fills in the name and confirms the dialog as a user would. It relies on the inner widgets of
// Qt's own file dialog, found by object name, which is why the native dialog has to be switched
// off.
void TypeAndAccept(QWidget* w, const QString& name) {
  auto* dialog = qobject_cast<QFileDialog*>(w);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(edit, nullptr);
  edit->setText(name);
  // accept() is protected in QFileDialog, so it is called by name through the meta-object.
  QMetaObject::invokeMethod(dialog, "accept");
}

// The load reports the system's error for a missing file; the dialog must not refuse it.
TEST(QtPlatform, OpenDialogHandsOnATypedNameThatDoesNotExist) {
  TempDir dir;
  QtPlatform platform;
  WhenModal act([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Atari font 2 (*.fnt) (*.fnt)"});
    // canonical() resolves symbolic links, so a temporary directory reached through a link is
    // compared by its real path.
    EXPECT_EQ(std::filesystem::path(dialog->directory().absolutePath().toStdString()),
              std::filesystem::canonical(dir.path()));
    TypeAndAccept(w, "missing.fnt");
  });
  const auto chosen = platform.openFileDialog({"Atari font 2 (*.fnt)|*.fnt", dir.path().string() + "/", "", ""});
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(std::filesystem::path(*chosen).filename(), "missing.fnt");
  // Only the parent can be made canonical: canonical() throws for a path that does not exist, and
  // missing.fnt does not.
  EXPECT_EQ(std::filesystem::canonical(std::filesystem::path(*chosen).parent_path()),
            std::filesystem::canonical(dir.path()));
}

TEST(QtPlatform, SaveDialogAddsTheSuffixAndReplacesWithoutAsking) {
  TempDir dir;
  // The file must be there beforehand, under the name with its suffix, or there would be nothing
  // to ask about replacing.
  WriteText(dir.file("mine.fnt"), "old");
  QtPlatform platform;
  // Typed without a suffix. A question about replacing would be a second modal dialog, on which
  // WhenModal no longer acts: it would reject it after its wait and report a failure.
  WhenModal act([](QWidget* w) { TypeAndAccept(w, "mine"); });
  const auto chosen = platform.saveFileDialog({"Atari font 1(*.fnt)|*.fnt", dir.path().string() + "/", "", "fnt"});
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(std::filesystem::path(*chosen).filename(), "mine.fnt");
}

// The extension added to a bare name follows the file type chosen in the dialog.
TEST(QtPlatform, SaveDialogAddsTheChosenTypesExtension) {
  TempDir dir;
  QtPlatform platform;
  // The request names atrview as its extension, so the second type, with dat, shows whether the
  // choice in the dialog wins over it.
  const FileDialogRequest request{"Atari Tessarin View (*.atrview)|*.atrview|Raw data (*.dat)|*.dat",
                                  dir.path().string() + "/", "", "atrview"};
  // Takes the index of the file type to choose. Home goes to the first entry and End to the last,
  // which is index 1 of the two.
  const auto saveAs = [&](int type) {
    WhenModal act([type](QWidget* w) {
      auto* types = w->findChild<QComboBox*>("fileTypeCombo");
      ASSERT_NE(types, nullptr);
      // As the user chooses: the keyboard on the type box.
      QTest::keyClick(types, type == 0 ? Qt::Key_Home : Qt::Key_End);
      ASSERT_EQ(types->currentIndex(), type);
      TypeAndAccept(w, "screen");
    });
    const auto chosen = platform.saveFileDialog(request);
    // A cancelled dialog gives an empty name, so the comparison fails with a readable message
    // instead of reading an empty optional.
    return chosen ? std::filesystem::path(*chosen).filename().string() : std::string();
  };
  EXPECT_EQ(saveAs(1), "screen.dat");
  EXPECT_EQ(saveAs(0), "screen.atrview");
}

// The file-type box shows each label exactly as the editor names it, patterns not repeated.
TEST(QtPlatform, CancelledDialogGivesNothing) {
  QtPlatform platform;
  WhenModal act([](QWidget* w) {
    auto* types = w->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    QStringList shown;
    for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
    // The entries are the labels as the request gives them, without the pattern list that
    // ToQtFileFilter appends for Qt.
    EXPECT_EQ(shown, QStringList({"Atari Tessarin View (*.atrview,*.vf2,*.vfn)", "Raw data (*.dat)"}));
    static_cast<QDialog*>(w)->reject();
  });
  EXPECT_FALSE(platform
                   .openFileDialog({"Atari Tessarin View (*.atrview,*.vf2,*.vfn)|*.atrview;*.vf2;*.vfn|"
                                    "Raw data (*.dat)|*.dat",
                                    "", "", ""})
                   .has_value());
}

TEST(QtPlatform, ClipboardCarriesUtf8) {
  QtPlatform platform;
  // The two bytes C3 A9 are one character in UTF-8. Read as Latin-1 they would become two, which
  // the comparison with Qt's own clipboard would show.
  platform.setClipboardText("{\"chars\":\"\xC3\xA9\"}");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("{\"chars\":\"\xC3\xA9\"}"));
  EXPECT_EQ(platform.clipboardText(), "{\"chars\":\"\xC3\xA9\"}");
}

TEST(QtPlatform, APictureGoesOnTheClipboardAsPngAndBmp) {
  QtPlatform platform;
  // Text is put there first so that the checks below show the picture replacing it and not merely
  // joining it.
  platform.setClipboardText("text before");
  Canvas picture(256, 64);
  // Red holds x, green holds y times 4 and blue holds x ^ y, so each pixel has its own colour and
  // a flipped picture or swapped channels would show. Pixel (255, 63) is 0xFFFFFCC0. The size of
  // 256 by 64 keeps each value within its byte.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y, 0xFF000000u | static_cast<Pixel>(x << 16 | y << 10 | (x ^ y)));
  platform.setClipboardImage(picture);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(data->hasText());
  for (const char* type : {"image/png", "image/bmp"}) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(data->hasFormat(type));
    // RGB32 gives every pixel an alpha of FF, as the source has, so whole pixel values can be
    // compared.
    const QImage image = QImage::fromData(data->data(type)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(256, 64));
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 256; ++x) ASSERT_EQ(image.pixel(x, y), picture.pixel(x, y)) << x << ", " << y;
  }
  EXPECT_EQ(platform.clipboardText(), "");
}

TEST(QtPlatform, TimerFiresOnceThenTheWindowsSync) {
  QtPlatform platform;
  std::vector<std::string> calls;
  platform.setAfterTimer([&] { calls.push_back("sync"); });
  platform.startTimer(5, [&] { calls.push_back("fire"); });
  QEventLoop loop;
  // 100 ms leaves room for many periods of 5 ms, so a timer that repeated would add further
  // entries.
  QTimer::singleShot(100, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(calls, (std::vector<std::string>{"fire", "sync"}));

  calls.clear();
  // Stopped before an event loop has run, the timer must bring neither its own call nor the sync
  // after it.
  platform.startTimer(5, [&] { calls.push_back("fire"); });
  platform.stopTimer();
  QTimer::singleShot(50, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_TRUE(calls.empty());
}

std::string TextOf(const std::string& path) {
  const std::vector<unsigned char> bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// Runs the event loop until the condition holds, for at most ten seconds.
bool WaitUntil(const std::function<bool()>& condition) {
  // Tests before each wait, so a condition that already holds costs no time. qWait() processes
  // events, which lets the platform's callbacks arrive meanwhile.
  for (int waited = 0; waited < 10000; waited += 10) {
    if (condition()) return true;
    QTest::qWait(10);
  }
  // One last test, for a condition that came true during the final wait.
  return condition();
}

// A stand-in for an emulator: a script that writes down its arguments, one a line, and
// keeps a copy of the file it was given last, then ends as told.
std::string StandIn(const TempDir& dir, const std::string& name, const std::string& ending) {
  // The script writes beside itself: its arguments to name.args, then the copy to name.file. The
  // empty loop over the arguments leaves the last one in the variable. The ending comes after both
  // files are written.
  const std::string path = dir.file(name);
  WriteText(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nfor last; do :; done\ncp \"$last\" \"$0.file\"\n" +
                      ending + "\n");
  // The script needs the execute permission to be started directly as a program.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

TEST(QtPlatform, StartedProgramGetsItsWordsAsTheyAreWithoutAShell) {
  TempDir dir;
  QtPlatform platform;
  WriteText(dir.file("view.xex"), "program");
  const std::string emulator = StandIn(dir, "emulator", "exit 0");
  std::vector<std::string> failures;
  // A shell would change several of these words: it would split at the blanks, put in the value of
  // $HOME, expand the star and strip the quotes.
  const std::vector<std::string> command = {emulator, "-run", "a  b", "$HOME", "*", "'q'", dir.file("view.xex")};
  EXPECT_EQ(platform.startProgram(command, [&](const std::string& how) { failures.push_back(how); }), "");
  // The arguments are written before the copy is made, so once the copy exists they can be read
  // too.
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(emulator + ".file"); }));
  EXPECT_EQ(TextOf(emulator + ".file"), "program");
  EXPECT_EQ(TextOf(emulator + ".args"), "-run\na  b\n$HOME\n*\n'q'\n" + dir.file("view.xex") + "\n");
  // Reports of a bad end come through the event loop, so the wait gives one the time to arrive
  // before its absence is checked.
  QTest::qWait(600);  // it has ended by now, and ended well
  EXPECT_TRUE(failures.empty());
}

TEST(QtPlatform, StartedProgramThatCannotRunOrFailsIsReported) {
  TempDir dir;
  QtPlatform platform;
  int syncs = 0;
  // Counts how often the after-timer hook runs, to show that it also follows a report about a
  // program that ended.
  platform.setAfterTimer([&] { ++syncs; });
  WriteText(dir.file("not-a-program"), "#!/bin/sh\n");
  std::vector<std::string> failures;
  const auto report = [&](const std::string& how) { failures.push_back(how); };
  // A program that cannot be started is reported at once through the return value. The three such
  // cases here add nothing to failures and run no sync.
  EXPECT_EQ(platform.startProgram({dir.file("missing")}, report), "No such file or directory");
  EXPECT_EQ(platform.startProgram({"tessarin-no-such-emulator"}, report), "No such file or directory");
  EXPECT_EQ(platform.startProgram({dir.file("not-a-program")}, report), "Permission denied");
  // These two do start, so the call returns an empty string and their bad end reaches the callback
  // later. The extra argument gives the script a last word to work on.
  EXPECT_EQ(platform.startProgram({StandIn(dir, "exits", "exit 3"), "x"}, report), "");
  EXPECT_EQ(platform.startProgram({StandIn(dir, "crashes", "kill -SEGV $$"), "x"}, report), "");
  ASSERT_TRUE(WaitUntil([&] { return failures.size() == 2; }));
  // The two programs run side by side and may end in either order, so the reports are sorted
  // before they are compared.
  std::sort(failures.begin(), failures.end());
  EXPECT_EQ(failures, (std::vector<std::string>{"ended with exit status 3",
                                                "was ended by signal 11 (Segmentation fault)"}));
  EXPECT_EQ(syncs, 2);
}

TEST(QtPlatform, TerminateEndsTheEventLoop) {
  QtPlatform platform;
  QEventLoop loop;
  // A timer of 0 ms fires only once the loop below is running, so terminate() is called from
  // inside it.
  QTimer::singleShot(0, [&] { platform.terminate(); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // Should terminate() not end the loop, the watchdog does so after five seconds with code 1, and
  // the test fails instead of hanging.
  QObject::connect(&watchdog, &QTimer::timeout, [&] { loop.exit(1); });
  watchdog.start(5000);
  EXPECT_EQ(loop.exec(), 0);
  EXPECT_TRUE(platform.terminated());
}

}  // namespace
}  // namespace tessarin::testing
